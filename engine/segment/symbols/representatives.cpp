// The aligned instances of a symbol vote on every pixel. The majority itself is never drawn: it only picks
// the real instance that shares most pixels with it.
#include "engine/segment/symbols/representatives.h"

#include <numeric>

#include "engine/segment/symbols/comparison.h"

namespace talmir {
namespace {

// With one or two voters a pixel would need every vote, so there would be no real majority.
constexpr int min_voters = 3;

std::optional<OwnedFrame> majority_of(SymbolSet& set, const symbol& voters)
{
    const stt_box& present = set.instances[voters.first];
    CountGrid grid(frame_size(present.height()), frame_size(present.width()));
    for (const stt_box& instance : set.instances_of(voters)) {
        const int x = frame_border + instance.ref_x, y = frame_border + instance.ref_y;
        // The border leaves room for small negative offsets. The counting itself checks no bounds,
        // so an instance that reaches outside must end the vote here.
        if (!Rect{0, grid.width, 0, grid.height}.contains(
                {x, x + instance.width(), y, y + instance.height()})) {
            return std::nullopt;
        }
        tm_accumulate_runs(grid, instance, set.runs, {x, y});
    }
    return tm_majority_bitmap(grid, voters.count);
}

/// The instance before the first one that scores best; `no_item` when there is no better one than the first.
int32_t before_best(const SymbolSet& set, const FrameStore& frames, const symbol& of, const Frame& majority)
{
    int32_t found = no_item;
    int best_score = 0;
    OwnedFrame spare;
    // The chain has links in one direction only, so the predecessor is carried along; promotion
    // needs it to unlink the winner.
    for (int32_t before = no_item, i = of.first; i != no_item;
         before = std::exchange(i, set.instances[i].next_box)) {
        // An instance cannot share more pixels than it has, so this one could at best tie, and a
        // tie keeps the earlier instance.
        if (set.instances[i].nb_pixels <= best_score) continue;
        const int score = tm_compare_shifted(frames.frame(i, spare), majority, best_score).score;
        if (score == 0) continue;
        best_score = score;
        found = before;
    }
    return found;
}

void promote_next(SymbolSet& set, symbol& of, int32_t before)
{
    const int32_t chosen = set.instances[before].next_box;
    stt_box& best = set.instances[chosen];
    // The innermost exchange runs first. In a chain A, B, C, D with `before` at B, C becomes the
    // first, C links to A, and B links to D.
    set.instances[before].next_box = std::exchange(best.next_box, std::exchange(of.first, chosen));
    if (of.last == chosen) of.last = before;

    // Copied before the loop, which resets the new representative's own offset to zero first. With
    // a base of (2, -1), an offset of (3, 1) becomes (1, 2).
    const Offset base{best.ref_x, best.ref_y};
    for (stt_box& instance : set.instances_of(of)) {
        set_offset(instance, {instance.ref_x - base.dx, instance.ref_y - base.dy});
    }
}

}  // namespace

void tm_accumulate_runs(CountGrid& grid, const stt_box& component, const RunList& runs, Offset origin)
{
    const int dx = origin.dx - component.x0, dy = origin.dy - component.y0;
    for (const run& r : runs_of(component, runs)) {
        int32_t* steps = grid.row(r.y + dy);
        ++steps[r.x0 + dx];
        // The end of a run is exclusive and may equal the grid's width; the extra cell in each row
        // takes it.
        --steps[r.x1 + dx];
    }
}

std::optional<OwnedFrame> tm_majority_bitmap(CountGrid& grid, int count)
{
    std::vector<Rect> runs;
    for (int y = 0; y < grid.height; ++y) {
        const int32_t* steps = grid.row(y);
        bool inside = false;
        // Adding up the steps gives the votes at `x`. Three runs 2 to 5, 3 to 6 and 3 to 5 give
        // one vote at 2, three at 3 and one at 5, so the majority runs from 3 to 5. The step at
        // `grid.width` brings the sum back to zero and closes a run that touches the edge.
        for (int x = 0, votes = 0; x <= grid.width; ++x) {
            votes += steps[x];
            if ((votes > count / 2) == inside) continue;
            inside = !inside;
            if (inside) runs.push_back({x, x, y, y + 1});
            runs.back().x1 = x;
        }
    }
    if (runs.empty()) return std::nullopt;

    // The majority may be smaller than the grid, so its frame is cut to the box of its own runs.
    const Rect box = std::accumulate(runs.begin(), runs.end(), runs.front(), united);
    OwnedFrame frame(box);
    const int dx = frame_border - box.x0, dy = frame_border - box.y0;
    for (const Rect& r : runs) paint_span(frame.pixels().row(r.y0 + dy), r.x0 + dx, r.x1 + dx, Colour::black);
    return frame;
}

void tm_choose_representatives(SymbolSet& set, const FrameStore& frames)
{
    for (symbol& current : set.symbols) {
        if (current.count < min_voters) continue;
        const std::optional<OwnedFrame> majority = majority_of(set, current);
        if (!majority) continue;
        const int32_t before = before_best(set, frames, current, *majority);
        if (before != no_item) promote_next(set, current, before);
    }
}

}  // namespace talmir
