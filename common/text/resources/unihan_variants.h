// The Z-variants of the Unihan database: ideographs that differ only in style.
#pragma once

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "common/image/util/paths.h"

namespace common {

class UnihanVariantTable {
public:
    UnihanVariantTable() = default;
    explicit UnihanVariantTable(const Path& file);

    void set_variant(char16_t c, char16_t variant) { variants_[c] = variant; }

    /// `c` itself when it has no entry.
    char16_t stored_variant(char16_t c) const;
    /// The lower of `c` and its variant, so that two which list each other fold to the same one.
    char16_t variant_of(char16_t c) const { return std::min(c, stored_variant(c)); }

private:
    std::unordered_map<char16_t, char16_t> variants_;
};

/// Enters the first value of a kZVariant line. Ignores every other line, a malformed one, and one with a code
/// point above U+FFFF.
void parse_unihan_variant_line(UnihanVariantTable& table, std::u16string_view line);

void read_unihan_variants(UnihanVariantTable& table, const Path& file);

/// "Unihan_Variants.txt" among the resources of the project "common" if it is there, or else in the
/// "additional_resources" of `get_compile_dir`.
Path locate_unihan_variants();

}  // namespace common
