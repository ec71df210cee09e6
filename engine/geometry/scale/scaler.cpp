// A separable scaler that streams. Each source row that the filter needs is turned into rows of bytes (one
// plane, or three for colour) and scaled horizontally into a ring of four rows; each destination row is
// filtered out of that ring and turned back. Both passes truncate to bytes. Threads take stripes of the
// destination as they come, and the few source rows at a seam are simply scaled twice.
#include "engine/geometry/scale/scaler.h"

#include <atomic>

#include "engine/core/boundary.h"
#include "engine/core/raster/plane.h"
#include "engine/core/stripes.h"
#include "engine/geometry/planes/conversions.h"
#include "engine/geometry/planes/ycbcr.h"
#include "engine/geometry/scale/passes.h"

namespace talmir {
namespace {

/// Enough for the others to make up for a worker that starts late or is held up.
constexpr int stripes_per_worker = 16;

/// What all workers share of the scaling of one plane.
struct PlanePlan {
    PlanePlan(Filter filter, const AxisMap& columns, const AxisMap& rows)
        : filter(filter), columns(columns), rows(rows), horizontal(filter, columns)
    {}

    Filter filter;
    AxisMap columns, rows;
    HorizontalPass horizontal;
};

/// One plane on its way through one worker.
class PlaneStream {
public:
    explicit PlaneStream(const PlanePlan& plan)
        : plan_(plan), workspace_(plan.columns), rows_(ring_size + 1, plan.columns.target())
    {}

    uint8_t* source_row() { return workspace_.source_row(); }

    /// Takes in `source_row()` as row `y` of the source.
    void push(int y) { plan_.horizontal.run(workspace_, rows_[y % ring_size]); }

    /// The destination row at `position`, whose taps were the last rows pushed: in `out`, or where it
    /// already lies.
    const uint8_t* pull(Position position, std::span<uint8_t> out)
    {
        Taps taps;
        for (int k = 0; k < 4; ++k) taps[k] = rows_[tap_row(plan_.rows, position, k) % ring_size].data();
        return vertical_pass(plan_.filter, plan_.rows, position, taps, out);
    }

    const uint8_t* pull(Position position) { return pull(position, rows_[ring_size]); }

private:
    static constexpr int ring_size = 4;

    const PlanePlan& plan_;
    HorizontalPass::Workspace workspace_;
    WorkRows rows_;  ///< The ring, and a row for the result.
};

using Streams = std::span<PlaneStream>;

// For each kind of pixel: how a row, given as an image of its own, enters the planes and leaves them.

void read_row(ConstGrey row, Streams planes)
{
    std::copy_n(row.data, row.width, planes[0].source_row());
}

void write_row(Streams planes, Position position, Grey row)
{
    const uint8_t* pulled = planes[0].pull(position, {row.data, static_cast<size_t>(row.width)});
    if (pulled != row.data) std::copy_n(pulled, row.width, row.data);
}

void read_row(ConstBitmap row, Streams planes)
{
    bitonal_to_grey(row, {planes[0].source_row(), 1, row.width, row.width});
}

void write_row(Streams planes, Position position, Bitmap row)
{
    grey_to_bitonal({planes[0].pull(position), 1, row.width, row.width}, row);
}

void read_row(ConstRgb row, Streams planes)
{
    rgb_to_ycbcr_row(row.data, row.width,
                     {planes[0].source_row(), planes[1].source_row(), planes[2].source_row()});
}

void write_row(Streams planes, Position position, Rgb row)
{
    ycbcr_to_rgb_row(Green::from_luma,
                     {planes[0].pull(position), planes[1].pull(position), planes[2].pull(position)},
                     row.width, row.data);
}

/// Makes rows y0 .. y1 - 1 of `dst`. `reach` covers the taps of every plane.
template <int Bits>
void scale_stripe(View<const uint8_t, Bits> src, View<uint8_t, Bits> dst, int y0, int y1, TapRange reach,
                  Streams planes)
{
    const AxisMap rows(src.height, dst.height);
    int unread = 0;
    for (int y = y0; y < y1; ++y) {
        const Position position = rows[y];
        unread = std::max(unread, tap_row(rows, position, reach.first));
        for (; unread <= tap_row(rows, position, reach.last); ++unread) {
            read_row(src.rows(unread, unread + 1), planes);
            for (PlaneStream& plane : planes) plane.push(unread);
        }
        write_row(planes, position, dst.rows(y, y + 1));
    }
}

/// `filters` has the filter of each plane.
template <int Bits>
void scale(std::initializer_list<Filter> filters, View<const uint8_t, Bits> src, View<uint8_t, Bits> dst,
           int threads)
{
    require(threads >= 1);
    if (dst.empty()) return;
    require(!src.empty());

    // A page that is scaled onto itself would lose rows that are still to be read.
    Plane<Bits> spared;
    if (buffers_overlap(src, dst)) {
        spared = Plane<Bits>(src.height, src.width);
        copy_rows(src, spared.view());
        src = spared.read_only();
    }

    std::vector<PlanePlan> plans;
    plans.reserve(filters.size());
    for (const Filter filter : filters) {
        plans.emplace_back(filter, AxisMap(src.width, dst.width), AxisMap(src.height, dst.height));
    }

    // Every worker has its memory before the first one writes.
    const int workers = std::min({threads, dst.height, max_threads});
    std::vector<std::vector<PlaneStream>> streams;
    for (int i = 0; i < workers; ++i) streams.emplace_back(plans.begin(), plans.end());

    const TapRange reach = taps_of(std::max(filters));
    const int stripes = workers == 1 ? 1 : workers * stripes_per_worker;
    const auto edge = [&](int64_t i) { return static_cast<int>(dst.height * i / stripes); };
    std::atomic<int> next = 0;
    run_stripes(workers, [&](int worker) {
        for (int i = next++; i < stripes; i = next++) {
            scale_stripe(src, dst, edge(i), edge(i + 1), reach, streams[worker]);
        }
    });
}

}  // namespace

void scale_grey(Filter filter, ConstGrey src, Grey dst, int threads)
{
    scale({filter}, src, dst, threads);
}

void scale_bitonal(Filter filter, ConstBitmap src, Bitmap dst, int threads)
{
    scale({filter}, src, dst, threads);
}

void scale_rgb(Filter luma, Filter chroma, ConstRgb src, Rgb dst, int threads)
{
    scale({luma, chroma, chroma}, src, dst, threads);
}

}  // namespace talmir
