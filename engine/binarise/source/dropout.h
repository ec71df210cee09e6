// Colour dropout: the host judges each black pixel by its colour on the page.
#pragma once

#include "engine/binarise/source/page_zone.h"

namespace talmir {

/// Reads the colour page once more, and whitens the black pixels for which `callback` returns 1.
void bi_apply_dropout(bi_dropout_callback callback, void* context, const PageZone& page, Bitmap bitmap);

}  // namespace talmir
