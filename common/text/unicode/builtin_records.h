// The character data that generate_records.cpp derives from the Unicode Character Database during the
// build. A record is a character, the units that belong to it, and at least one zero. Records are sorted.
#pragma once

#include <array>
#include <span>

namespace common {

using DecompositionRecord = std::array<char16_t, 20>;
using CjkVariantRecord = std::array<char16_t, 12>;

/// Canonical and compatibility decompositions, nearly all of them one level deep.
extern const std::span<const DecompositionRecord> BuiltinDecompositions;
/// Simplified, traditional and other variants, in code order. No character is a variant of itself.
extern const std::span<const CjkVariantRecord> BuiltinCjkVariants;

}  // namespace common
