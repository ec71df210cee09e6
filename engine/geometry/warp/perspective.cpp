// The homography that takes the unit square to the outline has a closed form. A destination pixel at (u, v)
// of that square lies at x / w, y / w in the source, where x, y and w are each linear in u and v. Their
// terms in u and in v grow by repeated addition, and the rounding of those sums is part of the result. The
// terms in u are the same for all rows, so they are summed once.
#include "engine/geometry/warp/perspective.h"

#include "engine/core/boundary.h"
#include "engine/geometry/planes/conversions.h"
#include "engine/geometry/warp/projected_row.h"

namespace talmir {
namespace {

/// What u and what v are multiplied by.
struct Homography {
    Homogeneous along_u, along_v;
};

Area cross(Corner a, Corner b)
{
    return Area{a.x} * b.y - Area{a.y} * b.x;
}

Homography homography_onto(const Quadrilateral& outline)
{
    const auto [p0, p1, p2, p3] = outline;
    const auto towards = [origin = p0](Corner p, double w) {
        return Homogeneous{p.x - origin.x + w * p.x, p.y - origin.y + w * p.y, w};
    };
    const Corner excess{p0.x - p1.x + p2.x - p3.x, p0.y - p1.y + p2.y - p3.y};
    if (excess == Corner{0, 0}) return {towards(p1, 0), towards(p3, 0)};

    const Corner right{p1.x - p2.x, p1.y - p2.y}, bottom{p3.x - p2.x, p3.y - p2.y};
    const Area divisor = cross(right, bottom), g = cross(excess, bottom), h = cross(right, excess);
    // These are w at the four corners, times the divisor: w must not reach 0 between them.
    const auto [least, most] = std::minmax({divisor, divisor + g, divisor + h, divisor + g + h});
    require(least > 0 || most < 0);
    return {towards(p1, static_cast<double>(g) / static_cast<double>(divisor)),
            towards(p3, static_cast<double>(h) / static_cast<double>(divisor))};
}

/// Takes `term` one of `steps` equal steps from 0 towards `whole`.
void advance(Homogeneous& term, const Homogeneous& whole, int steps)
{
    term.x += whole.x / steps;
    term.y += whole.y / steps;
    term.w += whole.w / steps;
}

ColumnTerms column_terms(const Homogeneous& along_u, int width)
{
    const size_t count = width + ColumnTerms::spare;
    ColumnTerms terms{width, Buffer<double>(count), Buffer<double>(count), Buffer<double>(count)};
    Homogeneous term{};
    for (size_t i = 0; i < count; ++i, advance(term, along_u, width)) {
        terms.x[i] = term.x, terms.y[i] = term.y, terms.w[i] = term.w;
    }
    return terms;
}

}  // namespace

void correct_perspective(Rgb src, const Quadrilateral& outline, Rgb dst)
{
    const Homography homography = homography_onto(outline);
    if (dst.empty()) return rgb_to_ycbcr_inplace(src);
    require(!src.empty());

    const ColumnTerms columns = column_terms(homography.along_u, dst.width);
    const Homogeneous origin{static_cast<double>(outline[0].x), static_cast<double>(outline[0].y), 1};
    rgb_to_ycbcr_inplace(src);
    Homogeneous row{};
    for (int y = 0; y < dst.height; ++y, advance(row, homography.along_v, dst.height)) {
        sample_projected_row(src, columns, row, origin, dst.row(y));
    }
}

}  // namespace talmir
