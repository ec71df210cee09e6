#include "engine/core/components/grouping.h"

#include <gmock/gmock.h>

#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Solid boxes, numbered as given and listed from the lowest up.
BoxList boxes_of(std::initializer_list<Rect> rects)
{
    BoxList boxes;
    for (const Rect& r : rects) boxes.add({Box16::of(r), {.nb_pixels = r.width() * r.height()}});
    sort_boxes_by_bottom(nullptr, boxes);
    return boxes;
}

using Members = std::vector<int>;

template <class Grouping>
std::vector<Members> grouped(BoxList boxes, Grouping grouping)
{
    GroupList groups;
    EXPECT_EQ(grouping(boxes, groups), 0);
    std::vector<Members> result;
    for (int group = groups.head(); group != no_item; group = groups.next(group)) {
        Members& members = result.emplace_back();
        for (int box = groups[group].first_member; box != no_item; box = boxes[box].next_box) {
            EXPECT_EQ(boxes[box].group_index, group);
            members.push_back(box);
        }
        EXPECT_EQ(groups[group].last_member, members.back());
    }
    return result;
}

TEST(Grouping, ABoxThatReachesTwoGroupsMakesThemOne)
{
    const BoxList bridge = boxes_of({{0, 4, 12, 20}, {20, 27, 11, 19}, {7, 17, 10, 12}});
    const auto by_gap = [](int dx) {
        return [dx](BoxList& boxes, GroupList& groups) {
            return group_boxes_by_gap(nullptr, boxes, {dx, 1}, groups);
        };
    };
    EXPECT_THAT(grouped(bridge, by_gap(3)), ElementsAre(Members{0}, Members{1}, Members{2}));
    EXPECT_THAT(grouped(bridge, by_gap(4)), ElementsAre(Members{2, 1, 0}));

    BoxList boxes = bridge;
    GroupList listed, counted, cut;
    by_gap(4)(boxes, listed);
    group_boxes_in_window(nullptr, boxes, {-1, 28, 0, 21}, {4, 1}, counted);
    group_boxes_in_window(nullptr, boxes, {0, 28, 0, 21}, {4, 1}, cut);
    for (const box_group& group : {listed[0], counted[0]}) {
        EXPECT_EQ(group.rect(), (Rect{0, 27, 10, 20}));
        EXPECT_THAT((std::array{group.count, group.nb_pixels}), ElementsAre(3, 108));
    }
    EXPECT_EQ(counted[0].mean.width, 14) << "(17 + 10) / 2, rounded up";
    EXPECT_EQ(listed[0].mean.width, 12) << "(2 x 14 + 7) / 3";
    EXPECT_EQ(cut[0].rect(), (Rect{7, 27, 10, 19}));

    for_each_refusal([&](Refusal& refusal) {
        const int status = refusal.during([&] {
            GroupList groups;
            return by_gap(3)(boxes, groups);
        });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
    });
}

TEST(Grouping, VariantsAskForANearMemberAndPickTheirBoxes)
{
    // An L of two bars, and a dot that is inside the L's box but far from both bars.
    BoxList boxes = boxes_of({{0, 30, 28, 30}, {0, 2, 0, 27}, {20, 23, 5, 8}});
    const Reach reach{2, 2};
    EXPECT_THAT(grouped(boxes, [&](auto& b, auto& g) { return group_boxes_by_gap(nullptr, b, reach, g); }),
                ElementsAre(Members{1, 2, 0}));
    EXPECT_THAT(
        grouped(boxes, [&](auto& b, auto& g) { return group_boxes_by_member_gap(nullptr, b, reach, g); }),
        ElementsAre(Members{1, 0}, Members{2}));
    EXPECT_THAT(grouped(boxes,
                        [&](auto& b, auto& g) {
                            return group_boxes_small(nullptr, b, 55, {0, 0}, reach, g);
                        }),
                ElementsAre(Members{1}, Members{2}));
    boxes[2].flag = 1;
    EXPECT_THAT(grouped(boxes,
                        [&](auto& b, auto& g) {
                            return group_boxes_by_gap_and_size(nullptr, b, reach, {30, 30}, g);
                        }),
                ElementsAre(Members{1}));
}

TEST(Grouping, TheAdaptiveReachFollowsTheWidthAndCrossesOnlyBlack)
{
    const BoxList boxes = boxes_of({{20, 24, 0, 4}, {11, 15, 0, 4}, {0, 4, 0, 4}, {29, 33, 0, 5}});
    BitPlane page = BitPlane::filled(5, 33, 0xFF);
    const auto adaptive = [&](auto& b, auto& g) {
        return group_boxes_by_gap_adaptive(nullptr, page, b, {2, 2}, {9, 9}, g);
    };
    EXPECT_THAT(grouped(boxes, adaptive), ElementsAre(Members{3, 0, 1}, Members{2}));
    set_pixel(page, 26, 2, false);
    EXPECT_THAT(grouped(boxes, adaptive), ElementsAre(Members{3}, Members{2}, Members{1, 0}));
    EXPECT_TRUE(has_white_between_boxes(page, {24, 28, 0, 1}, {25, 30, 4, 5}));
    EXPECT_FALSE(has_white_between_boxes(page, {24, 27, 0, 1}, {24, 30, 4, 5}));
}

TEST(Grouping, ColumnsAreTallStacksOfDenseMarks)
{
    BoxList boxes = boxes_of({{0, 2, 0, 4}, {0, 2, 6, 10}, {1, 3, 12, 16}, {20, 22, 12, 16}, {0, 2, 30, 34}});
    const auto columns = [](auto& b, auto& g) {
        return group_boxes_in_columns(nullptr, b, {3, 16, 4, 0, 2}, g);
    };
    EXPECT_THAT(grouped(boxes, columns), ElementsAre(Members{0, 1, 2}));
    boxes[1].nb_pixels = 5;
    EXPECT_THAT(grouped(boxes, columns), IsEmpty());
}

TEST(Grouping, NearBoxesMergeUntilNoneIsInReach)
{
    // The first box reaches the second only after it has swallowed the third.
    BoxList boxes = boxes_of({{0, 4, 0, 9}, {10, 14, 0, 8}, {5, 9, 0, 7}, {15, 19, 0, 6}});
    boxes[3].flag = 1;
    merge_near_boxes(boxes, {2, 1});
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes[0].rect(), (Rect{0, 14, 0, 9}));
    EXPECT_EQ(boxes[0].nb_pixels, 96);
}

}  // namespace
}  // namespace talmir::test
