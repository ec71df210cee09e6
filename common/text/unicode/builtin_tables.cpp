#include "common/text/unicode/builtin_tables.h"

#include "common/text/unicode/builtin_records.h"

namespace common {

void WideRecordTable::add_wide_record(std::u16string_view record)
{
    if (!record.empty()) values_[record.front()] = record.substr(1);
}

std::u16string WideRecordTable::find(char16_t key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? std::u16string() : found->second;
}

void fill_decomposition_table(WideRecordTable& table)
{
    for (const DecompositionRecord& record : BuiltinDecompositions) table.add_wide_record(record.data());
}

void fill_cjk_variant_table(WideRecordTable& table)
{
    for (const CjkVariantRecord& record : BuiltinCjkVariants) table.add_wide_record(record.data());
}

}  // namespace common
