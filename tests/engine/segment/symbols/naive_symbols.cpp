/*
 * Groups the components of a page into symbols using sets of pixels, as a reference for the real
 * matcher. Each component, taken from top to bottom, joins the first group whose first member
 * accepts it, or starts a new group. Groups then elect a representative, small groups merge into
 * larger ones, and the merged groups elect again. Throughout, the first member of a group is its
 * representative and the offsets of the others are relative to it, which each step must preserve.
 */
#include "tests/engine/segment/symbols/naive_symbols.h"

#include <map>

#include "engine/core/components/extraction.h"

namespace talmir::test {
namespace {

// Moves the origin by `columns` and `rows`, so pixels left or above get negative coordinates and
// are not removed. Comparing drops at most one column or row, which lies in the white border.
NaiveFrame without(const NaiveFrame& frame, int columns, int rows)
{
    NaiveFrame rest{{}, frame.width - columns, frame.height - rows};
    for (const auto& [x, y] : frame.pixels) rest.pixels.insert({x - columns, y - rows});
    return rest;
}

/// How many of the pixel and its two neighbours in one direction are black.
int in_line(const NaiveFrame& f, int x, int y, int dx, int dy)
{
    return f.pixels.count({x - dx, y - dy}) + f.pixels.count({x, y}) + f.pixels.count({x + dx, y + dy});
}

// Counts the pixels black in both frames, or gives 0 as soon as one pixel has no counterpart in
// the other frame, either at its own place or directly beside, above or below it.
int naive_score(const NaiveFrame& a, const NaiveFrame& b, int columns)
{
    const bool strict = std::min({a.width, a.height, b.width, b.height}) < 128;
    int shared_twice = 0;
    for (const auto& [one, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        for (const auto& [x, y] : one->pixels) {
            if (x >= columns || y >= std::min(a.height, b.height)) continue;
            const bool beside = in_line(*other, x, y, 1, 0) > 0,
                       above_or_below = in_line(*other, x, y, 0, 1) > 0;
            if (!beside && !above_or_below) return 0;
            // In the strict test, the middle of three black pixels in a row needs a counterpart in
            // its own column, and the middle of three in a column needs one in its own row. A gap
            // in a thin line thus rules out a match.
            if (strict && in_line(*one, x, y, 1, 0) == 3 && !above_or_below) return 0;
            if (strict && in_line(*one, x, y, 0, 1) == 3 && !beside) return 0;
            shared_twice += other->pixels.count({x, y});
        }
    }
    // Both directions count each shared pixel once, hence the halving.
    return shared_twice / 2;
}

struct Instance {
    int index;
    stt_box box;
    NaiveFrame frame;
    Offset offset{};
};

struct Group {
    int index;
    std::vector<Instance> members;
};

std::vector<Instance> instances_of(ConstBitmap page)
{
    BoxList boxes;
    RunList runs;
    extract_components(nullptr, {.limits{.min_pixels = 1}}, Colour::black, false, page, page.bounds(), boxes,
                       &runs);
    std::vector<Instance> all;
    for (int i = 0; i < boxes.count(); ++i) {
        PixelSet pixels;
        for (const run& r : runs_of(boxes[i], runs)) {
            for (int x = r.x0; x < r.x1; ++x) pixels.insert({x, r.y});
        }
        all.push_back({i, boxes[i], NaiveFrame::around(pixels)});
    }
    // The order decides which component founds a group. `index` keeps the number given by the
    // extraction, which the results are compared by.
    std::ranges::sort(all, {}, [](const Instance& i) { return std::tuple(i.box.y0, i.box.x0, i.index); });
    return all;
}

// Gives the offset at which `p` matches `q`, or nothing. At threshold 60, t is 10: the smaller
// pixel count must exceed 84 percent of either count, the shared pixels 77 percent, and the
// unshared ones must stay below 23 percent of the boundary. At 100 the first limit is 100 percent,
// which the smaller count can never exceed, so nothing matches.
std::optional<Offset> accepted(const Instance& p, const Instance& q, int threshold)
{
    const int t = threshold - 50;
    const auto close = [](int a, int b) { return std::abs(a - b) < (std::min(a, b) >= 17 ? 3 : 2); };
    if (!close(p.frame.width, q.frame.width) || !close(p.frame.height, q.frame.height)) return {};
    const Alignment best = naive_compare(p.frame, q.frame);
    for (const stt_box& box : {p.box, q.box}) {
        if (std::min(p.box.nb_pixels, q.box.nb_pixels) * 100 <= box.nb_pixels * (80 + t * 20 / 50)) return {};
        if (best.score * 100 <= box.nb_pixels * (72 + t * 28 / 50)) return {};
        if ((box.nb_pixels - best.score) * 100 >= int64_t{box.boundary} * (28 - t * 28 / 50)) return {};
    }
    return best.offset;
}

// Makes the member closest to the majority shape the first one. Fewer than three members change
// nothing, nor does a member with a pixel outside the first one's frame.
void elect(std::vector<Instance>& members)
{
    if (members.size() < 3) return;
    std::map<std::pair<int, int>, size_t> votes;
    PixelSet majority;
    for (const Instance& member : members) {
        for (const auto& [u, v] : member.frame.pixels) {
            const int x = u + member.offset.dx, y = v + member.offset.dy;
            if (!Rect{0, members[0].frame.width, 0, members[0].frame.height}.contains(x, y)) return;
            // More than half of the members must agree: two of three, three of four.
            if (++votes[{x, y}] > members.size() / 2) majority.insert({x, y});
        }
    }
    if (majority.empty()) return;
    const NaiveFrame frame = NaiveFrame::around(majority);
    std::vector<int> scores;
    for (const Instance& member : members) scores.push_back(naive_compare(member.frame, frame).score);
    // On a tie the earliest member wins, so an equally good first member stays. The rotation keeps
    // the others in order.
    const auto best = members.begin() + (std::ranges::max_element(scores) - scores.begin());
    std::rotate(members.begin(), best, best + 1);
    // A copy, because the loop sets the first member's own offset to zero before it reaches the
    // others.
    const Offset base = members[0].offset;
    for (Instance& member : members) member.offset = {member.offset.dx - base.dx, member.offset.dy - base.dy};
}

// Goes from the smallest group up and moves each into the first larger or equal one whose
// representative accepts its own. Erasing group `s` leaves those before it in place, and the order
// is not renewed as groups grow.
void merge(std::vector<Group>& groups, int threshold)
{
    std::ranges::sort(groups, {}, [](const Group& g) { return std::pair(-std::ssize(g.members), g.index); });
    for (int s = std::ssize(groups) - 1; s > 0; --s) {
        for (int t = 0; t < s; ++t) {
            if (!accepted(groups[s].members[0], groups[t].members[0], threshold)) continue;
            const stt_box box = groups[t].members[0].box;
            for (Instance& moved : groups[s].members) {
                // The accepted offset is not used; boxes are centred on each other. Division
                // rounds towards zero, so widths 10 and 13 give -1.
                moved.offset = {(box.width() - moved.box.width()) / 2,
                                (box.height() - moved.box.height()) / 2};
                groups[t].members.push_back(moved);
            }
            groups.erase(groups.begin() + s);
            break;
        }
    }
}

}  // namespace

// Puts a white border of two pixels round the shape: columns 9 to 34 become 2 to 27 in a frame 30
// wide. The set must not be empty, or the width would come out negative.
NaiveFrame NaiveFrame::around(const PixelSet& pixels)
{
    Rect box{INT_MAX, 0, INT_MAX, 0};
    for (const auto& [x, y] : pixels) box = united(box, {x, x + 1, y, y + 1});
    return without({pixels, box.x1 + 2, box.y1 + 2}, box.x0 - 2, box.y0 - 2);
}

Alignment naive_compare(const NaiveFrame& a, const NaiveFrame& b)
{
    // Equal sizes try 0, -1 and 1; if the first is one larger, 0 and -1; if two larger, only -1.
    // As 0 comes first and only a better score replaces the best, ties go to the unshifted
    // position.
    const auto shifts = [](int size_a, int size_b) {
        std::vector<int> tried;
        if (std::abs(size_a - size_b) < 2) tried.push_back(0);
        if (size_a >= size_b) tried.push_back(-1);
        if (size_a <= size_b) tried.push_back(1);
        return tried;
    };
    Alignment best;
    for (const int dx : shifts(a.width, b.width)) {
        for (const int dy : shifts(a.height, b.height)) {
            // A negative shift drops the first column or row of `a`, a positive one that of `b`.
            // Columns are compared up to the end of the narrower frame's last word.
            const int score = naive_score(without(a, dx < 0, dy < 0), without(b, dx > 0, dy > 0),
                                          8 * word_stride(std::min(a.width, b.width)));
            if (score > best.score) best = {score, {dx, dy}};
        }
    }
    return best;
}

std::vector<ListedSymbol> naive_symbols(ConstBitmap page, int threshold)
{
    std::vector<Group> groups;
    for (Instance& instance : instances_of(page)) {
        std::optional<Offset> offset;
        auto group = groups.begin();
        while (group != groups.end() && !(offset = accepted(instance, group->members[0], threshold))) ++group;
        // The search ended without an offset, so `group` is the end and the new group goes last,
        // numbered by order of creation. Sorting keeps that number.
        if (!offset) group = groups.insert(group, {static_cast<int>(groups.size()), {}});
        instance.offset = offset.value_or(Offset{});
        group->members.push_back(instance);
    }
    for (Group& group : groups) elect(group.members);
    merge(groups, threshold);

    std::vector<ListedSymbol> listed;
    for (Group& group : groups) {
        elect(group.members);
        listed.push_back({group.index, {}});
        const stt_box& shape = group.members[0].box;
        for (const Instance& i : group.members) {
            // Where the representative has to be drawn to cover the instance, moved if needed so
            // that it stays on the page.
            listed.back().instances.push_back(
                {i.index, std::clamp(i.box.x0 - i.offset.dx, 0, page.width - shape.width()),
                 std::clamp(i.box.y0 - i.offset.dy, 0, page.height - shape.height())});
        }
    }
    return listed;
}

}  // namespace talmir::test
