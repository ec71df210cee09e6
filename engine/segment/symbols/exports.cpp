/*
 * Offers the symbol search through plain functions on a handle, which carries the settings and the
 * results of the last run. A caller creates the handle, changes settings, runs `tm_do` on a page,
 * and then walks symbols and their instances by index until `tm_upset` frees it all. The queries
 * read the stored set through `results_of`, which refuses a handle that has not run yet.
 * `ienhance` stands apart and needs no handle.
 */
#include "engine/segment/symbols/clustering.h"
#include "engine/segment/symbols/page_edits.h"
#include "talmir.h"

using namespace talmir;

// Deriving from the settings lets the setters name a field by member pointer and lets `tm_do` pass
// the handle itself to `find_symbols`.
struct tm_handle : SymbolSettings {
    std::optional<SymbolSet> results;  ///< Only after a run.
};

namespace {

const SymbolSet& results_of(const tm_handle* handle)
{
    require(checked(handle).results.has_value());
    return *handle->results;
}

// Indices come from the caller, so they go through `get_item` and `checked` instead of being used
// directly.
const symbol& symbol_at(const tm_handle* handle, int32_t index)
{
    return checked(results_of(handle).symbols.get_item(index));
}

const stt_box& instance_at(const tm_handle* handle, int32_t index)
{
    return checked(results_of(handle).instances.get_item(index));
}

// The page functions `tm_do`, `tm_add_symbol_bitmap` and `ienhance` all build their bitmap here,
// so they share the same limit on coordinates.
Bitmap checked_page(uint8_t* bits, uint32_t height, uint32_t width, uint32_t bytes_per_line)
{
    return checked_bitmap(bits, height, width, bytes_per_line, max_coordinate);
}

}  // namespace

tm_handle* tm_setup_mem()
{
    return guarded([] { return new tm_handle; });
}

tm_handle* tm_setup()
{
    return tm_setup_mem();
}

// Frees the results together with the handle, so indices obtained from it mean nothing afterwards.
int32_t tm_upset(tm_handle* handle)
{
    return guarded([&] { delete &checked(handle); });
}

// Like the other setters, this affects only later runs; results already stored stay as they are.
int32_t tm_set_threshold(tm_handle* handle, uint16_t value)
{
    return set_setting(handle, &tm_handle::threshold, value);
}

int32_t tm_set_min_pixels(tm_handle* handle, uint16_t value)
{
    return set_setting(handle, &tm_handle::min_pixels, value);
}

int32_t tm_set_max_dim(tm_handle* handle, uint16_t value)
{
    return set_setting(handle, &tm_handle::max_dim, value);
}

int32_t tm_set_no_singleton(tm_handle* handle, uint16_t value)
{
    return set_setting(handle, &tm_handle::no_singleton, value);
}

int32_t tm_set_instances_removal(tm_handle* handle, uint16_t value)
{
    return set_setting(handle, &tm_handle::instances_removal, value);
}

int32_t tm_do(tm_handle* handle, uint8_t* bits, uint32_t height, uint32_t width, uint32_t bytes_per_line)
{
    return guarded([&] {
        // Replaces the old results with an empty set before the search. If the page is refused or
        // the search fails, queries then find no symbols instead of those of an earlier page.
        checked(handle).results.emplace();
        handle->results = find_symbols(*handle, checked_page(bits, height, width, bytes_per_line));
    });
}

int32_t tm_get_nsymbols(const tm_handle* handle, uint32_t* count)
{
    return guarded([&] { checked(count) = results_of(handle).symbols.count(); });
}

int32_t tm_get_ninstances(const tm_handle* handle, uint32_t* count)
{
    return guarded([&] { checked(count) = results_of(handle).instances.count(); });
}

int32_t tm_get_symbol_first(const tm_handle* handle)
{
    // Gives `no_item` when there are no symbols, the same value that ends the walk.
    return guarded([&] { return results_of(handle).symbols.head(); });
}

int32_t tm_get_symbol_next(const tm_handle* handle, int32_t symbol)
{
    return guarded([&] {
        const ListLinks& symbols = results_of(handle).symbols;
        // An index that is not in use ends the walk with `no_item`; it is not treated as an error,
        // unlike in the functions that go through `symbol_at`.
        return symbols.is_used(symbol) ? symbols.next(symbol) : no_item;
    });
}

int32_t tm_get_symbol_first_instance(const tm_handle* handle, int32_t symbol)
{
    // The first instance is also the representative, whose size `tm_get_symbol_dim` reports.
    return guarded([&] { return symbol_at(handle, symbol).first; });
}

int32_t tm_get_instance_next_in_symbol(const tm_handle* handle, int32_t instance)
{
    return guarded([&] { return instance_at(handle, instance).next_box; });
}

int32_t tm_get_instance_position(const tm_handle* handle, int32_t instance, uint32_t* x, uint32_t* y)
{
    return guarded([&] {
        // This is where the representative belongs, not the instance's own corner: an instance at
        // x = 100 with an offset of 1 yields 99.
        const Rect place = placement_of(results_of(handle), instance_at(handle, instance));
        // Both pointers are tested before either is written, so a refused call leaves both values
        // untouched.
        require(x && y);
        *x = place.x0;
        *y = place.y0;
    });
}

int32_t tm_get_symbol_dim(const tm_handle* handle, int32_t symbol, uint32_t* height, uint32_t* width)
{
    return guarded([&] {
        const stt_box& shape = instance_at(handle, symbol_at(handle, symbol).first);
        require(height && width);
        *height = shape.height();
        *width = shape.width();
    });
}

int32_t tm_add_symbol_bitmap(const tm_handle* handle, int32_t symbol, uint32_t x, uint32_t y, uint8_t* bits,
                             uint32_t height, uint32_t width, uint32_t bytes_per_line)
{
    return guarded([&] {
        const SymbolSet& set = results_of(handle);
        // `paint_symbol` gets the bare index, so this is where an unused one is stopped.
        require(set.symbols.is_used(symbol));
        paint_symbol(set, symbol, x, y, checked_page(bits, height, width, bytes_per_line));
    });
}

int32_t ienhance(uint8_t* bits, uint32_t height, uint32_t width, uint32_t bytes_per_line)
{
    // Works with the fixed enhancement settings and changes the caller's pixels in place.
    return guarded([&] { enhance_page(checked_page(bits, height, width, bytes_per_line)); });
}
