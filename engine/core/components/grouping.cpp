// The boxes come from the foot of the page upwards, so a group that lies too far below one box is out of
// reach for good. A sweep therefore looks only at the groups from a moving start on.
#include "engine/core/components/grouping.h"

#include <cmath>

namespace talmir {
namespace {

constexpr int max_adaptive_members = 500;
constexpr int max_reach_factor = 3;
constexpr int dense_percent = 70;

constexpr std::greater<std::pair<int, int32_t>> compare_pairs_descending;

// The signed distance between two intervals with exclusive ends. 10..20 and 25..30 give 5 in
// either order, touching intervals give 0, and overlapping ones a negative number: 10..20 and
// 15..30 give 10 - 30 = -20.
int gap(int a0, int a1, int b0, int b1)
{
    return b0 >= a1 ? b0 - a1 : a0 - b1;
}

int gap_x(const Box16& a, const Box16& b)
{
    return gap(a.x0, a.x1, b.x0, b.x1);
}

// Both limits are strict: with a reach of 0, boxes that merely touch are not near, while
// overlapping ones are.
bool near(const Box16& a, const Box16& b, Reach reach)
{
    return gap_x(a, b) < reach.dx && gap(a.y0, a.y1, b.y0, b.y1) < reach.dy;
}

bool smaller(const Box16& box, Extent limit)
{
    return box.width() < limit.width && box.height() < limit.height;
}

Extent size_of(const Box16& box)
{
    return {box.width(), box.height()};
}

auto members_of(const box_group& group, const BoxList& boxes)
{
    return chain<&stt_box::next_box>(boxes, group.first_member);
}

/// Works on boxes and on groups.
template <class Into, class From>
void swallow(Into& into, const From& from)
{
    into.set_rect(united(into.rect(), from.rect()));
    into.add_counts(from);
}

void count_in(box_group& group, const stt_box& box)
{
    swallow(group, box);
    update_group_mean_size(group, group.count / (group.count + 1.0), size_of(box));
    ++group.count;
}

box_group group_of_one(const stt_box& box)
{
    box_group group;
    group.set_rect(box.rect());
    group.add_counts(box);
    group.count = 1;
    return group;
}

/// Groups that list their members.
struct Listed {
    int32_t found(int32_t box) const
    {
        const int32_t group = groups.add(group_of_one(boxes[box]));
        groups[group].first_member = groups[group].last_member = box;
        // The adaptive grouping reads the mean before a second member has joined, so there it has
        // to be set from the start.
        if (starts_mean) groups[group].mean = size_of(boxes[box]);
        boxes[box].group_index = group;
        boxes[box].next_box = no_item;
        return group;
    }

    void join(int32_t group, int32_t box) const { group_insert_box_sorted(groups, group, boxes, box); }

    // Members move one at a time, so that order, counts and mean are kept up by `join`; adding the
    // totals of `from` as well would count them twice. The link is read before `join` rewrites it.
    // The caller erases `from`.
    void merge(int32_t into, int32_t from) const
    {
        for (int32_t box = groups[from].first_member; box != no_item;) {
            join(into, std::exchange(box, boxes[box].next_box));
        }
    }

    BoxList& boxes;
    GroupList& groups;
    bool starts_mean = false;
};

/// Groups that only count them.
struct Counted {
    int32_t found(int32_t box) const { return groups.add(group_of_one(boxes[box])); }
    void join(int32_t group, int32_t box) const { count_in(groups[group], boxes[box]); }

    void merge(int32_t into, int32_t from) const
    {
        swallow(groups[into], groups[from]);
        groups[into].count += groups[from].count;
    }

