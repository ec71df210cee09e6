#include "engine/core/components/zones.h"

#include <unordered_map>

namespace talmir {
namespace {

std::vector<int32_t> contour_of(const zn_zone& zone, const SideList& sides)
{
    std::vector<int32_t> contour;
    for (int32_t side = zone.first_side; side != no_item; side = sides[side].next) contour.push_back(side);
    return contour;
}

void widen(Box16& box, const Segment& segment, bool is_first)
{
    const Rect extent{segment.start, segment.end, segment.pos, segment.pos};
    box.set_rect(is_first ? extent : united(box.rect(), extent));
}

/// A side on the row of `from`, from its start to the end of `to`.
zn_side bridge(const zn_side& from, const zn_side& to)
{
    return {{from.view1.start, to.view1.end, from.view1.pos},
            {from.view2.start, to.view2.end, from.view2.pos}};
}

}  // namespace

void zn_zone_add_side(zn_zone& zone, SideList& sides, int32_t side)
{
    const bool is_first = zone.side_count++ == 0;
    if (is_first) zone.first_row_side = no_item;
    (is_first ? zone.first_side : sides[zone.last_side].next) = side;
    zone.last_side = side;
    widen(zone.box1, sides[side].view1, is_first);
    widen(zone.box2, sides[side].view2, is_first);
}

int32_t qim_zn_sides_add_one(zn_zone& zone, SideList& sides, int32_t pos, int32_t start, int32_t end)
{
    if (zone.state < 0 || std::max({pos, start, end}) > INT16_MAX) return -1;
    const int32_t side = sides.add_item(at_tail);
    if (side == no_item) throw "error in qim_zn_sides_add_one, cannot allocate memory";
    const Segment segment{static_cast<int16_t>(start), static_cast<int16_t>(end), static_cast<int16_t>(pos)};
    sides[side] = {segment, segment};
    zn_zone_add_side(zone, sides, side);
    return side;
}

void zn_zone_build_row_order(zn_zone& zone, SideList& sides)
{
    if (zone.side_count == 0) return;
    std::vector<SideKey> keys;
    Rect extent{INT16_MAX, 0, INT16_MAX, 0};
    for (const int32_t side : contour_of(zone, sides)) {
        const Segment& segment = sides[side].view2;
        keys.push_back({segment.pos, segment.left(), side});
        extent = united(extent, {segment.left(), segment.right(), segment.pos, segment.pos});
    }
    std::ranges::sort(keys, compare_side_keys);

    zone.box2.set_rect(extent);
    int32_t* link = &zone.first_row_side;
    for (const SideKey& key : keys) *std::exchange(link, &sides[key.side].next_row) = key.side;
    *link = no_item;
    zone.last_row_side = keys.back().side;
}

bool zn_zone_box_is_empty(const zn_zone& zone, SideView view)
{
    return zone.box(view).width() == 0 || zone.box(view).height() == 0;
}

bool sides_overlap(const zn_side& a, const zn_side& b, SideView view)
{
    const Segment& p = a.view(view);
    const Segment& q = b.view(view);
    return p.pos == q.pos && p.left() <= q.right() && q.left() <= p.right();
}

std::optional<SidePair> find_overlapping_sides(const zn_zone& zone, const SideList& sides, SideView view)
{
    std::unordered_map<int16_t, std::vector<int32_t>> seen_on_row;
    for (const int32_t index : contour_of(zone, sides)) {
        const zn_side& side = sides[index];
        const Segment& segment = side.view(view);
        if (segment.start == segment.end) {
            return SidePair{index, side.next != no_item ? side.next : zone.first_side};
        }

        std::vector<int32_t>& seen = seen_on_row[segment.pos];
        for (const int32_t earlier : seen) {
            if (sides_overlap(side, sides[earlier], view)) return SidePair{earlier, index};
        }
        seen.push_back(index);
    }
    return std::nullopt;
}

ZonePair zn_zone_split(const zn_zone& zone, SidePair at, SideList& sides)
{
    const std::vector<int32_t> contour = contour_of(zone, sides);
    const int32_t closing[] = {sides.add(bridge(sides[at.a], sides[at.b]), at.a),
                               sides.add(bridge(sides[at.b], sides[at.a]), at.b)};

    ZonePair parts;
    for (zn_zone& part : parts) {
        part.state = zone.state;
        part.kind = zone.kind;
        part.attributes = zone.attributes;
    }

    int growing = 0;
    for (const int32_t side : contour) {
        if (side == at.a || side == at.b) {
            const int closed = side == at.a ? 0 : 1;
            zn_zone_add_side(parts[closed], sides, closing[closed]);
            growing = 1 - closed;
        } else {
            sides[side].next = sides[side].next_row = no_item;
            zn_zone_add_side(parts[growing], sides, side);
        }
    }
    for (zn_zone& part : parts) zn_zone_build_row_order(part, sides);
    return parts;
}

}  // namespace talmir
