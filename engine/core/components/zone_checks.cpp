#include "engine/core/components/zone_checks.h"

namespace talmir {
namespace {

/// Whether `parent` has as many children as it says, and each passes the `test`.
template <class Parent, class Records, class Test>
bool all_children(const Parent& parent, const Records& records, Test test)
{
    int32_t count = 0;
    for (const zn_record& child : chain<&zn_record::next_sibling>(records, parent.first_child)) {
        if (++count > parent.child_count || !test(child)) return false;
    }
    return count == parent.child_count;
}

bool inside(const Box16& box, const zn_record& child)
{
    return box.rect().contains(child.box.rect());
}

}  // namespace

bool zn_zone_check_contour(const zn_zone& zone, const SideList& sides, SideView view, SidePair& broken)
{
    if (zone.child_count == 0) return true;
    const Box16& box = zone.box(view);
    for (int32_t before = zone.last_side, side = zone.first_side; side != no_item;
         before = std::exchange(side, sides[side].next)) {
        const Segment& segment = sides[side].view(view);
        if (segment.start != sides[before].view(view).end) {
            broken = {before, side};
            return false;
        }
        if (segment.left() < box.x0 || segment.right() > box.x1) return false;
    }
    return true;
}

bool check_children_inside(const zn_record& record, const QimListT<zn_record>& children)
{
    return all_children(record, children, [&](const zn_record& child) { return inside(record.box, child); });
}

bool check_subtree(const zn_record& record, const LowerLevels& lower)
{
    return all_children(record, lower.third, [&](const zn_record& child) {
        return inside(record.box, child) && check_children_inside(child, lower.fourth);
    });
}

bool check_record_tree(const zn_record& record, RecordArray second, const LowerLevels& lower)
{
    return all_children(record, second, [&](const zn_record& child) { return check_subtree(child, lower); });
}

bool check_zone_tree(const zn_zone& zone, RecordArray second, const LowerLevels& lower)
{
    return all_children(zone, second, [&](const zn_record& child) {
        return inside(zone.box2, child) && check_subtree(child, lower);
    });
}

bool check_zone_tree_kind2(const zn_zone& zone, RecordArray intermediate, RecordArray second,
                           const LowerLevels& lower)
{
    return all_children(zone, intermediate,
                        [&](const zn_record& child) { return check_record_tree(child, second, lower); });
}

}  // namespace talmir
