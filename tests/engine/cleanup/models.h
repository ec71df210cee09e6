// Pixel-by-pixel building blocks for the models that the clean-ups are compared with.
#pragma once

#include "talmir.h"
#include "tests/support/pictures.h"

/// The four arguments by which most exports take a page.
#define PAGE_ARGUMENTS(page) (page).data, (page).height, (page).width, (page).stride

namespace talmir::test {

struct Pixel {
    int x, y;
};

/// A component test for the despeckle callbacks: erases what has fewer than 4 pixels.
inline int32_t erase_tiny(void*, uint32_t, uint32_t, uint32_t pixels)
{
    return pixels < 4;
}

/// Removes lines of 9 pixels or more through a handle. With `in_zone`, only in a zone that starts inside a
/// byte and ends before the last column, where the page has room for one.
inline int remove_lines(Bitmap page, int32_t (*run)(lrm_handle*), bool in_zone = false)
{
    lrm_handle* handle = lrm_init_mem(PAGE_ARGUMENTS(page));
    if (in_zone && page.width > 3 && page.height > 1) {
        lrm_set_zone(handle, page.width / 3, page.width - 1, page.height / 4, page.height);
    }
    lrm_set_horz_min_length(handle, 9);
    lrm_set_vert_min_length(handle, 9);
    const int status = run(handle);
    lrm_exit(handle);
    return status;
}

/// A copy of `page`, padding included, whose pixels are `is_black(x, y)`.
template <class IsBlack>
BitPlane redrawn(ConstBitmap page, IsBlack is_black)
{
    BitPlane result = BitPlane::copy_of(page);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) set_pixel(result, x, y, is_black(x, y));
    }
    return result;
}

inline BitPlane inverted(ConstBitmap page)
{
    return redrawn(page, [&](int x, int y) { return !black_at(page, x, y); });
}

inline BitPlane both(ConstBitmap a, ConstBitmap b)
{
    return redrawn(a, [&](int x, int y) { return black_at(a, x, y) && black_at(b, x, y); });
}

inline BitPlane either(ConstBitmap a, ConstBitmap b)
{
    return redrawn(a, [&](int x, int y) { return black_at(a, x, y) || black_at(b, x, y); });
}

inline BitPlane without(ConstBitmap a, ConstBitmap b)
{
    return both(a, inverted(b));
}

inline BitPlane grown(ConstBitmap page, int margin)
{
    BitPlane result = BitPlane::copy_of(page);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (black_at(page, x, y)) {
                paint_rect(result, intersected(Rect{x, x + 1, y, y + 1}.grown(margin), page.bounds()));
            }
        }
    }
    return result;
}

struct Blob {
    Rect box;
    std::vector<Pixel> pixels;
};

/// The black components, by flood fill.
inline std::vector<Blob> blobs_of(ConstBitmap page)
{
    const BitPlane left = BitPlane::copy_of(page);
    std::vector<Blob> blobs;
    const auto take = [&](Blob& blob, int x, int y) {
        if (!black_at(left, x, y)) return;
        set_pixel(left, x, y, false);
        blob.box = united(blob.box, {x, x + 1, y, y + 1});
        blob.pixels.push_back({x, y});
    };
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            Blob blob{{x, x, y, y}, {}};
            take(blob, x, y);
            for (size_t i = 0; i < blob.pixels.size(); ++i) {
                for (int k = 0; k < 9; ++k) {
                    take(blob, blob.pixels[i].x + k % 3 - 1, blob.pixels[i].y + k / 3 - 1);
                }
            }
            if (!blob.pixels.empty()) blobs.push_back(blob);
        }
    }
    return blobs;
}

template <class Rejects>
BitPlane without_blobs(ConstBitmap page, Rejects rejects)
{
    BitPlane result = BitPlane::copy_of(page);
    for (const Blob& blob : blobs_of(page)) {
        if (!rejects(blob)) continue;
        for (const Pixel p : blob.pixels) set_pixel(result, p.x, p.y, false);
    }
    return result;
}

inline BitPlane without_speckles(ConstBitmap page, size_t max_pixels)
{
    return without_blobs(page, [=](const Blob& blob) { return blob.pixels.size() <= max_pixels; });
}

/// Shapes in odd rounds and noise in even ones, of an awkward size.
inline BitPlane random_page(Random& random, int round)
{
    const int height = random.between(1, 40), width = random.between(1, 200);
    return round % 2 ? random_shapes(random, height, width)
                     : random_bitmap(random, height, width, random.between(5, 70));
}

inline testing::AssertionResult same_bytes(ConstBitmap actual, ConstBitmap expected)
{
    return same_pixels(with_padding(actual), with_padding(expected));
}

}  // namespace talmir::test
