// Wherever two neighbouring rows of a component differ there is a horizontal piece of its boundary. Each
// end of a piece meets a vertical edge, and the vertical edges of one column do not overlap, so from the top
// down the ends in a column pair off: the first with the second, the third with the fourth. Following the
// pairs gives closed loops. A loop whose highest piece has the component below it is an outline; the others
// are holes.
#include "engine/cleanup/regions/polygons.h"

#include "engine/cleanup/regions/regions.h"
#include "engine/core/components/extraction.h"

namespace talmir {
namespace {

class OutlineTracer {
public:
    OutlineTracer(int width, Polygons& polygons) : polygons_(polygons), waiting_(width + 1, no_item) {}

    /// The runs must be sorted by row and column.
    void component_polygon(Region component)
    {
        contour_segments(component);
        link_contour_segments();
    }

private:
    /// Ends 2i and 2i + 1 are the left and the right end of piece i.
    struct End {
        int16_t x, y;
        int32_t partner;  ///< The end at the other end of its vertical edge.
    };

    enum class Piece : uint8_t { top, bottom, taken };

    void contour_segments(Region component)
    {
        ends_.clear();
        pieces_.clear();
        above_.clear();
        below_.clear();
        int y = component.box.y0;
        for (const run& r : component.runs()) {
            if (r.y != y) add_pieces(y++);
            below_.push_back(r.x0);
            below_.push_back(r.x1);
        }
        add_pieces(y);
        add_pieces(y + 1);
    }

    /// Merges the run bounds of the rows above and below `y`, whose pairs are the pieces, and moves down.
    void add_pieces(int y)
    {
        const size_t pairs = (above_.size() + below_.size()) / 2;
        above_.push_back(INT_MAX);
        below_.push_back(INT_MAX);
        size_t a = 0, b = 0;
        const auto next_bound = [&] { return above_[a] < below_[b] ? above_[a++] : below_[b++]; };
        for (size_t pair = 0; pair < pairs; ++pair) {
            const int x0 = next_bound();
            const bool inside_below = (b + (below_[b] == x0)) % 2 != 0;
            const int x1 = next_bound();
            if (x0 == x1) continue;
            pieces_.push_back(inside_below ? Piece::top : Piece::bottom);
            add_end(x0, y);
            add_end(x1, y);
        }
        below_.pop_back();
        std::swap(above_, below_);
        below_.clear();
    }

    void add_end(int x, int y)
    {
        const auto end = static_cast<int32_t>(ends_.size());
        const int32_t partner = waiting_[x];
        ends_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), partner});
        if (partner != no_item) ends_[partner].partner = end;
        waiting_[x] = partner == no_item ? end : no_item;
    }

    void link_contour_segments()
    {
        for (int32_t piece = 0; piece < std::ssize(pieces_); ++piece) {
            if (pieces_[piece] == Piece::top) add_outline(piece);
            if (pieces_[piece] == Piece::bottom) walk_loop(piece, [](iside) {});
        }
    }

    void add_outline(int32_t first_piece)
    {
        const End& start = ends_[2 * first_piece];
        izone zone{{start.x, start.x, start.y, start.y}, static_cast<int32_t>(polygons_.sides.size())};
        walk_loop(first_piece, [&](iside side) {
            zone.box = {std::min(zone.box.x0, side.x_to), std::max(zone.box.x1, side.x_to), zone.box.y0,
                        std::max(zone.box.y1, side.y)};
            ++zone.side_count;
            polygons_.sides.push_back(side);
        });
        polygons_.zones.push_back(zone);
    }

    template <class Visit>
    void walk_loop(int32_t first_piece, Visit visit)
    {
        const int32_t start = 2 * first_piece + 1;
        int32_t from = start;
        do {
            const End& to = ends_[from ^ 1];
            pieces_[from / 2] = Piece::taken;
            visit(iside{ends_[from].x, to.x, to.y});
            from = to.partner;
        } while (from != start);
    }

    Polygons& polygons_;
    std::vector<int32_t> waiting_;  ///< For each column, the end that has no partner yet.
    std::vector<int> above_, below_;
    std::vector<End> ends_;
    std::vector<Piece> pieces_;
};

}  // namespace

int polyg_build(logger_holder* log, Colour colour, ConstBitmap page, Polygons& polygons)
{
    BoxList boxes;
    RunList runs;
    if (mcrop_build(log, colour, page, boxes, runs) < 0 || sort_component_runs(log, boxes, runs) < 0) {
        return status_failed;
    }
    return reporting_out_of_memory(log, code_no_list_item, [&] {
        OutlineTracer tracer(page.width, polygons);
        for (const stt_box& box : boxes) tracer.component_polygon({box, runs});
    });
}

}  // namespace talmir