    BoxList& boxes;
    GroupList& groups;
};

// Needs the boxes in falling order of `y1`. With a `dy` of 10, a group whose top is at 500 is 20
// below a box that ends at 480, and no later box can come closer, so `start` moves past it for
// good. A box joins the first group that attracts it, or founds one if none does.
template <class Membership, class TakesPart, class Attracts>
int sweep(logger_holder* log, Membership membership, int dy, TakesPart takes_part, Attracts attracts)
{
    const BoxList& boxes = membership.boxes;
    GroupList& groups = membership.groups;
    return reporting_out_of_memory(log, code_no_list_item, [&] {
        int32_t start = groups.head();
        for (int32_t box = boxes.head(); box != no_item; box = boxes.next(box)) {
            if (!takes_part(boxes[box])) continue;
            while (start != no_item && groups[start].y0 - boxes[box].y1 > dy) start = groups.next(start);

            int32_t home = no_item;
            for (int32_t next = start; next != no_item;) {
                const int32_t group = std::exchange(next, groups.next(next));
                if (!attracts(groups[group], boxes[box])) continue;
                if (home == no_item) {
                    membership.join(home = group, box);
                } else {
                    // The box links two groups, so the later one is merged into the first. Only
                    // groups behind `home` are erased, and `home` is never before `start`, so
                    // `start` stays valid.
                    membership.merge(home, group);
                    groups.erase(group);
                }
            }
            if (home == no_item) home = membership.found(box);
            if (start == no_item) start = home;
        }
    });
}

constexpr auto any_box = [](const stt_box&) { return true; };

auto unmarked_below(Extent limit)
{
    return [limit](const stt_box& box) { return !box.marked() && smaller(box, limit); };
}

auto near_group(Reach reach)
{
    return [reach](const box_group& group, const stt_box& box) { return near(group, box, reach); };
}

// The group's rectangle encloses its members, so the first test is a cheap way to turn most of the
// work down. Members are kept in rising order of `y0`; once one lies too far below the box, the
// rest do too, and the loop can stop.
template <class Accepts>
bool near_a_member(const box_group& group, const BoxList& boxes, const stt_box& box, Reach reach,
                   Accepts accepts)
{
    if (!near(group, box, reach)) return false;
    for (const stt_box& member : members_of(group, boxes)) {
        if (member.y0 - box.y1 > reach.dy) break;
        if (near(member, box, reach) && accepts(member)) return true;
    }
    return false;
}

template <class TakesPart>
int sweep_by_members(logger_holder* log, BoxList& boxes, Reach reach, GroupList& groups, TakesPart takes_part)
{
    return sweep(log, Listed{boxes, groups}, reach.dy, takes_part,
                 [&](const box_group& group, const stt_box& box) {
                     return near_a_member(group, boxes, box, reach, any_box);
                 });
}

class ColumnFinder {
public:
    ColumnFinder(BoxList& boxes, const ColumnLimits& limits, GroupList& groups)
        : boxes_(boxes), limits_(limits), groups_(groups)
    {}

    void run()
    {
        for (int32_t box = boxes_.head(); box != no_item; box = boxes_.next(box)) {
            place(box);
            close_all([&](const box_group& column) { return too_far_below(column, boxes_[box]); });
        }
        close_all([](const box_group&) { return true; });
    }

private:
    bool too_far_below(const box_group& column, const stt_box& box) const
    {
        return column.y0 - box.y1 > limits_.max_gy;
    }

    // The first open column within reach decides what happens to the box. A dense box that keeps
    // the column narrow enough joins it; any other box closes the column and is itself left out.
    // Dense means more than 70 percent black, so 10 x 10 needs 71 pixels. Only a box that meets no
    // column may found one, and its density is not asked for.
    void place(int32_t index)
    {
        const stt_box& box = boxes_[index];
        for (int32_t node = groups_.head(); node != no_item; node = groups_.next(node)) {
            const box_group& column = groups_[node];
            if (column.closed || gap_x(column, box) > limits_.max_gx || too_far_below(column, box)) continue;
            const bool dense =
                int64_t{box.nb_pixels} * 100 > int64_t{box.width()} * box.height() * dense_percent;
            if (dense && united(column.rect(), box.rect()).width() < limits_.max_width) {
                group_insert_box_sorted(groups_, node, boxes_, index);
            } else {
                close(node);
            }
            return;
        }
        if (box.width() < limits_.max_width) Listed{boxes_, groups_}.found(index);
    }

