// The ideographs that are peculiar to simplified or to traditional Chinese, as files of the host's list them.
#pragma once

#include <boost/shared_ptr.hpp>
#include <unordered_map>

#include "common/text/resources/paths.h"

namespace common {

struct SimplifiedVsTraditionalChinese {
    /// To the traditional character that was recorded last, or to 0.
    std::unordered_map<char16_t, char16_t> simplified_to_traditional;
    std::unordered_map<char16_t, char16_t> traditional_to_simplified;

    bool is_simplified(char16_t c) const { return simplified_to_traditional.contains(c); }
    bool is_traditional(char16_t c) const { return traditional_to_simplified.contains(c); }

    void record_pair(char16_t simplified, char16_t traditional);
    /// A character that both scripts use counts as neither.
    void record_shared(char16_t c);
};

// The readers skip lines that start with "//", and the first two also those that start with a small Latin
// letter. A malformed line throws a `std::string` with its index.

/// Entries such as "个⇒個,箇" follow one another, with nothing but digits between them. A character that maps
/// to itself is shared, and nothing after it on its line is recorded.
void read_simplified_to_traditional(SimplifiedVsTraditionalChinese& table, const Path& file);

/// Lines of nothing but shared ideographs.
void read_both_simplified_and_traditional(SimplifiedVsTraditionalChinese& table, const Path& file);

/// Entries such as "个(個箇)".
void read_simplified_with_traditional_in_parentheses(SimplifiedVsTraditionalChinese& table, const Path& file);

/// The process's table, read from "simplified_to_tradtional.txt" and then from
/// "both_simplified_and_tradtional.txt". Once a call has succeeded, `directories` no longer matters.
boost::shared_ptr<const SimplifiedVsTraditionalChinese> get_simplified_vs_traditional_chinese(
    const SearchPath& directories);

// These search the resources of the project "common".
bool is_simplified_chinese_char(char16_t c);
bool is_traditional_chinese_char(char16_t c);

}  // namespace common
