// Gathers component boxes into larger objects: characters into words or blocks, marks into columns.
//
// Every grouping takes its boxes from the lowest upwards, which is the order that `extract_components` and
// `sort_boxes_by_bottom` give. It returns 0, or -1 after reporting that memory ran out.
#pragma once

#include "engine/core/components/boxes.h"

namespace talmir {

struct Extent {
    int width = 0, height = 0;
};

/// Two boxes are near when the horizontal gap between them is below `dx` and the vertical one below `dy`.
/// Boxes that overlap have a negative gap.
struct Reach {
    int dx, dy;
};

/// The union of its members' boxes, and the sums of their statistics.
struct box_group : Box16, ShapeCounts {
    /// The members are chained through their `next_box`, by rising `y0`.
    int32_t first_member = no_item, last_member = no_item;
    int32_t count = 0;
    Extent mean;  ///< A running mean of the members' sizes.
    int16_t kind = 0;
    uint16_t flag = 0;
    bool closed = false;  ///< A column that takes no more marks.
};

using GroupList = QimListT<box_group>;

void group_insert_box_sorted(GroupList& groups, int32_t group, BoxList& boxes, int32_t box);

/// Weighs the old mean by `f` against a new member's `size`. For a group of one, the old mean is the size
/// of the group's box.
void update_group_mean_size(box_group& group, double f, Extent size);

/// A box joins every group whose box it is near, which makes them one.
int group_boxes_by_gap(logger_holder* log, BoxList& boxes, Reach reach, GroupList& groups);

/// The same, but it must also be near one of the group's members.
int group_boxes_by_member_gap(logger_holder* log, BoxList& boxes, Reach reach, GroupList& groups);

/// That again, for the unmarked boxes that are smaller than `limit` both ways.
int group_boxes_by_gap_and_size(logger_holder* log, BoxList& boxes, Reach reach, Extent limit,
                                GroupList& groups);

/// And for the boxes that have fewer than `max_pixels` or are smaller than `limit` both ways.
int group_boxes_small(logger_holder* log, BoxList& boxes, int max_pixels, Extent limit, Reach reach,
                      GroupList& groups);

/// As `group_boxes_by_gap_and_size`, but a group's reach follows the mean width of its members, up to three
/// times `reach`, and only black may lie between box and member. A group of over 500 takes no more boxes.
int group_boxes_by_gap_adaptive(logger_holder* log, ConstBitmap page, BoxList& boxes, Reach reach,
                                Extent limit, GroupList& groups);

/// As `group_boxes_by_gap`, for the boxes strictly inside `window`. The groups do not list their members.
int group_boxes_in_window(logger_holder* log, BoxList& boxes, Rect window, Reach reach, GroupList& groups);

struct ColumnLimits {
    int min_count, min_height;
    int max_width;       ///< A column stays narrower than this.
    int max_gx, max_gy;  ///< The largest gaps between a column and its next mark.
};

/// Finds vertical stacks of marks that are over 70 % black and fill at least half of the stack's height.
int group_boxes_in_columns(logger_holder* log, BoxList& boxes, const ColumnLimits& limits, GroupList& groups);

/// Whether a white pixel lies on the middle line across the horizontal or the vertical gap of two boxes.
bool has_white_between_boxes(ConstBitmap page, const Box16& a, const Box16& b);

/// Relinks the boxes by falling `y1`, then by falling index, and takes them out of their groups.
int sort_boxes_by_bottom(logger_holder* log, BoxList& boxes);

/// In a list so sorted, lets each unmarked box swallow the later unmarked ones that are near it.
void merge_near_boxes(BoxList& boxes, Reach reach);

}  // namespace talmir
