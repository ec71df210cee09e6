/*
 * Walks a zone row by row, joins runs of one colour into components, and makes a box of each that
 * passes the limits. For each row `ZoneRows` gives the covered columns, `ZoneScanner` finds the
 * runs inside them, and the labeller hands these to `BoxMaker`, which gathers counts and a chain
 * of runs until the component closes. A plain window is first turned into a zone with two sides
 * and then takes the same path. Sorting the chains is a separate step after the scan.
 */
#include "engine/core/components/extraction.h"

#include <tuple>

#include "engine/core/components/box_filter.h"
#include "engine/core/components/component_runs.h"

namespace talmir {
namespace {

/// At this many boxes single pixels are given up, and at the next limit whatever it takes.
constexpr int crowded_boxes = 32000;
constexpr int max_boxes = 100000;

constexpr int mask_reduction = 4;

constexpr std::less<std::tuple<int, int, int32_t>> compare_triples_ascending;

/// The labeller's policy: counts a component's shape, and makes a box of it if it passes the limits.
class BoxMaker {
public:
    struct Gathered {
        ShapeCounts counts;
        RunChain chain;
        bool on_border = false;
    };

    // Without a list from the caller, runs are gathered in `own_runs_` only if there is a grey
    // page, since nothing but the box filter would read them. With neither, `runs_` is null and
    // the chains stay empty.
    BoxMaker(logger_holder* log, const component_params& params, Colour colour, const ComponentSource& source,
             BoxList& boxes, RunList* runs)
        : log_(log),
          params_(params),
          colour_(colour),
          source_(source),
          boxes_(boxes),
          runs_(runs               ? runs
                : source.grey.data ? &own_runs_
                                   : nullptr),
          threshold_(params.limits.min_pixels)
    {}

    /// A run of the coming row that does not lie strictly inside `inner` is on the border.
    void set_inner(Span inner) { inner_ = inner; }

    void absorb(Gathered& into, Gathered& from, int overlap)
    {
        into.counts.add_counts(from.counts);
        // As in `add`, each shared column takes two from the outline, one for each of the facing
        // sides. The chain is spliced, not copied, which leaves `from.chain` empty.
        into.counts.boundary -= 2 * overlap;
        into.on_border |= from.on_border;
        if (runs_) into.chain.splice(*runs_, from.chain);
    }

    void add(const Component&, Gathered& gathered, PixelRun added, Contact contact)
    {
        // Upper and lower side of the run, less two for each column shared with what lies above,
        // plus a fixed 2 or 4. A single pixel that opens a part gives 2 * 1 + 2 = 4; one more
        // below it, with an overlap of 1, adds 2 * 0 + 4 and makes 8.
        const uint32_t outline = 2 * (added.length() - contact.overlap) + (contact.opens ? 2 : 4);
        gathered.counts.add_counts({1, contact.opens || contact.branches, added.length(), outline});
        gathered.on_border |= added.x0 <= inner_.x0 || added.x1 >= inner_.x1;
        if (runs_) gathered.chain.append(*runs_, runs_->add({added}));
    }

    void close(const Component& component, Gathered& gathered)
    {
        // This comes first, as it may raise the threshold that `passes` then applies to the new
        // box.
        make_room();
        stt_box box{Box16::of(component.box), gathered.counts};
        box.ref_y = box.y1;
        box.colour = static_cast<uint8_t>(colour_);
        box.first_run = gathered.chain.first;
        const bool kept = !gathered.on_border && passes(box);

        // Once the filter has seen them, private runs are erased whether the box is kept or not.
        // The link is read before its node goes, and the box ends up with an empty chain.
        if (runs_ == &own_runs_) {
            while (box.first_run != no_item) {
                own_runs_.erase(std::exchange(box.first_run, own_runs_[box.first_run].next));
            }
        }
        box.run_count = box.first_run == no_item ? 0 : box.nb_runs;
        if (kept && boxes_.add(box, at_head) >= max_boxes) give_up();
    }

private:
    // A component is too large only when both sides reach `max_dim`: with 100, a box of 300 x 20
    // stays and one of 120 x 100 goes. The photo test is part of the same filter call, so a
    // `dforeback` of 0 switches it off as well.
    bool passes(const stt_box& box) const
    {
        const component_limits& limits = params_.limits;
        if (box.nb_pixels <= threshold_ || std::min(box.width(), box.height()) >= limits.max_dim) {
            return false;
        }
        if (limits.dforeback == 0 || !runs_) return true;
        return !filter_component_box(log_, box, *runs_, source_.page, source_.grey, params_);
    }

    // Both limits count the box about to be added. In the loop the threshold rises at least to the
    // smallest pixel count in the list, so each pass erases a box and the loop must end. With
    // boxes of 3, 5 and 9 pixels and a threshold of 1, it becomes 3 and the first box goes. It
    // stays raised for the rest of the scan.
    void make_room()
    {
        if (boxes_.count() + 1 >= crowded_boxes && threshold_ < 1) raise_threshold(1);
        while (boxes_.count() + 1 >= max_boxes) {
            const int smallest = std::ranges::min(boxes_, {}, &stt_box::nb_pixels).nb_pixels;
            raise_threshold(std::max(threshold_ + 1, smallest));
        }
    }

