// Finds the separate objects of a mask, such as several photographs on one scan.
#pragma once

#include <memory>

#include "engine/core/components/grouping.h"
#include "engine/core/lists/record_list.h"
#include "engine/core/raster/plane.h"

namespace talmir {

/// An object is smaller than `a` one way and than `b` the other, in either orientation.
struct ObjectLimits {
    int a, b;
};

struct RecordListDeleter {
    void operator()(RecordList* list) const { record_list_free(list); }
};

using ObjectList = std::unique_ptr<RecordList, RecordListDeleter>;

/// The objects' boxes in reading order; null when there is none, or memory runs out. Boxes and limits count
/// the pixels of `bytes_to_bits(mask)`.
ObjectList detect_objects_in_mask(ObjectLimits limits, ConstGrey mask);

/// Reads the box of object `index`. Returns 0, or -1 for a null list or a bad index.
int record_list_box(const RecordList* objects, int32_t index, Rect& box);

/// A row for every eight of `mask`, black where one of them is not 0.
BitPlane bytes_to_bits(ConstGrey mask);

/// Merges the boxes of the two closest groups that together fit `limits`, until no two do.
void merge_close_groups(GroupList& groups, ObjectLimits limits);

/// Negative when `a` lies wholly above `b`, positive when wholly below, and 0 when they share a line.
int compare_boxes(const Box16& a, const Box16& b);

/// Relinks the groups line by line, from left to right. Returns 0, or -1 for an empty list or when memory
/// runs out.
int sort_groups_reading_order(GroupList& groups);

/// Null when memory runs out.
ObjectList groups_to_record_list(const GroupList& groups);

}  // namespace talmir
