/*
 * Computes by plain loops what the fast methods are checked against, and draws the pages for those
 * checks. Fields of integers go in and out, so sums and differences need no care about byte
 * overflow until `grey_of` turns them back into bytes. The page makers take their randomness from
 * the caller's generator, so one more or one fewer draw changes the pages that follow.
 */
#include "tests/engine/binarise/naive.h"

#include <cmath>
#include <numbers>

#include "engine/core/grey/smooth3x3.h"

namespace talmir::test {

Field Field::of(ConstGrey grey)
{
    return field_from(grey.height, grey.width, [&](int x, int y) { return grey.row(y)[x]; });
}

Summary summary(const Field& field, Rect window)
{
    // A window wholly outside leaves the summary at its start values: `least` INT32_MAX and the
    // rest 0.
    window = intersected(window, field.bounds());
    Summary s;
    for (int y = window.y0; y < window.y1; ++y) {
        for (int x = window.x0; x < window.x1; ++x) {
            const int value = field(x, y);
            s = {std::min(s.least, value), std::max(s.greatest, value), s.sum + value, s.cells + 1,
                 s.nonzero + (value != 0)};
        }
    }
    return s;
}

int naive_otsu_level(const Field& field)
{
    int64_t counts[256] = {}, pixels = 0, sum = 0;
    for (const int value : field.values) ++counts[value], ++pixels, sum += value;
    // An empty class gets mean 0, which does no harm because its weight in the variance is 0 as
    // well.
    const auto mean = [](int64_t sum, int64_t count) { return count ? double(sum) / double(count) : 0.0; };
    const double page_mean = mean(sum, pixels);
    int64_t dark = 0, dark_sum = 0;
    int best_level = 0;
    double best = 0;
    for (int level = 0; level < 256; ++level) {
        dark += counts[level], dark_sum += int64_t{level} * counts[level];
        const double below = mean(dark_sum, dark) - page_mean;
        const double above = mean(sum - dark_sum, pixels - dark) - page_mean;
        const double variance = double(dark) * (below * below) + double(pixels - dark) * (above * above);
        // On a tie the lowest level stays. With just the values 10 and 200, levels 10 to 199 split
        // the page alike and the answer is 10. A page of one value has no variance and gives 0.
        if (variance > best) best = variance, best_level = level;
    }
    return best_level;
}

Field empty_grid(const Field& page)
{
    return {(page.height + 3) / 4, (page.width + 3) / 4};
}

Field maximum(const Field& a, const Field& b)
{
    return each(a, [&](int x, int y) { return std::max(a(x, y), b(x, y)); });
}

Field with_minima_spread(Field grid)
{
    if (std::ranges::none_of(grid.values, [](int value) { return value % 255; })) return grid;
    const Field given = grid;
    // Empty cells become 255 so that they cannot win a minimum; `given` still tells which ones
    // they were.
    std::ranges::replace(grid.values, 0, 255);
    const int cells = grid.height * grid.width;
    // The first sweep looks left and up, the second, in reverse order, right and down. Each uses
    // cells it has just filled, so values travel far: a row 9 0 0 7 becomes 9 9 9 7 and then 9 7 7
    // 7.
    for (int i = 0; i < 2 * cells; ++i) {
        const int back = i >= cells, at = back ? 2 * cells - 1 - i : i, x = at % grid.width,
                  y = at / grid.width;
        if (!given(x, y)) {
            grid(x, y) = summary(grid, {x - 1 + back, x + 1 + back, y - 1 + back, y + 1 + back}).least;
        }
    }
    return grid;
}

BitPlane bitmap_of(const Field& black)
{
    BitPlane bitmap = BitPlane::filled(black.height, black.width, 0);
    for (int y = 0; y < black.height; ++y) {
        for (int x = 0; x < black.width; ++x) set_pixel(bitmap, x, y, black(x, y));
    }
    return bitmap;
}

GreyPlane grey_of(const Field& field)
{
    GreyPlane grey(field.height, field.width);
    // One flat copy needs rows without padding, and values outside 0 to 255 would wrap.
    std::ranges::copy(field.values, grey.data);
    return grey;
}

GreyPlane random_scan(Random& random, int height, int width)
{
    const int paper = random.between(0, 255), contrast = random.between(10, 255);
    GreyPlane page = GreyPlane::filled(height, width, paper);
    const Rect printed = random.chance(50) ? page.bounds() : random_rect(random, page.bounds());
    for (int patches = random.between(0, 30); patches > 0; --patches) {
        Rect patch = random_rect(random, printed);
        if (random.chance(40)) patch.x1 = std::min(patch.x1, patch.x0 + 3);
        if (!patch.empty()) {
            fill_rows(page.part(patch), std::clamp(paper + random.between(-contrast, contrast), 0, 255));
        }
    }
    if (random.chance(50)) smooth3x3(1, page, page);
    const int grain = std::array{0, 2, 6, 15, 40, 255}[random.between(0, 5)];
    for (size_t i = 0; i < page.size_bytes(); ++i) {
        page.data[i] = std::clamp(page.data[i] + random.between(-grain, grain), 0, 255);
    }
    return page;
}

GreyPlane halftone_scan(Random& random, int height, int width, Rect area, double period)
{
    // The shift of 0.7 matters at period 2, where the sine would otherwise be 0 at every whole
    // pixel and the screen would vanish.
    const auto wave = [&](int i) { return std::sin(2 * std::numbers::pi * i / period + 0.7); };
    return grey_of(field_from(height, width, [&](int x, int y) {
        // Dots range over 128 +/- 116, so with 8 levels of grain the values stay within 4 to 252
        // and need no clamping.
        const int tone = area.contains(x, y) ? 128 + int(58 * (wave(x) + wave(y))) : x % 50 == 49 ? 20 : 235;
        return tone + random.between(-8, 8);
    }));
}

}  // namespace talmir::test
