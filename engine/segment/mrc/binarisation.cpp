/*
 * Prepares a page for the choice of the mask: a packed grey copy is made, smoothed on request, and
 * then binarised with the settings of the handle. The line reader at the end serves the
 * binariser's row-wise interface.
 */
#include "engine/segment/mrc/binarisation.h"

#include "engine/binarise/handle.h"
#include "engine/core/grey/luma.h"

namespace talmir {

GreyPlane grey_copy(ConstGrey page, int strength)
{
    GreyPlane grey(page.height, page.width);
    if (strength) {
        smooth3x3_grey(strength, page, grey);
    } else {
        copy_rows(page, grey);
    }
    return grey;
}

GreyPlane grey_copy(ConstRgb page, int strength)
{
    GreyPlane grey(page.height, page.width);
    for (int y = 0; y < page.height; ++y) {
        luma_row(Luma::fixed_point, ChannelOrder::rgb, page.row(y), page.width, grey.row(y));
    }
    // Smooths the grey values in place, after the colours are gone, so one plane is enough.
    if (strength) smooth3x3_grey(strength, grey, grey);
    return grey;
}

BitPlane binarised(const mrc_handle& handle, ConstGrey grey)
{
    constexpr int second_contrast_margin = 8;
    const std::unique_ptr<bi_handle, decltype(&bi_upset)> binariser(bi_setup(mrc_next_strip), bi_upset);
    require(binariser != nullptr);
    bi_set_method(binariser.get(), handle.binarize_method);
    bi_set_delta1(binariser.get(), handle.contrast);
    // The second contrast lies 8 below the first but not below 0: 40 gives 32, and 5 gives 0.
    bi_set_delta2(binariser.get(), std::max(handle.contrast - second_contrast_margin, 0));
    bi_set_brightness(binariser.get(), handle.brightness);
    bi_set_fill_mean(binariser.get(), 1);

    BitPlane one_bit = BitPlane::filled(grey.height, grey.width, 0);
    // No stride is passed, which is why the grey page must be packed.
    require_ok(bi_grey_gradl_do(binariser.get(), grey.data, grey.height, grey.width, one_bit.data));
    return one_bit;
}

int32_t mrc_next_strip(void* reader, int32_t next, uint8_t* line)
{
    auto& page = *static_cast<mrc_strip_reader*>(reader);
    // A `next` of 0 rewinds, so the same reader can go over the page again.
    if (!next) page.next_row = 0;
    if (page.next_row >= page.rows) return status_failed;
    const size_t row_bytes = size_t{page.width} * page.pixel_size;
    std::copy_n(page.data + row_bytes * page.next_row++, row_bytes, line);
    return status_ok;
}

}  // namespace talmir