    /// Returns whether the column is kept.
    bool close(int32_t node)
    {
        box_group& column = groups_[node];
        column.closed = true;
        int64_t covered = 0;
        // Guards against columns that are mostly gaps: members with heights of 40 in all carry a
        // column 80 high, but not one of 81.
        for (const stt_box& member : members_of(column, boxes_)) covered += member.height();
        const bool kept = column.height() >= limits_.min_height && column.count >= limits_.min_count &&
                          column.height() <= 2 * covered;
        if (!kept) groups_.erase(node);
        return kept;
    }

    template <class Due>
    void close_all(Due due)
    {
        for (int32_t next = groups_.head(); next != no_item;) {
            const int32_t node = std::exchange(next, groups_.next(next));
            if (groups_[node].closed || !due(groups_[node]) || close(node)) continue;
            stt_box& first = boxes_[groups_[node].first_member];
            first.group_index = first.next_box = no_item;
        }
    }

    BoxList& boxes_;
    const ColumnLimits& limits_;
    GroupList& groups_;
};

/// One pass of a box over those after it. Returns whether it swallowed any.
bool swallow_followers(BoxList& boxes, int32_t index, Reach reach)
{
    stt_box& box = boxes[index];
    bool grew = false;
    // The followers come in falling order of `y1`, so the first one out of reach ends the pass.
    // Swallowing one may lift `box.y0` and so extend the reach further up within the same pass.
    for (int32_t next = boxes.next(index); next != no_item && box.y0 - boxes[next].y1 < reach.dy;) {
        const int32_t other = std::exchange(next, boxes.next(next));
        if (boxes[other].marked() || gap_x(box, boxes[other]) >= reach.dx) continue;
        swallow(box, boxes[other]);
        boxes.erase(other);
        grew = true;
    }
    return grew;
}

}  // namespace

// `f` is the weight of the old mean, and the result is rounded to the nearest integer. When a box
// 40 wide joins three with a mean of 20, `f` is 0.75 and the new mean is 40 * 0.25 + 20 * 0.75 =
// 25.
void update_group_mean_size(box_group& group, double f, Extent size)
{
    const Extent old = group.count == 1 ? size_of(group) : group.mean;
    const auto mix = [f](int added, int before) {
        return static_cast<int>(std::floor(added * (1 - f) + before * f + 0.5));
    };
    group.mean = {mix(size.width, old.width), mix(size.height, old.height)};
}

void group_insert_box_sorted(GroupList& groups, int32_t group, BoxList& boxes, int32_t box)
{
    // `link` points at the field to be changed, either `first_member` or some member's `next_box`,
    // so an empty group and an insertion at the front need no case of their own. A box with an
    // equal `y0` goes behind those already there.
    int32_t* link = &groups[group].first_member;
    while (*link != no_item && boxes[*link].y0 <= boxes[box].y0) link = &boxes[*link].next_box;
    if (*link == no_item) groups[group].last_member = box;
    boxes[box].next_box = std::exchange(*link, box);
    boxes[box].group_index = group;
    count_in(groups[group], boxes[box]);
}

// The distance is taken to the group's whole rectangle, so a box can join through an empty corner
// of it without being near any member.
int group_boxes_by_gap(logger_holder* log, BoxList& boxes, Reach reach, GroupList& groups)
{
    return sweep(log, Listed{boxes, groups}, reach.dy, any_box, near_group(reach));
}

int group_boxes_by_member_gap(logger_holder* log, BoxList& boxes, Reach reach, GroupList& groups)
{
    return sweep_by_members(log, boxes, reach, groups, any_box);
}

int group_boxes_by_gap_and_size(logger_holder* log, BoxList& boxes, Reach reach, Extent limit,
                                GroupList& groups)
{
    return sweep_by_members(log, boxes, reach, groups, unmarked_below(limit));
}

int group_boxes_small(logger_holder* log, BoxList& boxes, int max_pixels, Extent limit, Reach reach,
                      GroupList& groups)
{
    // Either condition is enough, so a long thin box with few pixels takes part. Marks are not
    // looked at here.
    return sweep_by_members(log, boxes, reach, groups, [&](const stt_box& box) {
        return box.nb_pixels < max_pixels || smaller(box, limit);
    });
}

int group_boxes_by_gap_adaptive(logger_holder* log, ConstBitmap page, BoxList& boxes, Reach reach,
                                Extent limit, GroupList& groups)
{
    const auto attracts = [&](const box_group& group, const stt_box& box) {
        // One and a half times the mean width, but no less than `least` and no more than three
        // times it. With a `least` of 10, mean widths of 4, 16 and 40 give 10, 24 and 30.
        const auto widened = [&](int least) {
            return static_cast<int>(std::min<int64_t>(std::max(least, group.mean.width * 3 / 2),
                                                      int64_t{max_reach_factor} * least));
        };
        const auto bridged = [&](const stt_box& member) {
            return !has_white_between_boxes(page, member, box);
        };
        return group.count <= max_adaptive_members &&
               near_a_member(group, boxes, box, {widened(reach.dx), widened(reach.dy)}, bridged);
    };
    return sweep(log, Listed{boxes, groups, true}, reach.dy, unmarked_below(limit), attracts);
}

int group_boxes_in_window(logger_holder* log, BoxList& boxes, Rect window, Reach reach, GroupList& groups)
{
    // Growing the box by a pixel keeps out those that touch a side of the window from within.
    const auto inside = [&](const stt_box& box) { return window.contains(box.rect().grown(1)); };
    return sweep(log, Counted{boxes, groups}, reach.dy, inside, near_group(reach));
}

int group_boxes_in_columns(logger_holder* log, BoxList& boxes, const ColumnLimits& limits, GroupList& groups)
{
    return reporting_out_of_memory(log, code_no_list_item,
                                   [&] { ColumnFinder(boxes, limits, groups).run(); });
}

bool has_white_between_boxes(ConstBitmap page, const Box16& a, const Box16& b)
{
    // Where the boxes lie apart, their intersection is turned inside out and spans the gap.
    const Rect between = intersected(a.rect(), b.rect());
    // Boxes over columns 0..10 and 15..25 give `x1` = 10 and `x0` = 15, so columns 10 to 14 are
    // searched along the middle row. The loop does the same for rows along the middle column, and
    // does not run when the boxes share rows.
    if (span_has(page.row((between.y0 + between.y1) / 2), between.x1, between.x0, Colour::white)) return true;
    for (int y = between.y1; y < between.y0; ++y) {
        if (!is_black(page.row(y), (between.x0 + between.x1) / 2)) return true;
    }
    return false;
}

int sort_boxes_by_bottom(logger_holder* log, BoxList& boxes)
{
    // Produces the order that the sweeps rely on; at equal bottoms the higher index comes first.
    // The vector is filled before `reset`, so running out of memory leaves the list as it was. The
    // boxes keep their nodes, and only the links change.
    return reporting_out_of_memory(log, code_no_work_vector, [&] {
        std::vector<std::pair<int, int32_t>> order;
        order.reserve(boxes.count());
        for (int32_t box = boxes.head(); box != no_item; box = boxes.next(box)) {
            order.emplace_back(boxes[box].y1, box);
        }
        std::ranges::sort(order, compare_pairs_descending);
        boxes.reset();
        for (const auto& [bottom, box] : order) {
            boxes.relink_tail(box);
            boxes[box].group_index = no_item;
        }
    });
}

void merge_near_boxes(BoxList& boxes, Reach reach)
{
    for (int32_t box = boxes.head(); box != no_item; box = boxes.next(box)) {
        // Repeated because growth can bring a box that was passed over into reach. With a `dx` of
        // 5, box 0..10 passes 22..30, then swallows 14..20, and takes 22..30 in the second pass.
        // The next box is looked up only afterwards, since followers may have been erased.
        for (bool grew = !boxes[box].marked(); grew;) grew = swallow_followers(boxes, box, reach);
    }
}

}  // namespace talmir
