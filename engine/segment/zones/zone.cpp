/*
 * Builds a zone side by side and tidies it before use. While sides are added the box only grows;
 * normalize_zone_sides then compacts them in place, refits the box and returns a copy sorted by
 * row for sweeping. Joining compares neighbours only, so it must see the order of adding, before
 * any sort.
 */
#include "engine/segment/zones/zone.h"

namespace talmir {
namespace {

/// Turned inside out, so that it adds nothing to a union.
constexpr Rect emptied_box{max_side_coordinate, 0, max_side_coordinate, 0};

Rect extent_of(const xside& side)
{
    return {side.left(), side.right(), side.pos, side.pos};
}

void join_continued_sides(std::vector<xside>& sides)
{
    size_t kept = 0;
    for (const xside side : sides) {
        if (side.start == side.end) continue;
        if (kept > 0 && sides[kept - 1].pos == side.pos && sides[kept - 1].end == side.start) {
            // Sides 2 to 5 and 5 to 9 on one row become 2 to 9.
            sides[kept - 1].end = side.end;
        } else {
            sides[kept++] = side;
        }
    }
    sides.resize(kept);
}

std::vector<xside> in_row_order(const std::vector<xside>& sides)
{
    std::vector<SideKey> keys;
    keys.reserve(sides.size());
    for (const xside& side : sides) {
        // The size before the push is the index of this side.
        keys.push_back({side.pos, side.left(), static_cast<int32_t>(keys.size())});
    }
    std::ranges::sort(keys, compare_side_keys);

    std::vector<xside> sorted(sides.size());
    std::ranges::transform(keys, sorted.begin(), [&](const SideKey& key) { return sides[key.side]; });
    return sorted;
}

}  // namespace

void xzone::add_side(xside side)
{
    sides.push_back(side);
    box = sides.size() == 1 ? extent_of(side) : united(box, extent_of(side));
}

std::vector<xside> normalize_zone_sides(xzone& zone)
{
    // A zone that never had a side keeps its box; one that loses all its sides gets emptied_box.
    if (zone.sides.empty()) return {};
    join_continued_sides(zone.sides);
    zone.box = emptied_box;
    for (const xside& side : zone.sides) zone.box = united(zone.box, extent_of(side));
    return in_row_order(zone.sides);
}

}  // namespace talmir
