// Despeckles only where a page is speckled: where colour changes are frequent along rows and columns alike.
// Everything here throws when memory runs out.
#pragma once

#include "common/image/basic_image.h"

namespace talmir {

/// The neighbourhood in which changes are counted, centred on a pixel.
struct ChangeWindow {
    int width = 65, height = 65;
};

/// The mask of the speckled regions of a bitonal page, judged at every eighth pixel of every eighth row.
/// A window is speckled with more than `level` / 150 changes a pixel in each direction. The counts are exact
/// only when the window reaches a multiple of 8 from its centre.
common::BasicImage selective_despeckle(const common::Image& page, int level, ChangeWindow window = {});
common::BasicImage despeckle_selective_buffer(ConstBitmap page, int level, ChangeWindow window = {});

// Two slower masks that judge every pixel, at a tenth of a change a pixel. Like the one above, the first
// leaves the changes in the page's first row and column out of its counts; the second does not.
common::BasicImage selective_despeckle_incremental(const common::Image& page, ChangeWindow window = {});
common::BasicImage selective_despeckle_pixelwise(const common::Image& page, ChangeWindow window = {});

bool changes_exceed_tenth(int64_t area, int64_t h_changes, int64_t v_changes);

/// Cuts the page along the mask, and erases the components inside that have at most `max_pixels` there. The
/// page is unchanged after a failure.
void despeckle_selective_mem(Bitmap page, uint16_t resolution, uint32_t max_pixels, int level);

}  // namespace talmir
