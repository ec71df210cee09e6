// The handle of the pattern search, and the runs that fill it.
#pragma once

#include "engine/segment/pattern/clusters.h"
#include "engine/segment/pattern/search.h"

struct patm_handle {
    talmir::ConstBitmap image;
    talmir::Rect zone;
    talmir::ConstBitmap pattern{};
    /// When set, it serves as the dilated pattern and `pattern` as the thinned one.
    talmir::ConstBitmap prepared_pattern{};

    int forward_dilate = 1, backward_dilate = 1;
    int forward_thin = 1, backward_thin = 1;
    int forward_match = 0, backward_match = 0;
    int tile_rows = 0, tile_width = 0;
    bool kerning = false;
    int max = 2;

    /// Only after a run that succeeded.
    std::optional<std::vector<talmir::patm_match>> matches{};
    /// The lowest score of a weighted run, and the middle column and row of the positions that have it.
    uint32_t weight_a = 0, weight_b = 0, weight_c = 0;
};

namespace talmir {

/// A backward tolerance of this many percent switches that test off.
inline constexpr int full_tolerance = 100;

/// Fails unless the rows are whole 32-bit words that hold the width. The pointer may be null.
ConstBitmap checked_words(const uint32_t* words, int height, int width, int bytes_per_line);

/// Fails when the pattern is higher or wider than the page.
void set_pattern(patm_handle& handle, ConstBitmap pattern);

/// Takes a pattern that the caller has thinned, and the same dilated. The latter is edited: the padding of
/// its last words becomes black, and with kerning its first and last column too.
void patm_set_prepared_pattern(patm_handle& handle, ConstBitmap thinned, Bitmap dilated);

PreparedZone patm_prepare_image(const patm_handle& handle);
PreparedPattern patm_prepare_pattern(const patm_handle& handle);

// Both runs replace the handle's results, and leave none when they fail.
void find_pattern(patm_handle& handle);
void patm_do_weighted(patm_handle& handle);

}  // namespace talmir
