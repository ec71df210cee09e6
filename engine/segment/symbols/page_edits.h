// What symbol matching does to a page.
#pragma once

#include "engine/segment/symbols/symbol_set.h"

namespace talmir {

/// Clears the black pixels that have no black neighbour, except in the first and last row and in the first
/// and last byte of every row. Padding counts as pixels.
void tm_remove_isolated_pixels(Bitmap page);

void tm_erase_instance(const stt_box& instance, const RunList& runs, Bitmap page);
void tm_erase_all_instances(const SymbolSet& set, Bitmap page);

/// Adds the symbol's representative to the page, with the corner of its box at (`x`, `y`). What falls beyond
/// the page is dropped.
void paint_symbol(const SymbolSet& set, int32_t symbol, uint32_t x, uint32_t y, Bitmap page);

// These two concern the instances that are not representatives themselves, and whose placement lies inside
// the page.

/// Clears the page, padding included, and draws the representatives in the place of those instances.
void tm_render_replacements(const SymbolSet& set, Bitmap page);

/// Erases those instances, one after the other, and draws the representatives in their place.
void tm_replace_instances(const SymbolSet& set, Bitmap page);

}  // namespace talmir
