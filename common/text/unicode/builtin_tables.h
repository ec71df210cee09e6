// Look-ups in the built-in decompositions and CJK variants.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace common {

/// Maps a character to a few others.
class WideRecordTable {
public:
    /// The first unit is the key and the rest its value, which replaces an earlier one.
    void add_wide_record(std::u16string_view record);

protected:
    std::u16string find(char16_t key) const;

private:
    std::unordered_map<char16_t, std::u16string> values_;
};

void fill_decomposition_table(WideRecordTable& table);
void fill_cjk_variant_table(WideRecordTable& table);

class DecompositionTable : public WideRecordTable {
public:
    DecompositionTable() { fill_decomposition_table(*this); }

    /// Empty for a character that does not decompose.
    std::u16string decompose(char16_t c) const { return find(c); }
};

class CjkVariantTable : public WideRecordTable {
public:
    CjkVariantTable() { fill_cjk_variant_table(*this); }

    std::u16string variants(char16_t c) const { return find(c); }
};

}  // namespace common
