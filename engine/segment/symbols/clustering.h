// From a page to its symbols.
#pragma once

#include "engine/segment/symbols/symbol_index.h"

namespace talmir {

struct SymbolSettings {
    int16_t threshold = 75;
    int16_t min_pixels = 1;
    int16_t max_dim = INT16_MAX;
    bool no_singleton = false;
    bool instances_removal = false;
};

/// Groups the components of the page, which loses its isolated pixels and instances as the settings ask. The
/// instances are erased last, when nothing can fail any more.
SymbolSet find_symbols(const SymbolSettings& settings, Bitmap page);

/// Redraws every component of a page of text as the representative of its symbol.
void enhance_page(Bitmap page);

/// Relinks the instances by their top row, then their left column.
void tm_sort_instances(BoxList& instances);

/// Appends `instance` to the first symbol that accepts it, or makes it a new symbol of the set and the index.
void tm_match_instance(int32_t instance, SymbolSet& set, SymbolIndex& index);

/// Relinks the symbols by falling instance count; equal ones go by index. Returns the new order.
std::vector<int32_t> tm_sort_symbols(QimListT<symbol>& symbols);

/// Sorts the symbols. Then each, from the smallest on, joins the first one before it that accepts its
/// representative.
void tm_merge_symbols(SymbolSet& set, const FrameStore& frames, MatchLimits limits);

void tm_drop_singletons(SymbolSet& set);

/// Changes the offsets with which a representative would stand out of the page.
void tm_clamp_offsets(SymbolSet& set, Rect page);

}  // namespace talmir
