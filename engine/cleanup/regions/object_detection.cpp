// The components of the reduced mask are grouped by their gaps. The groups then merge, the closest first,
// as long as they stay within the size of an object.
#include "engine/cleanup/regions/object_detection.h"

#include <optional>
#include <span>
#include <tuple>

#include "engine/core/components/extraction.h"
#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

constexpr int row_reduction = 8;

// `groups_to_record_list` stores this layout and `record_list_box` copies it back by size, so both
// depend on it.
struct ObjectRecord {
    RecordLinks links;
    Box16 box;
};

// Pairs the shorter side with the smaller limit, so orientation does not matter. With limits 100
// and 60, a box of 50 by 99 fits, but 60 by 70 does not, as equality fails.
bool fits(Rect box, ObjectLimits limits)
{
    return std::min(box.width(), box.height()) < std::min(limits.a, limits.b) &&
           std::max(box.width(), box.height()) < std::max(limits.a, limits.b);
}

// Boxes that lie apart have an intersection of negative size, which is the gap: columns 0 to 10
// and 14 to 20 give a width of -4. An axis on which they overlap adds 0.
int64_t squared_gap(Rect a, Rect b)
{
    const Rect shared = intersected(a, b);
    const int64_t dx = std::min(shared.width(), 0), dy = std::min(shared.height(), 0);
    return dx * dx + dy * dy;
}

struct GroupPair {
    int32_t first, second;
    int64_t squared_gap;
};

// Tries each pair once, as `second` starts after `first`. Among equal gaps the pair found first
// stays.
std::optional<GroupPair> closest_pair(const GroupList& groups, ObjectLimits limits)
{
    std::optional<GroupPair> closest;
    for (int32_t first = groups.head(); first != no_item; first = groups.next(first)) {
        for (int32_t second = groups.next(first); second != no_item; second = groups.next(second)) {
            const Rect a = groups[first].rect(), b = groups[second].rect();
            const int64_t gap = squared_gap(a, b);
            if ((!closest || gap < closest->squared_gap) && fits(united(a, b), limits)) {
                closest = {first, second, gap};
            }
        }
    }
    return closest;
}

/// Overlapping is not transitive, so no sort can use it. A line instead runs on, from the top down, for as
/// long as the next box overlaps one that it has.
void order_for_reading(const GroupList& groups, std::span<int32_t> nodes)
{
    std::ranges::sort(nodes, {}, [&](int32_t node) { return std::pair(groups[node].y0, node); });
    // `y0` ascends, so only a line's lower edge can grow. Rows 0 to 10, 8 to 20 and 18 to 30 make
    // one line, though the first and the last do not overlap.
    for (auto begin = nodes.begin(), end = begin; begin != nodes.end(); begin = end) {
        Box16 line = groups[*end++];
        for (; end != nodes.end() && compare_boxes(line, groups[*end]) == 0; ++end) {
            line.y1 = std::max(line.y1, groups[*end].y1);
        }
        std::ranges::sort(begin, end, {},
                          [&](int32_t node) { return std::tuple(groups[node].x0, groups[node].y0, node); });
    }
}

}  // namespace

BitPlane bytes_to_bits(ConstGrey mask)
{
    // Rounds up, so 17 rows give 3. The sum is made in 64 bits, where it cannot overflow.
    BitPlane bits =
        BitPlane::filled((int64_t{mask.height} + row_reduction - 1) / row_reduction, mask.width, 0);
    if (mask.empty()) return bits;
    std::vector<uint8_t> blank(mask.width);
    for (int y = 0; y < bits.height; ++y) {
        std::ranges::fill(blank, 1);
        const ConstGrey rows = mask.rows(y * row_reduction, mask.height);
        for (int i = 0; i < std::min(row_reduction, rows.height); ++i) {
            std::transform(blank.begin(), blank.end(), rows.row(i), blank.begin(),
                           [](uint8_t so_far, uint8_t value) { return so_far & (value == 0); });
        }
        // `blank` has dropped to 0 in a column where some row held a value, and 0 is below the
        // threshold of 1.
        pack_below(blank.data(), mask.width, 1, bits.row(y));
    }
    return bits;
}

void merge_close_groups(GroupList& groups, ObjectLimits limits)
{
    // A merge changes gaps and sizes, so the search starts afresh each time. It also removes a
    // group, so the loop ends.
    while (const auto pair = closest_pair(groups, limits)) {
        box_group& kept = groups[pair->first];
        kept.set_rect(united(kept.rect(), groups[pair->second].rect()));
        groups.erase(pair->second);
    }
}

// Ranges are half-open, so boxes that just touch are apart: rows 0 to 10 against 10 to 20 give -1.
int compare_boxes(const Box16& a, const Box16& b)
{
    return (a.y0 >= b.y1) - (a.y1 <= b.y0);
}

int sort_groups_reading_order(GroupList& groups)
{
    return guarded([&] {
        require(!groups.empty());
        std::vector<int32_t> nodes;
        for (int32_t node = groups.head(); node != no_item; node = groups.next(node)) nodes.push_back(node);
        order_for_reading(groups, nodes);
        // The vector, whose growth can run out of memory, is complete before the old order is
        // given up.
        groups.reset();
        for (const int32_t node : nodes) groups.relink_tail(node);
    });
}

ObjectList groups_to_record_list(const GroupList& groups)
{
    ObjectList objects(record_list_new(groups.count(), sizeof(ObjectRecord)));
    for (const box_group& group : groups) {
        const ObjectRecord record{{}, group};
        if (record_list_set(objects.get(), record_list_add(objects.get(), at_tail), &record) < 0) return {};
    }
    return objects;
}

int record_list_box(const RecordList* objects, int32_t index, Rect& box)
{
    if (index < 0 || index >= record_list_count(objects)) return status_failed;
    ObjectRecord record;
    std::memcpy(&record, objects->record(index), sizeof record);
    box = record.box.rect();
    return status_ok;
}

ObjectList detect_objects_in_mask(ObjectLimits limits, ConstGrey mask)
{
    return ObjectList(guarded([&] {
        const BitPlane reduced = bytes_to_bits(mask);
        BoxList boxes;
        require_ok(
            extract_components(nullptr, {}, Colour::black, false, reduced, reduced.bounds(), boxes, nullptr));

        // Half the larger limit, divided by eight: 300 gives 18. A limit below 16 would give 0,
        // hence the floor of 1.
        const int reach = std::max(std::max(limits.a, limits.b) / 2 / row_reduction, 1);
        GroupList groups;
        require_ok(group_boxes_by_gap(nullptr, boxes, {reach, reach}, groups));
        merge_close_groups(groups, limits);
        require_ok(sort_groups_reading_order(groups));
        // `guarded` can return null only for a raw pointer, so ownership is released here and
        // taken up again outside.
        return groups_to_record_list(groups).release();
    }));
}

}  // namespace talmir
