// A page's components, kept as runs, and what can be cut out of other images with them.
#pragma once

#include "engine/core/components/boxes.h"

namespace talmir {

/// One component. It lasts as long as the `Regions` that it came from.
struct Region {
    const stt_box& box;
    const RunList& all_runs;

    auto runs() const { return runs_of(box, all_runs); }
};

/// The components of a page, numbered by their slots in the box list. That is the order in which they
/// closed, unless the page was so crowded that the extraction gave up its smallest ones.
class Regions {
public:
    /// Throws when memory runs out.
    Regions(Colour colour, ConstBitmap page);

    int count() const { return static_cast<int>(slots_.size()); }
    /// Throws `Failure` when `number` names no region.
    Region at(uint32_t number) const;

private:
    BoxList boxes_;
    RunList runs_;
    std::vector<int32_t> slots_;
};

/// Lists every component of the page with its runs. Returns 0, or -1 when memory runs out.
int mcrop_build(logger_holder* log, Colour colour, ConstBitmap page, BoxList& boxes, RunList& runs);

/// Erases a box from its list.
inline int mcrop_erase_zone(int32_t index, BoxList& boxes)
{
    return boxes.erase(index);
}

/// An image whose pixel size is known only at run time. Its width is in pixels.
template <class Byte>
struct AnyPixels {
    View<Byte, 8> view;
    int pixel_size;

    Byte* at(int x, int y) const { return view.row(y) + ptrdiff_t{x} * pixel_size; }
};

// The functions below throw `Failure`, before they write, when the region does not fit an image.

/// Clears all of `dst`, and copies the bits under the region to its top left corner.
void mcrop_zone_to_bitmap(Region region, ConstBitmap src, Bitmap dst);
/// Sets in `dst` the bits that `src` has under the region, where they are.
void mcrop_mask_in_place(Region region, ConstBitmap src, Bitmap dst);

/// Copies the pixels under the region to the top left corner of `dst`; its other pixels stay.
void mcrop_zone_to_image(Region region, AnyPixels<const uint8_t> src, AnyPixels<uint8_t> dst);
/// Copies them to the same place in `dst`.
void mcrop_copy_in_place(Region region, AnyPixels<const uint8_t> src, AnyPixels<uint8_t> dst);

struct GreyStats {
    uint64_t count = 0, sum = 0, sum_of_squares = 0;
};

/// Of the values other than 0 under the region.
GreyStats mcrop_grey_stats(Region region, ConstGrey page);

}  // namespace talmir
