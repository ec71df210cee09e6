// Consistency checks of a zone's contour, and of the hierarchy of records beneath a zone.
#pragma once

#include <span>

#include "engine/core/components/zones.h"

namespace talmir {

/// Whether each side starts where the one before it ends, and lies within the columns of the zone's box.
/// The first two sides that do not meet are stored in `broken`. A zone without children always passes.
bool zn_zone_check_contour(const zn_zone& zone, const SideList& sides, SideView view, SidePair& broken);

/// A record of any level below a zone. Its children are records of the next level.
struct zn_record {
    Box16 box;
    int32_t first_child = no_item;
    int32_t child_count = 0;
    int32_t next_sibling = no_item;
};

using RecordArray = std::span<const zn_record>;

struct LowerLevels {
    QimListT<zn_record> third, fourth;
};

// Each of these checks the child counts all the way down.

/// The children lie inside the record.
bool check_children_inside(const zn_record& record, const QimListT<zn_record>& children);
/// So do the children of a second-level record, and theirs inside them.
bool check_subtree(const zn_record& record, const LowerLevels& lower);
/// The second-level children of an intermediate record pass `check_subtree`.
bool check_record_tree(const zn_record& record, RecordArray second, const LowerLevels& lower);
/// For a zone of kind 0: its second-level children lie inside `box2` and pass `check_subtree`.
bool check_zone_tree(const zn_zone& zone, RecordArray second, const LowerLevels& lower);
/// For a zone of kind 2: its intermediate children pass `check_record_tree`.
bool check_zone_tree_kind2(const zn_zone& zone, RecordArray intermediate, RecordArray second,
                           const LowerLevels& lower);

}  // namespace talmir
