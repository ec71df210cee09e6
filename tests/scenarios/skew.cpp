// Scenarios of skew, deskew and rotation by right angles.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

/// Every row is read, even one of no pixels.
constexpr int most_rows_read = 65536;

// A skew as the fraction angle / denominator, the pair of arguments that the deskewing exports
// take side by side.
struct Slope {
    int angle, denominator;
};

// A well-behaved trial keeps the denominator at 512 and the angle within 2, 32 or 96 either way,
// so that 96 / 512 = 0.1875 is the steepest slope. A misbehaving one draws both parts by
// themselves, from bounds that take in zero and negative denominators.
Slope any_slope(Trial& trial)
{
    if (trial.misbehaves()) return {trial.setting<int32_t>(-200, 200), trial.setting<int32_t>(-2, 1000)};
    const int steepest = trial.pick({2, 32, 96});
    return {trial.between(-steepest, steepest), 512};
}

/// `least`, or a little more.
Size room_for(Trial& trial, std::array<int32_t, 2> least)
{
    // Capping the extent at INT_MAX - spare before adding keeps the sum from overflowing: INT_MAX
    // with a spare of 37 stays INT_MAX.
    const int spare = trial.pick({0, 0, 1, 37});
    const auto widen = [&](int extent) { return trial.roughly(std::min(extent, INT_MAX - spare) + spare); };
    return {widen(least[0]), widen(least[1])};
}

void check_progress(uint32_t done, uint32_t total)
{
    insist(done <= total, "progress stays within its total");
}

// Fits RowFeed::read to the callback type of sk_color_mem. The last argument is dropped because
// the feed copies by its own page's stride.
int32_t read_row(void* feed, int32_t next, uint8_t* row, int32_t)
{
    return RowFeed::read(feed, next, row);
}

}  // namespace

void measure_skew(Trial& trial)
{
    if (trial.chance(50)) {
        const Image page = trial.page(trial.size(), 1, Rows::loose_words);
        trial.ask(skbitmap_mem, page.data, page.height, page.width, page.stride);
    } else {
        // Type 1 goes with 8 bits per pixel, types 2 and 3 with 24.
        const int type = trial.between(1, 3);
        RowFeed feed{trial, trial.page(trial.size(), type == 1 ? 8 : 24, Rows::packed)};
        // A page of no width may have INT_MAX rows, so the height is capped to bound the number of
        // callbacks. It must not exceed the page's own, or RowFeed::read ends the process.
        trial.ask(sk_color_mem, read_row, &feed, type, std::min(feed.page.height, most_rows_read),
                  feed.page.width);
    }
}

void deskew_bitonal(Trial& trial)
{
    const Slope slope = any_slope(trial);
    const Image src = trial.page(trial.size(), 1, Rows::loose_words);
    // The answers come back in parameter order, height then width, which is also the order of
    // Size.
    const Size room = room_for(trial, trial.ask(skrotbmp_dim, slope.angle, 0, src.height, src.width));
    const Image dst = trial.blank(room, 1, Rows::loose_words);
    trial.call(trial.pick({skrotbmp_mem, skrotbmp_b_mem}), slope.angle, slope.denominator, src.data,
               src.height, src.width, src.stride, dst.data, dst.height, dst.width, dst.stride,
               check_progress);
}

void deskew_colour(Trial& trial)
{
    const Slope slope = any_slope(trial);
    const int bytes = trial.between(1, 4);
    const Size size = trial.size();
    const Size room =
        room_for(trial, trial.ask(skrotdim, slope.angle, slope.denominator, size.height, size.width));
    // One buffer is both source and destination, so it is drawn at the size of the room and not at
    // that of the source.
    uint8_t* buffer = trial.page(room, 8 * bytes, Rows::packed).data;
    if (trial.chance(50)) {
        trial.call(skrotimg_mem, slope.angle, slope.denominator, bytes, buffer, size.height, size.width,
                   room.height, room.width, check_progress);
    } else {
        trial.call(skrotimg_bg_mem, slope.angle, slope.denominator, bytes, buffer, size.height, size.width,
                   trial.buffer(bytes), room.height, room.width, check_progress);
    }
}

void turn_bitonal(Trial& trial)
{
    const int mode = trial.between(1, 3);
    const Image src = trial.page(trial.size(), 1, Rows::loose_words);
    // A quarter turn makes a row of each of the 8 * stride bits of a source row, and pads each new
    // row to 32 bits. For 33 rows of 4 bytes that is 64 * 4 = 256 bytes: 32 turned rows of 8
    // bytes.
    const int64_t rows = mode == 2 ? src.height : (int64_t{src.height} + 31) / 32 * 32;
    // The size is altered before the allocation, so that the buffer still has the size that is
    // passed on.
    const int size = trial.roughly(static_cast<int>(rows * src.stride));
    uint8_t* dst = trial.buffer(size);
    if (trial.chance(50)) {
        trial.ask(qim_rotate_bitmap, trial.roughly(mode), src.data, src.height, src.width, src.stride, dst,
                  size);
    } else {
        // Indexed by the mode, which is left exact here to stay inside the array. These exports
        // take the width before the height, unlike qim_rotate_bitmap.
        const std::array turns{qim_rotate_270, qim_rotate_180, qim_rotate_090};
        trial.ask(turns[mode - 1], src.data, src.width, src.height, src.stride, dst, size);
    }
}

void turn_colour(Trial& trial)
{
    const int bytes = trial.between(1, 6);
    const Image src = trial.page(trial.size(), 8 * bytes, Rows::packed);
    // The source's size serves quarter turns too: packed rows take height * width * bytes either
    // way round.
    const Image dst = trial.blank(src.size(), 8 * bytes, Rows::packed);
    trial.ask(qim_rotate_color, trial.roughly(trial.between(1, 3)), bytes, src.data, src.height, src.width,
              dst.data);
}

}  // namespace talmir::test
