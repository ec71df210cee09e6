// Whole runs: a handle's settings applied to a page. All but `bi_gradl_alt` throw when they fail.
#pragma once

#include "engine/binarise/handle.h"
#include "engine/binarise/source/page_zone.h"

namespace talmir {

/// Binarises a grey page that is already in memory, by the handle's method. `bitmap` has the size of
/// `grey`; every byte of its rows is written, the padding white.
void binarise_grey(bi_handle& handle, ConstGrey grey, Bitmap bitmap);

/// What a host says about the page of one run, not yet checked.
struct PageRequest {
    void* image;
    int32_t kind;
    int32_t width;
    Rect zone;
    int32_t resolution = default_resolution;
};

// These acquire the zone, binarise it into rows of whole 32-bit words and apply the colour dropout.
void bi_threshold_run(bi_handle& handle, const PageRequest& page, uint8_t* bitmap);
void bi_edge_block_run(const bi_handle& handle, const PageRequest& page, uint8_t* bitmap);
/// By the handle's method.
void bi_gradl_run(bi_handle& handle, const PageRequest& page, uint8_t* bitmap);

/// The settings of the calls that take no handle. Mode 1 adds smoothing, any other but 0 undithering too.
bi_handle one_shot_handle(int32_t mode, bi_line_reader reader);

void set_brightness(bi_handle& handle, uint8_t brightness);
void set_contrast(bi_handle& handle, uint8_t contrast);

/// `bi_gradl` at half the brightness; 0 or -1.
int32_t bi_gradl_alt(int32_t mode, bi_line_reader reader, const PageRequest& page, uint8_t* bitmap);

}  // namespace talmir
