// Positions are taken run by run. The cluster that takes a run's first position touches the next one too, so
// it keeps the run up to the column where an older cluster comes within reach.
#include "engine/segment/pattern/clusters.h"

#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

class Clusters {
public:
    Clusters(size_t max, WhenFull when_full) : max_(max), when_full_(when_full) {}

    bool stopped() const { return when_full_ == WhenFull::stop && all_.size() >= max_; }
    std::vector<patm_match> take() { return std::move(all_); }

    void start_row(int y)
    {
        std::erase_if(within_reach_, [&](size_t i) { return all_[i].y_bottom + 1 < y; });
    }

    /// Places some of the first positions of the run, and returns the column after them.
    int place(int y, Span run)
    {
        for (const size_t i : within_reach_) {
            patm_match& cluster = all_[i];
            if (run.x0 < cluster.x_left - 1) {
                run.x1 = std::min(run.x1, cluster.x_left - 1);
            } else if (run.x0 <= cluster.x_right + 1) {
                cluster = {std::min(cluster.x_left, run.x0), std::max(cluster.x_right, run.x1 - 1),
                           cluster.y_top, y};
                return run.x1;
            }
        }
        if (all_.size() >= max_) return run.x1;
        within_reach_.push_back(all_.size());
        all_.push_back({run.x0, run.x0, y, y});
        return run.x0 + 1;
    }

private:
    size_t max_;
    WhenFull when_full_;
    std::vector<patm_match> all_;
    std::vector<size_t> within_reach_;  ///< Those that the current row can touch, oldest first.
};

}  // namespace

std::vector<patm_match> cluster_positions(ConstBitmap positions, size_t max, WhenFull when_full)
{
    Clusters clusters(max, when_full);
    RunScanner scanner(positions.width);
    for (int y = 0; y < positions.height && !clusters.stopped(); ++y) {
        clusters.start_row(y);
        for (Span run : scanner.scan(positions.row(y), 0, positions.width)) {
            while (run.length() > 0 && !clusters.stopped()) run.x0 = clusters.place(y, run);
        }
    }
    return clusters.take();
}

}  // namespace talmir
