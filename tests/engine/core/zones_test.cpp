/*
 * Builds zones from short lists of sides and checks their linking, splitting and validation. A
 * zone holds indexes into the fixture's side list, where its sides are chained in contour order
 * and, once built, in row order. Splitting and the contour checks follow these chains, while the
 * hierarchy test goes down from a zone through several levels of child records.
 */
#include <gmock/gmock.h>

#include "engine/core/components/zone_checks.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/pictures.h"

namespace talmir::test {
namespace {

using testing::ElementsAre;

class Zones : public testing::Test {
protected:
    /// Each side is its row, start and end.
    zn_zone zone_of(std::initializer_list<std::array<int, 3>> contour)
    {
        zn_zone zone;
        for (const auto& [pos, start, end] : contour) qim_zn_sides_add_one(zone, sides, pos, start, end);
        return zone;
    }

    std::vector<int> linked(int first, int32_t zn_side::*next)
    {
        std::vector<int> indices;
        // The member pointer chooses the chain to follow, so one helper reads both contour order
        // and row order.
        for (int side = first; side != no_item; side = zn_side_at(sides, side)->*next) {
            indices.push_back(side);
        }
        return indices;
    }

    // All zones of a test share this list, so the indexes of a second zone continue after those of
    // the first.
    SideList sides;
};

TEST_F(Zones, SidesAreKeptInContourOrderAndInRowOrder)
{
    zn_zone zone = zone_of({{20, 9, 0}, {10, 4, 9}, {10, 3, 0}});
    EXPECT_EQ(zone.box1.rect(), (Rect{3, 9, 10, 20}));
    zn_zone_build_row_order(zone, sides);
    // box1 above has its left edge at 3, the smallest start; box2 also takes in the ends and
    // reaches 0.
    EXPECT_EQ(zone.box2.rect(), (Rect{0, 9, 10, 20}));
    EXPECT_THAT(linked(zone.first_side, &zn_side::next), ElementsAre(0, 1, 2));
    // Two sides lie on row 10. Side 2 covers 0 to 3 and comes before side 1, which covers 4 to 9;
    // side 0 on row 20 is last.
    EXPECT_THAT(linked(zone.first_row_side, &zn_side::next_row), ElementsAre(2, 1, 0));
    EXPECT_FALSE(zn_zone_box_is_empty(zone, SideView::second));
    EXPECT_TRUE(zn_zone_box_is_empty(zone_of({{5, 0, 9}}), SideView::first));

    EXPECT_EQ(qim_zn_sides_add_one(zone, sides, 32768, 0, 1), -1);
    // A new list has to allocate for its first side, whereas `sides` may still have room. This
    // failure is thrown as a text, unlike the position out of range above, which returns -1.
    SideList full;
    const char* thrown = nullptr;
    try {
        const AllocationProbe probe(0, 0);
        qim_zn_sides_add_one(zone, full, 1, 0, 1);
    } catch (const char* text) {
        thrown = text;
    }
    EXPECT_STREQ(thrown, "error in qim_zn_sides_add_one, cannot allocate memory");
}

TEST_F(Zones, AContourIsSplitWhereItTouchesItself)
{
    // Two rectangles that meet at the corner (5, 5).
    zn_zone zone = zone_of({{0, 0, 5}, {5, 5, 9}, {9, 9, 5}, {5, 5, 0}});
    zone.kind = 2;
    const std::optional<SidePair> pinch = find_overlapping_sides(zone, sides, SideView::second);
    ASSERT_EQ(pinch, (SidePair{1, 3}));

    ZonePair parts = zn_zone_split(zone, *pinch, sides);
    // Sides 1 and 3 met at the corner and are in neither chain now. Two new sides, 4 and 5, close
    // the parts and are appended to the shared list.
    EXPECT_THAT(linked(parts[0].first_side, &zn_side::next), ElementsAre(0, 4));
    EXPECT_THAT(linked(parts[1].first_side, &zn_side::next), ElementsAre(2, 5));
    EXPECT_EQ(parts[0].box2.rect(), (Rect{0, 5, 0, 5}));
    EXPECT_EQ(parts[1].box2.rect(), (Rect{5, 9, 5, 9}));
    EXPECT_EQ(parts[1].kind, 2);
    EXPECT_EQ(zn_zone_pair_reset(parts)[1].first_side, no_item);

    // Emptying the list makes indexes start at 0 again, which the pair expected next relies on.
    sides.release_storage();
    EXPECT_EQ(find_overlapping_sides(zone_of({{0, 0, 4}, {3, 4, 4}}), sides, SideView::first),
              (SidePair{1, 0}));
    EXPECT_EQ(find_overlapping_sides(zone_of({{0, 0, 4}, {0, 5, 9}}), sides, SideView::first), std::nullopt);
}

TEST_F(Zones, TheContourOfAZoneWithChildrenMustClose)
{
    zn_zone zone = zone_of({{0, 0, 5}, {9, 5, 0}});
    zone.child_count = 1;
    SidePair broken;
    EXPECT_TRUE(zn_zone_check_contour(zone, sides, SideView::second, broken));
    // Side 0 reaches column 5, so a box that ends at 4 no longer agrees with the contour.
    zone.box2.x1 = 4;
    EXPECT_FALSE(zn_zone_check_contour(zone, sides, SideView::second, broken));
    // Side 1 now ends at 1 while side 0, which follows it, starts at 0. The pair names the two
    // sides in that order.
    sides[1].view1.end = 1;
    EXPECT_FALSE(zn_zone_check_contour(zone, sides, SideView::first, broken));
    EXPECT_EQ(broken, (SidePair{1, 0}));
    // The same broken contour is accepted once the zone has no children.
    zone.child_count = 0;
    EXPECT_TRUE(zn_zone_check_contour(zone, sides, SideView::first, broken));
}

TEST_F(Zones, HierarchiesAreCheckedAllTheWayDown)
{
    zn_zone zone = zone_of({{0, 0, 9}, {9, 9, 0}});
    zone.first_child = 0;
    zone.child_count = 1;
    zn_record intermediate[] = {{{}, 0, 1}}, second[] = {{{1, 8, 1, 8}, 0, 1}};
    LowerLevels lower;
    lower.third.add({{2, 7, 2, 7}, 0, 2});
    lower.fourth.add({.box{2, 4, 2, 7}, .next_sibling = 1});
    lower.fourth.add({{5, 7, 2, 7}});

    // The two answers, for kind 0 and kind 2, while `field` is one too large.
    const auto with_raised = [&](auto& field) {
        // The field is restored before returning, so each case starts from the same valid tree.
        ++field;
        const std::pair answers{check_zone_tree(zone, second, lower),
                                check_zone_tree_kind2(zone, intermediate, second, lower)};
        --field;
        return answers;
    };
    // The second-level box grows from 8 to 9 and still fits the zone, which ends at 9. In the next
    // case a fourth-level box reaches 8 and leaves its parent, which ends at 7.
    EXPECT_EQ(with_raised(second[0].box.x1), std::pair(true, true));
    EXPECT_EQ(with_raised(lower.fourth[1].box.x1), std::pair(false, false));
    // A count of 3 disagrees with the sibling chain, which holds two records.
    EXPECT_EQ(with_raised(lower.third[0].child_count), std::pair(false, false));
    EXPECT_EQ(with_raised(intermediate[0].child_count), std::pair(true, false));
    zone.box2.x0 = 1;
    // The zone now starts at 2, right of the second-level box at 1. Only the first check refuses
    // this.
    EXPECT_EQ(with_raised(zone.box2.x0), std::pair(false, true));
}

}  // namespace
}  // namespace talmir::test
