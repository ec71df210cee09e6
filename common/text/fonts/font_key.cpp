#include "common/text/fonts/font_key.h"

namespace common {
namespace {

constexpr uint64_t fnv_offset_basis = 0xCBF29CE484222325, fnv_prime = 0x100000001B3;

template <class Word>
uint64_t fnv_1a(uint64_t hash, Word word)
{
    for (size_t i = 0; i < sizeof word; ++i) hash = (hash ^ static_cast<uint8_t>(word >> 8 * i)) * fnv_prime;
    return hash;
}

}  // namespace

size_t FontKeyHash::operator()(const std::u16string& name) const
{
    uint64_t hash = fnv_offset_basis;
    for (const char16_t unit : name) hash = fnv_1a(hash, unit);
    return hash;
}

size_t FontKeyHash::operator()(const FontKey& key) const
{
    constexpr uint64_t size_weight = 65599;
    return static_cast<uint32_t>((*this)(key.name) + size_weight * fnv_1a(fnv_offset_basis, key.size));
}

}  // namespace common
