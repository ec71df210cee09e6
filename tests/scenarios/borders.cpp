// Scenarios of borders, regions and polygons.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

// Copies one region out of the bitmap it was found in, or out of a separate image with 1 to 5
// bytes a pixel. The room for it comes from the region's rectangle through trial.roughly, so it
// need not fit exactly.
void copy_region(Trial& trial, const mcrop_handle* handle, int index, const Image& bits)
{
    const auto [x0, x1, y0, y1, pixels] = trial.ask(mcrop_rect, handle, index);
    const Size box{trial.roughly(y1 - y0), trial.roughly(x1 - x0)};
    if (trial.chance(50)) {
        const Image dst = trial.blank(box, 1, Rows::loose);
        // The source goes in as height, stride, width, but the destination as height, width,
        // stride. All are plain numbers, so a swap would compile.
        trial.call(mcrop_bmp, handle, index, bits.data, bits.height, bits.stride, bits.width, dst.data,
                   dst.height, dst.width, dst.stride);
    } else {
        const int bytes = trial.between(1, 5);
        const Image src =
            trial.page({trial.roughly(bits.height), trial.roughly(bits.width)}, 8 * bytes, Rows::loose);
        const Image dst = trial.blank(box, 8 * bytes, Rows::loose);
        trial.call(mcrop_img, handle, bytes, index, src.data, src.height, src.width, src.stride, dst.data,
                   dst.height, dst.width, dst.stride);
    }
}

}  // namespace

void crop_borders(Trial& trial)
{
    const int type = trial.between(0, 4);
    // Bits per pixel for each type: 2 and 3 both have 24, and 4 has 32. Type 0 is a bitmap and
    // goes to cropbmp instead.
    const Image page = trial.page(trial.size(), std::array{1, 8, 24, 24, 32}[type], Rows::loose);
    if (type == 0) {
        trial.call(cropbmp, trial.chance(30), page.data, page.height, page.width, page.stride,
                   trial.buffer(int64_t{page.height} * page.stride));
        return;
    }
    // Zeroed, since they are noted even if the call fails without setting them. Only y0 is signed,
    // as its pointer type must match the parameter.
    uint32_t x0 = 0, x1 = 0, y1 = 0;
    int32_t y0 = 0;
    trial.call(cropimg, page.data, type, page.height, page.width, page.stride, trial.setting(0, 256),
               trial.setting(0, 256), trial.setting(0, 100), &x0, &x1, &y0, &y1);
    trial.note(x0, x1, y0, y1);
}

void replace_surround(Trial& trial)
{
    const Image grey = trial.page(trial.size(), 8, Rows::loose);
    uint8_t* level = trial.buffer(1);
    trial.call(cropgrey_get, level, grey.data, grey.height, grey.width, grey.stride);
    // Replaces the level that the call before has just found, so the order of the two matters.
    trial.call(cropgrey_replace, *level, trial.byte(), grey.data, grey.height, grey.width, grey.stride);

    const Image rgb = trial.page(trial.size(), 24, Rows::loose);
    uint8_t* colour = trial.buffer(3);
    // The colour functions count the stride in pixels: 30 bytes a row become 10.
    trial.call(cropcolor_get, colour, rgb.data, rgb.height, rgb.width, rgb.stride / 3);
    trial.call(cropcolor_replace, colour, trial.buffer(3), rgb.data, rgb.height, rgb.width, rgb.stride / 3);
}

void cut_out_regions(Trial& trial)
{
    const bool white = trial.chance(30);
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    // Filling changes the page itself, so it has to come before mcrop_set looks for regions.
    if (trial.chance(50)) trial.call(mcrop_fill, white, page.data, page.height, page.width, page.stride);
    mcrop_handle* handle = trial.call(mcrop_set, white, page.data, page.height, page.width, page.stride);
    const int count = trial.call(mcrop_nbr, handle);
    for (int i = 0; i < count; ++i) trial.ask(mcrop_rect, handle, i);
    if (count > 0 || trial.misbehaves()) {
        // The index passes through trial.roughly and may name no region. The copy needs the
        // handle, so it comes before mcrop_upset.
        copy_region(trial, handle, trial.roughly(trial.between(0, count - 1)), page);
    }
    trial.note(mcrop_upset(handle));
}

void trace_polygons(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    polyg_handle* handle =
        trial.call(polyg_set, trial.chance(30), page.data, page.height, page.width, page.stride);
    const int count = trial.call(polyg_nbr, handle);
    for (int i = 0; i < count; ++i) {
        const int zone = trial.roughly(i);
        // The last value that polyg_zone reports serves as the number of sides. Varying it stops
        // the walk early or takes it past the last side.
        const int sides = trial.roughly(trial.ask(polyg_zone, handle, zone).back());
        for (int side = 0; side < sides; ++side) {
            // Side 0 asks for the first side and the later ones for the next, so the handle keeps
            // the position between calls.
            trial.ask(side ? polyg_get_next : polyg_get_first, handle, zone);
        }
    }
    trial.note(polyg_upset(handle));
}

}  // namespace talmir::test
