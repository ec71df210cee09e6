// The ideographs that are used in Japanese, as a file of the host's lists them.
#pragma once

#include <boost/shared_ptr.hpp>
#include <unordered_set>

#include "common/text/resources/paths.h"

namespace common {

class JapaneseCharacterList {
public:
    void insert(char16_t c) { kanji_.insert(c); }
    bool contains(char16_t c) const { return kanji_.contains(c); }

private:
    std::unordered_set<char16_t> kanji_;
};

/// Takes every unit of U+4E00..U+9FFF from the lines that do not start with "//".
void read_japanese_kanji_list(JapaneseCharacterList& list, const Path& file);

/// The process's list, read from "japanese_kanji_from_rosetta.txt". Once a call has succeeded, `directories`
/// no longer matters.
boost::shared_ptr<const JapaneseCharacterList> get_japanese_character_list(const SearchPath& directories);

bool is_japanese_kanji(char16_t c, const SearchPath& directories);

}  // namespace common