    void raise_threshold(int threshold)
    {
        threshold_ = threshold;
        for (int32_t node = boxes_.head(); node != no_item;) {
            const int32_t box = std::exchange(node, boxes_.next(node));
            if (boxes_[box].nb_pixels <= threshold) boxes_.erase(box);
        }
    }

    [[noreturn]] void give_up()
    {
        boxes_.release_storage();
        if (runs_) runs_->release_storage();
        throw Failure{};
    }

    logger_holder* log_;
    const component_params& params_;
    Colour colour_;
    const ComponentSource& source_;
    BoxList& boxes_;
    RunList own_runs_;  ///< For the box filter, when the caller wants no runs.
    RunList* runs_;
    int threshold_;
    Span inner_{INT_MIN, INT_MAX};
};

/// The columns that a zone covers, row after row.
class ZoneRows {
public:
    ZoneRows(const zn_zone& zone, const SideList& sides) : sides_(sides), next_side_(zone.first_row_side) {}

    // Must be called for consecutive rows from the zone's first one. Only sides at exactly `y` are
    // taken, so a side whose row was passed over would hold up all that follow it. In a rectangle
    // the top side switches its columns on, and the bottom side lies one row past the last.
    RowRuns intervals(int y)
    {
        for (; next_side_ != no_item && sides_[next_side_].view2.pos == y;
             next_side_ = sides_[next_side_].next_row) {
            const Segment& side = sides_[next_side_].view2;
            cover_.toggle(checked_size(side.start, max_coordinate), checked_size(side.end, max_coordinate));
        }
        return cover_.spans();
    }

private:
    const SideList& sides_;
    int32_t next_side_;
    ColumnCover cover_;
};

/// Reads the runs of a row inside its intervals, with the mask laid over the page.
class ZoneScanner {
public:
    ZoneScanner(const ComponentSource& source, Colour colour, int width)
        : source_(source),
          colour_(colour),
          width_(width),
          bounds_(width + 2),
          merged_(source.mask.data ? bytes_for(width) : 0),
          mask_scanner_(source.mask.width)
    {}

    // The intervals share one buffer, each appending behind the last, and a run that crosses the
    // end of an interval is cut there. The result points into `bounds_`, so the next call
    // overwrites it.
    RowRuns scan(int y, RowRuns intervals)
    {
        const uint8_t* row = source_.mask.data ? merged_row(y) : source_.page.row(y);
        int count = 0;
        for (const Span interval : intervals) {
            require(interval.x1 <= width_);
            count += get_row_runs(colour_, row, interval.x0, interval.length(), bounds_.data() + count);
        }
        return {bounds_.data(), count};
    }

private:
    // Each mask pixel covers 4 x 4 page pixels: page row 9 reads mask row 2, and mask columns 3..5
    // blacken page columns 12..20. The last cell may reach past the page's width, hence the
    // clipping.
    const uint8_t* merged_row(int y)
    {
        std::copy_n(source_.page.row(y), merged_.size(), merged_.data());
        for (const Span cells :
             mask_scanner_.scan(source_.mask.row(y / mask_reduction), 0, source_.mask.width)) {
            paint_span(merged_.data(), cells.x0 * mask_reduction, std::min(cells.x1 * mask_reduction, width_),
                       Colour::black);
        }
        return merged_.data();
    }

