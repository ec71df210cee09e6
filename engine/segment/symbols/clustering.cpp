// In reading order, each component joins the first symbol whose representative accepts it. That
// representative is just the first occurrence, so every symbol then elects a better one; symbols whose
// elected shapes accept each other are merged, and elect again.
#include "engine/segment/symbols/clustering.h"

#include "engine/core/components/extraction.h"
#include "engine/segment/symbols/page_edits.h"
#include "engine/segment/symbols/representatives.h"

namespace talmir {
namespace {

/// Dots are too small to replace, and what is an inch wide and high at 300 dpi is no letter.
constexpr SymbolSettings enhancement{.min_pixels = 2, .max_dim = 300, .instances_removal = true};

/// Relinks the list by `key(item)`, then by index, and returns the new order.
template <class Item, class Key>
std::vector<int32_t> sort_list(QimListT<Item>& list, Key key)
{
    // The order is collected before `reset` drops the links. Items keep their indices, so indices
    // stored elsewhere, such as `next_box` and `group_index`, still name the same items.
    std::vector<int32_t> order;
    order.reserve(list.count());
    for (int32_t node = list.head(); node != no_item; node = list.next(node)) order.push_back(node);
    std::ranges::sort(order, {}, [&](int32_t node) { return std::pair(key(list[node]), node); });
    list.reset();
    for (const int32_t node : order) list.relink_tail(node);
    return order;
}

// Joins two chains in constant time. The `next_box` of `added.last` is left alone, so it must
// already end its chain.
void append_chain(SymbolSet& set, symbol& to, symbol added)
{
    set.instances[to.last].next_box = added.first;
    to.last = added.last;
    to.count += added.count;
}

/// The instances that move are centred on their new representative.
void absorb(SymbolSet& set, int32_t into, int32_t from)
{
    const stt_box& shape = set.representative(into);
    for (stt_box& instance : set.instances_of(set.symbols[from])) {
        instance.group_index = into;
        // An offset is the instance's corner minus that of the placed shape. A shape 20 wide gives
        // an instance 17 wide (20 - 17) / 2 = 1, so the shape starts one column to its left.
        set_offset(instance,
                   {(shape.width() - instance.width()) / 2, (shape.height() - instance.height()) / 2});
    }
    // `from` is erased only after its first, last and count have been copied into the call.
    append_chain(set, set.symbols[into], set.symbols[from]);
    set.symbols.erase(from);
}

void cluster_instances(SymbolSet& set, MatchLimits limits)
{
    // The store is laid out for the instance slots that exist now and refers to `set`, so no
    // instances may be added while it is in use.
    const FrameStore frames(set);
    SymbolIndex index(set, frames, limits);
    for (int32_t i = set.instances.head(); i != no_item; i = set.instances.next(i)) {
        tm_match_instance(i, set, index);
    }
    tm_choose_representatives(set, frames);
    // Merging compares representatives, so they are elected before it. The second election is
    // needed because a merged symbol has gained candidates.
    tm_merge_symbols(set, frames, limits);
    tm_choose_representatives(set, frames);
}

}  // namespace

SymbolSet find_symbols(const SymbolSettings& settings, Bitmap page)
{
    if (settings.min_pixels >= 1) tm_remove_isolated_pixels(page);

    SymbolSet set;
    const component_params params{.limits{.max_dim = settings.max_dim, .min_pixels = settings.min_pixels}};
    require_ok(extract_components(nullptr, params, Colour::black, false, page, page.bounds(), set.instances,
                                  &set.runs));
    // This order decides which component founds a symbol and which ones join it, so it must be set
    // before clustering.
    tm_sort_instances(set.instances);
    cluster_instances(set, MatchLimits::for_threshold(settings.threshold));

    // Singletons leave the instance list here, so the two steps below no longer meet them.
    if (settings.no_singleton) tm_drop_singletons(set);
    // Placement depends on the size of the representative, so this waits until the last election
    // and merge are done.
    tm_clamp_offsets(set, page.bounds());
    if (settings.instances_removal) tm_erase_all_instances(set, page);
    return set;
}

void enhance_page(Bitmap page)
{
    // The search has already erased all instances when painting starts, so no erasure can cut into
    // a neighbour that was just redrawn.
    const SymbolSet set = find_symbols(enhancement, page);
    for (const stt_box& instance : set.instances) {
        const Rect place = placement_of(set, instance);
        paint_symbol(set, instance.group_index, place.x0, place.y0, page);
    }
}

void tm_sort_instances(BoxList& instances)
{
    // The row fills the upper bits: y0 = 2 and x0 = 5 give 131077, which is more than any column
    // of row 1 can reach. This needs x0 to lie between 0 and 65535.
    sort_list(instances, [](const stt_box& box) { return box.y0 << 16 | box.x0; });
}

void tm_match_instance(int32_t instance, SymbolSet& set, SymbolIndex& index)
{
    const symbol alone{instance, instance, 1};
    stt_box& component = set.instances[instance];
    if (const auto match = index.first_match(instance)) {
        component.group_index = match->symbol;
        set_offset(component, match->offset);
        append_chain(set, set.symbols[match->symbol], alone);
    } else {
        component.group_index = set.symbols.add(alone);
        set_offset(component, {});
        // The index works on `set`, so the symbol is stored there first. From here on later
        // components can match it.
        index.add(component.group_index);
    }
}

std::vector<int32_t> tm_sort_symbols(QimListT<symbol>& symbols)
{
    // Negating the count puts large symbols first: counts 5, 9, 5 at indices 0, 1, 2 give the
    // order 1, 0, 2.
    return sort_list(symbols, [](const symbol& s) { return -s.count; });
}

void tm_merge_symbols(SymbolSet& set, const FrameStore& frames, MatchLimits limits)
{
    const std::vector<int32_t> order = tm_sort_symbols(set.symbols);
    SymbolIndex index(set, frames, limits);
    for (const int32_t ranked : order) index.add(ranked);

    // Going from the last rank up, with `rank` as the limit, a symbol can only join one that has
    // not yet been visited and therefore still exists. With ranks 0, 1 and 2, the last may join 1,
    // which may then take it along into 0. `absorb` appends behind the first instance, so the
    // indexed representatives stay in place. The start value is read before any symbol is erased.
    for (int rank = set.symbols.count() - 1; rank > 0; --rank) {
        if (const auto match = index.first_match(set.symbols[order[rank]].first, rank)) {
            absorb(set, match->symbol, order[rank]);
        }
    }
}

void tm_drop_singletons(SymbolSet& set)
{
    for (int32_t next = set.symbols.head(); next != no_item;) {
        // The successor is fetched first, because erasing `current` takes it out of the list.
        const int32_t current = std::exchange(next, set.symbols.next(next));
        if (set.symbols[current].count > 1) continue;
        // With a count of 1, the first instance is the whole chain. It is read from the symbol, so
        // the symbol goes last.
        set.instances.erase(set.symbols[current].first);
        set.symbols.erase(current);
    }
}

void tm_clamp_offsets(SymbolSet& set, Rect page)
{
    for (stt_box& instance : set.instances) {
        const Rect place = placement_of(set, instance);
        // On a page from 0 to 100, a shape 20 wide at x = 90 moves to 80, and one at -3 moves to
        // 0. Representatives are components of the same page, so they fit into it and both limits
        // can hold.
        const int x = std::min(std::max(place.x0, page.x0), page.x1 - place.width());
        const int y = std::min(std::max(place.y0, page.y0), page.y1 - place.height());
        set_offset(instance, {instance.x0 - x, instance.y0 - y});
    }
}

}  // namespace talmir
