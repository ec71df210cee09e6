// The lower edges of the rectangles are kept in order of columns, row and age. A span then takes a whole
// band of rows in one step, unless another rectangle with its columns ends inside the band.
#include "engine/segment/zones/rectangles.h"

namespace talmir {

RectangleCutter::RectangleCutter(std::vector<Rect>& rectangles) : rectangles_(rectangles)
{
    for (const Rect& r : rectangles) edges_.insert({r.x0, r.x1, r.y1, edges_.size()});
}

void RectangleCutter::divide_zone_into_rects(xzone& zone)
{
    for_each_band(normalize_zone_sides(zone), [&](int y0, int y1, RowRuns spans) {
        for (const Span span : spans) cover(span, y0, y1);
    });
}

void RectangleCutter::cover(Span span, int y0, int y1)
{
    const auto first_edge_from = [&](int y) {
        const auto edge = edges_.lower_bound({span.x0, span.x1, y, 0});
        return edge != edges_.end() && Span{edge->x0, edge->x1} == span ? edge : edges_.end();
    };

    for (int y = y0; y < y1;) {
        const auto rival = first_edge_from(y + 1);
        const int reached = rival == edges_.end() ? y1 : std::min(rival->y, y1);

        size_t index = rectangles_.size();
        if (const auto above = first_edge_from(y); above != edges_.end() && above->y == y) {
            index = edges_.extract(above).value().rectangle;
            rectangles_[index].y1 = reached;
        } else {
            rectangles_.push_back({span.x0, span.x1, y, reached});
        }
        edges_.insert({span.x0, span.x1, reached, index});
        y = reached;
    }
}

}  // namespace talmir
