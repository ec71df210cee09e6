// Zones: rectilinear regions that are described by their horizontal sides.
#pragma once

#include <array>
#include <compare>
#include <optional>

#include "engine/core/components/boxes.h"

namespace talmir {

/// Sides and zones keep their geometry twice, in two views that are normally equal.
enum class SideView { second = 0, first = 1 };

/// A horizontal segment on row `pos`, from column `start` to column `end` in the contour's direction.
struct Segment {
    int16_t start = 0, end = 0, pos = 0;

    int16_t left() const { return std::min(start, end); }
    int16_t right() const { return std::max(start, end); }
};

struct zn_side {
    Segment view1, view2;
    int32_t next = no_item;      ///< In contour order.
    int32_t next_row = no_item;  ///< In row order.

    const Segment& view(SideView which) const { return which == SideView::first ? view1 : view2; }
};

using SideList = QimListT<zn_side>;

struct zn_zone {
    Box16 box1, box2;   ///< The extents of the sides' first and second views.
    int16_t state = 0;  ///< A zone whose state is negative takes no sides.
    int16_t kind = 0;
    uint16_t flag = 0;  ///< Not handed on when the zone is split.
    std::array<int16_t, 2> attributes{};
    int32_t first_side = no_item, last_side = no_item;
    int32_t first_row_side = no_item, last_row_side = no_item;
    int32_t side_count = 0;
    int32_t first_child = no_item;
    int32_t child_count = 0;

    const Box16& box(SideView which) const { return which == SideView::first ? box1 : box2; }
};

using ZonePair = std::array<zn_zone, 2>;

inline ZonePair& zn_zone_pair_reset(ZonePair& pair)
{
    return pair = {};
}

/// Null when `index` is out of range or free.
inline zn_side* zn_side_at(SideList& sides, int32_t index)
{
    return sides.get_item(index);
}

/// Appends the side to the zone's contour, and widens the zone's boxes.
void zn_zone_add_side(zn_zone& zone, SideList& sides, int32_t side);

/// Makes a side with two equal views, appends it, and returns its index; or -1 when the zone's state is
/// negative or a coordinate is above 32767. Throws a text when the list cannot grow.
int32_t qim_zn_sides_add_one(zn_zone& zone, SideList& sides, int32_t pos, int32_t start, int32_t end);

/// Links the sides by row, then by left end, and recomputes `box2`.
void zn_zone_build_row_order(zn_zone& zone, SideList& sides);

bool zn_zone_box_is_empty(const zn_zone& zone, SideView view);

/// Whether the sides lie on one row and share a column, their ends included.
bool sides_overlap(const zn_side& a, const zn_side& b, SideView view);

struct SidePair {
    int32_t a = no_item, b = no_item;
    bool operator==(const SidePair&) const = default;
};

/// The first side of the contour that is empty, with its successor; or that overlaps an earlier one, with
/// that one first.
std::optional<SidePair> find_overlapping_sides(const zn_zone& zone, const SideList& sides, SideView view);

/// Cuts the contour at two sides of one row, `at.a` coming first. The sides between them make the second
/// zone and the rest the first; each is closed by a new side.
ZonePair zn_zone_split(const zn_zone& zone, SidePair at, SideList& sides);

struct SideKey {
    int16_t row, left;
    int32_t side;
    auto operator<=>(const SideKey&) const = default;
};

inline bool compare_side_keys(const SideKey& a, const SideKey& b)
{
    return a < b;
}

}  // namespace talmir
