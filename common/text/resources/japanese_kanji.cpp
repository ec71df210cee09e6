#include "common/text/resources/japanese_kanji.h"

#include "common/image/util/file_search.h"
#include "common/text/resources/resource_lines.h"
#include "common/text/resources/shared_table.h"
#include "common/text/unicode/char_tests.h"

namespace common {

void read_japanese_kanji_list(JapaneseCharacterList& list, const Path& file)
{
    const LineFormat format{.trim_right = true, .is_comment = starts_with_slashes};
    for_each_resource_line(file, format, [&](const ResourceLine& line) {
        for (const char16_t c : line.text) {
            if (is_cjk_unified_ideograph(c)) list.insert(c);
        }
    });
}

boost::shared_ptr<const JapaneseCharacterList> get_japanese_character_list(const SearchPath& directories)
{
    static SharedTable<JapaneseCharacterList> shared;
    return shared.get([&](JapaneseCharacterList& list) {
        read_japanese_kanji_list(list,
                                 search_file_in_search_path("japanese_kanji_from_rosetta.txt", directories));
    });
}

bool is_japanese_kanji(char16_t c, const SearchPath& directories)
{
    return get_japanese_character_list(directories)->contains(c);
}

}  // namespace common
