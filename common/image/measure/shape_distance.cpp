// A shape is dilated on a canvas that holds both images. What it would grow beyond that could never come
// back to cover anything sooner, so the canvas need not grow with it.
#include "common/image/measure/shape_distance.h"

#include <climits>

#include "common/image/basic_image.h"
#include "common/image/ops/compare.h"
#include "common/image/ops/morphology.h"
#include "common/image/ops/paste.h"

namespace common {
namespace {

using talmir::Rect;

// Caps the search for each pixel, so that one differing pixel adds at most 100 to the score.
constexpr int max_scored_distance = 10;

// Returns a separate image, so the dilations leave `shape` as it was. A shape 10 wide and 4 high
// with another 6 wide and 8 high gives a canvas of 10 by 8. The paste only adds black, so the
// canvas has to start white.
BasicImage canvas_with(const Image& shape, const Image& other)
{
    const Rect both = united(shape.bounds(), other.bounds());
    BasicImage canvas(format_of(shape).sized(both.height(), both.width()));
    or_paste_image(canvas, shape, {});
    return canvas;
}

int steps_to_cover(const Image& shape, const Image& covered, int max_steps)
{
    BasicImage grown = canvas_with(shape, covered);
    int steps = 0;
    // Coverage is tested before each dilation, so a shape that covers the other already gives 0. A
    // result of `max_steps` can mean either that the last step covered it or that the search gave
    // up.
    for (; steps < max_steps && count_uncovered_bits(covered, grown) > 0; ++steps) {
        // A white shape never grows, so the answer is known without dilating up to the limit. The
        // test comes after the one for coverage, so two white images still give 0. Dilation
        // removes no black, so testing once is enough.
        if (steps == 0 && count_black_pixels(grown) == 0) return max_steps;
        dilate_bitonal_3x3(grown);
    }
    return steps;
}

int uncovered_after_one_step(const Image& shape, const Image& covered)
{
    BasicImage grown = canvas_with(shape, covered);
    dilate_bitonal_3x3(grown);
    return count_uncovered_bits(covered, grown);
}

bool has_black_on_rim(const Image& image, Rect r)
{
    // The four sides share their corners, and at distance 0 they are all the same single pixel.
    // The square may reach past the image, so each side is cut to the bounds before its pixels are
    // read.
    const Rect sides[] = {{r.x0, r.x1, r.y0, r.y0 + 1},
                          {r.x0, r.x1, r.y1 - 1, r.y1},
                          {r.x0, r.x0 + 1, r.y0, r.y1},
                          {r.x1 - 1, r.x1, r.y0, r.y1}};
    return std::ranges::any_of(sides, [&](Rect side) {
        return any_position(intersected(side, image.bounds()),
                            [&](int x, int y) { return image.get_pixel(x, y) == 1; });
    });
}

}  // namespace

int dilation_distance(const Image& a, const Image& b, int max_steps)
{
    throw_unless(both_are(ImageType::bitonal, a, b), "dilation_distance: the images must be bitonal");
    return cross_dilation_distance(a, a, b, b, max_steps);
}

int cross_dilation_distance(const Image& a, const Image& a_ref, const Image& b, const Image& b_ref,
                            int max_steps)
{
    throw_unless(both_are(ImageType::bitonal, a, b) && both_are(ImageType::bitonal, a_ref, b_ref),
                 "cross_dilation_distance: the images must be bitonal");
    // The slower direction decides. A small shape inside a large one is covered at once, but it
    // may need many steps to cover the large one.
    return std::max(steps_to_cover(b_ref, a, max_steps), steps_to_cover(a_ref, b, max_steps));
}

bool within_dilation_distance(const Image& a, const Image& b, int n)
{
    throw_unless(both_are(ImageType::bitonal, a, b), "within_dilation_distance: the images must be bitonal");
    // One step more than n tells a distance of n from a search that gave up: for n = 3 the limit
    // is 4, so 3 passes and 4 does not. The clamp treats a negative n as 0 and keeps the addition
    // from overflowing.
    const int too_far = std::clamp(n, 0, INT_MAX - 1) + 1;
    return dilation_distance(a, b, too_far) < too_far;
}

int grown_mismatch_count(const Image& a, const Image& b, const Image* a_ref, const Image* b_ref)
{
    const Image& a_shape = a_ref ? *a_ref : a;
    const Image& b_shape = b_ref ? *b_ref : b;
    // Tested after the null references are replaced, so that a reference that was passed in has
    // its type checked too.
    throw_unless(both_are(ImageType::bitonal, a, b) && both_are(ImageType::bitonal, a_shape, b_shape),
                 "grown_mismatch_count: the images must be bitonal");
    return uncovered_after_one_step(a_shape, b) + uncovered_after_one_step(b_shape, a);
}

int distance_to_black(const Image& image, int x, int y, int max)
{
    const Rect pixel{x, x + 1, y, y + 1};
    // Each turn reads only the rim, since the smaller squares have already been found free of
    // black. From (5, 5), black at (7, 6) is met at distance 2.
    for (int distance = 0;; ++distance) {
        const Rect square = pixel.grown(distance);
        if (has_black_on_rim(image, square)) return distance;
        // Once the square holds the whole image, each larger rim lies outside it, so the search
        // can end before `max`.
        if (distance >= max || square.contains(image.bounds())) return max;
    }
}

double mismatch_distance_score(const Image& a, const Image& b)
{
    // Only the area of `a` is compared. Black in `b` beyond that area can still be the nearest,
    // because the search covers all of the image it is given.
    throw_unless(b.bounds().contains(a.bounds()),
                 "mismatch_distance_score: b must be at least as large as a");
    double score = 0;
    for_each_position(a.bounds(), [&](int x, int y) {
        const uint32_t value = a.get_pixel(x, y);
        if (value == b.get_pixel(x, y)) return;
        // The search runs in the image that lacks black at this pixel. Black three steps away adds
        // 9.
        const int distance = distance_to_black(value == 1 ? b : a, x, y, max_scored_distance);
        score += distance * distance;
    });
    return score;
}

bool grid_has_neighbour_2(const std::vector<std::vector<int>>& grid, int row, int column)
{
    return any_position(Rect{column, column + 1, row, row + 1}.grown(1), [&](int x, int y) {
        // The order of the tests matters: `y` must be valid before `grid[y]` is read. Each row is
        // measured by itself, so rows may differ in length.
        const bool inside = y >= 0 && y < std::ssize(grid) && x >= 0 && x < std::ssize(grid[y]);
        return inside && (x != column || y != row) && grid[y][x] == 2;
    });
}

}  // namespace common