    const ComponentSource& source_;
    Colour colour_;
    int width_;
    Buffer<uint32_t> bounds_;
    Buffer<uint8_t> merged_;
    RunScanner mask_scanner_;
};

/// Counting the runs first costs less than growing their list, and halves its peak memory.
int reserve_runs(logger_holder* log, Colour colour, ConstBitmap page, Rect window, RunList& runs)
{
    if (window.x0 < 0 || window.y0 < 0) return status_failed;
    const auto count = static_cast<int32_t>(count_runs(colour, page, window));
    if (reporting_out_of_memory(log, code_no_list_item, [&] { runs.expect_more(count); }) == 0) return 0;
    return report_failure(log, code_joining_failed);
}

int place_of(const run& r)
{
    return r.y * (max_coordinate + 1) + r.x0;
}

/// Relinks the runs of every box in the order of their nodes, in one walk through the list. Returns the boxes
/// whose runs are then still not sorted by row and column.
std::vector<stt_box*> relink_runs_by_node(BoxList& boxes, RunList& runs)
{
    struct Owner {
        stt_box* box;
        RunChain chain{};
        bool sorted = true;
    };
    std::vector<Owner> owners;
    std::vector<int32_t> owner_of(runs.slots(), no_item);
    for (stt_box& box : boxes) {
        for (int32_t node = box.first_run; node != no_item; node = runs[node].next) {
            owner_of[node] = static_cast<int32_t>(owners.size());
        }
        owners.push_back({&box});
    }

    for (int32_t node = 0; node < runs.slots(); ++node) {
        if (owner_of[node] == no_item) continue;
        Owner& owner = owners[owner_of[node]];
        // Tested before the append, while `last` still names the previous run. A chain of nodes 7,
        // 2, 5 becomes 2, 5, 7, and the box is reported if, say, node 5 lies higher on the page
        // than node 2.
        owner.sorted &=
            owner.chain.last == no_item || place_of(runs[owner.chain.last]) <= place_of(runs[node]);
        runs[node].next = no_item;
        owner.chain.append(runs, node);
    }
    for (const Owner& owner : owners) owner.box->first_run = owner.chain.first;

    std::vector<stt_box*> unsorted;
    for (const Owner& owner : owners) {
        if (!owner.sorted) unsorted.push_back(owner.box);
    }
    return unsorted;
}

void sort_runs_of(stt_box& box, RunList& runs)
{
    // The nodes are all collected before a link changes, so running out of memory here leaves the
    // chain whole.
    std::vector<int32_t> order;
    for (int32_t node = box.first_run; node != no_item; node = runs[node].next) order.push_back(node);
    std::ranges::sort(order, compare_triples_ascending,
                      [&](int32_t node) { return std::tuple(runs[node].y, runs[node].x0, node); });

    RunChain sorted;
    for (const int32_t node : order) {
        runs[node].next = no_item;
        sorted.append(runs, node);
    }
    box.first_run = sorted.first;
}

}  // namespace

int scan_components(logger_holder* log, const component_params& params, Colour colour, bool drop_border,
                    const ComponentSource& source, const zn_zone& zone, const SideList& sides, BoxList& boxes,
                    RunList* runs)
{
    return guarded([&] {
        require(!source.mask.data || params.limits.mask_step == mask_reduction);
        const Rect extent = zone.box2.rect();
        require(extent.x1 <= max_coordinate && extent.y1 <= max_coordinate);
        if (extent.empty()) return;

        ZoneRows rows(zone, sides);
        ZoneScanner scanner(source, colour, extent.x1);
        BoxMaker maker(log, params, colour, source, boxes, runs);
        // The last argument is the most runs that can stand apart in one row: 5 columns hold 3.
        Labeller labeller(log, maker, (extent.x1 + 1) / 2);
        for (int y = extent.y0; y < extent.y1; ++y) {
            const RowRuns intervals = rows.intervals(y);
            if (drop_border && !intervals.empty()) {
                const bool border_row = y == extent.y0 || y == extent.y1 - 1;
                // No run lies strictly inside {0, 0}, so the first and last rows are border over
                // their full width. In the other rows only the outermost ends count. This must be
                // set before `add_row`, during which `BoxMaker::add` reads it.
                maker.set_inner(border_row ? Span{0, 0}
                                           : Span{intervals[0].x0, intervals[intervals.size() - 1].x1});
            }
            require_ok(labeller.add_row(y, scanner.scan(y, intervals)));
        }
        require_ok(labeller.finish());
    });
}

int extract_components(logger_holder* log, const component_params& params, Colour colour, bool drop_border,
                       ConstBitmap page, Rect window, BoxList& boxes, RunList* runs)
{
    if (std::max({window.x0, window.x1, window.y0, window.y1}) > max_coordinate) {
        return report_failure(log, code_components_failed);
    }

    if (window.x0 > window.x1) std::swap(window.x0, window.x1);
    zn_zone zone;
    zone.box2 = Box16::of(window);
    SideList sides;
    const int status = reporting_out_of_memory(log, code_no_list_item, [&] {
        const Box16& box = zone.box2;
        // The bottom side is added first, because the top side needs its index for `next_row`.
        zone.last_row_side = sides.add({.view1{}, .view2{box.x0, box.x1, box.y1}});
        zone.first_row_side =
            sides.add({.view1{}, .view2{box.x0, box.x1, box.y0}, .next_row = zone.last_row_side});
        zone.side_count = sides.count();
    });
    if (status < 0) return status;

    // The source holds only the page. Without grey the box filter drops nothing, so `dforeback`
    // has no effect on this path.
    if ((runs && reserve_runs(log, colour, page, window, *runs) < 0) ||
        scan_components(log, params, colour, drop_border, {page}, zone, sides, boxes, runs) < 0) {
        return report_failure(log, code_components_failed);
    }
    return 0;
}

int sort_component_runs(logger_holder* log, BoxList& boxes, RunList& runs)
{
    return reporting_out_of_memory(log, code_no_work_vector, [&] {
        // Extraction into an empty list numbers the runs in the very order that is wanted.
        for (stt_box* box : relink_runs_by_node(boxes, runs)) sort_runs_of(*box, runs);
    });
}

void paint_run_list(Colour colour, Bitmap page, int32_t first_run, const RunList& runs)
{
    paint_runs(page, chain<&run::next>(runs, first_run), colour);
}

}  // namespace talmir
