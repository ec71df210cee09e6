/*
 * Whole pages are split into a mask, a foreground and a background through the C interface, and
 * the outcome is checked from the caller's side. Layers owns the output buffers of a run and
 * offers both ways of calling: into its own memory, or into memory that the library allocates and
 * the helper copies back and frees. Most tests run the segmentation twice by different routes and
 * expect equal layers. The others check settings, callbacks, refused arguments, failing
 * allocations and the strip reader, which keeps its position between calls.
 */
#include <thread>

#include "engine/core/raster/bitmap_ops.h"
#include "engine/segment/mrc/binarisation.h"
#include "engine/segment/mrc/mask/morphology.h"
#include "tests/support/page_generator.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

/// The buffers of one run. They start out grey, which no test expects as a result.
template <int N>
struct Layers {
    // The colour layers are smaller than the mask by the divisor, but at least one pixel each way,
    // so tiny masks still give valid layers. A mask of 2 by 70 with divisor 3 gets layers of 1 by
    // 23.
    Layers(int height, int width, int divisor = 3)
        : mask(BitPlane::filled(height, width, 0x77)),
          foreground(Plane<8 * N>::filled(std::max(height / divisor, 1), std::max(width / divisor, 1), 0x77)),
          background(copy(foreground))
    {}

    // The method is const although the run writes the layers: the object keeps its buffers and
    // only their pixels change. The raw status is returned so that callers can also test refusals.
    int segment(const mrc_handle& handle, ConstPixels<N> page, Bitmap one_bit = {}, int threads = 1) const
    {
        return mrc_do_segment_with_threads(&handle, N, page.data, one_bit.data, page.height, page.width,
                                           one_bit.stride, mask.data, mask.height, mask.width, mask.stride,
                                           foreground.data, foreground.height, foreground.width,
                                           background.data, background.height, background.width, threads);
    }

    /// The same by way of buffers that the library allocates.
    int segment_mem(const mrc_handle& handle, ConstPixels<N> page) const
    {
        // The pointers start out non-null on purpose. After a failure they must have been reset to
        // null, and a stale value would show.
        uint8_t* made[] = {mask.data, mask.data, mask.data};
        const int status =
            mrc_do_segment_mem(&handle, N, page.data, nullptr, page.height, page.width, 0, &made[0],
                               mask.height, mask.width, mask.stride, &made[1], foreground.height,
                               foreground.width, &made[2], background.height, background.width);
        // A failure that leaves a pointer behind becomes INT_MIN, which matches neither 0 nor -1,
        // so the tests that compare the status report it.
        if (status < 0) return made[0] || made[1] || made[2] ? INT_MIN : status;
        // Whole buffers are copied, padding included, so the library must lay them out just as the
        // planes here do. They can be freed straight afterwards.
        std::copy_n(made[0], mask.size_bytes(), mask.data);
        std::copy_n(made[1], foreground.size_bytes(), foreground.data);
        std::copy_n(made[2], background.size_bytes(), background.data);
        for (uint8_t* layer : made) mrc_free_image(nullptr, layer);
        return status;
    }

    void expect_same(const Layers& other) const
    {
        EXPECT_TRUE(same_pixels(with_padding(mask), with_padding(other.mask)));
        EXPECT_TRUE(same_pixels(foreground, other.foreground));
        EXPECT_TRUE(same_pixels(background, other.background));
    }

    BitPlane mask;
    // The foreground must stay declared before the background, because members are initialised in
    // this order and the constructor copies the first to make the second.
    Plane<8 * N> foreground, background;
};

TEST(MrcHandle, StartsWithTheDefaultsThatTheGettersReadBack)
{
    mrc_handle* handle = mrc_setup();
    ASSERT_NE(handle, nullptr);
    const auto small = [&](auto getter) {
        // A start value that is no default exposes a getter that reports success without writing.
        uint8_t value = 0xEE;
        EXPECT_EQ(getter(handle, &value), 0);
        return int{value};
    };
    const auto large = [&](auto getter) {
        uint16_t value = 0xEEEE;
        EXPECT_EQ(getter(handle, &value), 0);
        return int{value};
    };
    const std::pair<int, int> read_and_default[] = {
        {small(mrc_get_binarize_method), 0},
        {small(mrc_get_smooth), 6},
        {small(mrc_get_brightness), 0},
        {small(mrc_get_contrast), 40},
        {large(mrc_get_max_height), 128},
        {large(mrc_get_max_thickness), 16},
        {small(mrc_get_min_pixels), 4},
        {small(mrc_get_min_contrast), 32},
        {large(mrc_get_factor_photo), 1000},
        {large(mrc_get_factor_foreground), 1000},
        {large(mrc_get_factor_background), 1000},
        {large(mrc_get_factor_mask), 128},
        {large(mrc_get_fill_foreground_local), 1},
        {large(mrc_get_foreground_smoothing), 0},
    };
    // The index in the message is the place of the getter in the table above, as the values alone
    // do not tell which one failed.
    for (size_t i = 0; i < std::size(read_and_default); ++i) {
        EXPECT_EQ(read_and_default[i].first, read_and_default[i].second) << "getter " << i;
    }
    EXPECT_EQ(handle->inverted_text, 1);
    EXPECT_EQ(handle->mask_callback, nullptr);
    EXPECT_EQ(handle->logger, nullptr);

    const auto callback = [](void*, const uint8_t*, uint32_t, uint32_t, uint32_t) { return 0; };
    int context = 0;
    // The callback and its context are set together, and a null callback is accepted as the way to
    // switch it off again.
    EXPECT_EQ(mrc_set_fnct_callback_mask(handle, callback, &context), 0);
    EXPECT_EQ(handle->callback_context, &context);
    EXPECT_EQ(mrc_set_fnct_callback_mask(handle, nullptr, nullptr), 0);
    EXPECT_EQ(handle->mask_callback, nullptr);
    EXPECT_EQ(mrc_set_foreground_smoothing(handle, 3), 0);
    EXPECT_EQ(large(mrc_get_foreground_smoothing), 3);
    EXPECT_EQ(mrc_set_foreground_smoothing(nullptr, 3), -1);
    mrc_upset(handle);
}

TEST(MrcHandle, KeepsItsSettingsAndRefusesTwoValues)
{
    mrc_handle* handle = mrc_setup_mem();
    uint8_t method = 9;
    uint16_t fill = 9;
    // The setter takes 255 but answers -1 to a plain 1, and after both calls the getter reads 1.
    // The fill setting likewise answers -1 to 2 and still reads 0.
    EXPECT_EQ(mrc_set_binarize_method(handle, 255), 0);
    EXPECT_EQ(mrc_set_binarize_method(handle, 1), -1);
    EXPECT_EQ(mrc_set_fill_foreground_local(handle, 0), 0);
    EXPECT_EQ(mrc_set_fill_foreground_local(handle, 2), -1);
    EXPECT_EQ(mrc_get_binarize_method(handle, &method), 0);
    EXPECT_EQ(mrc_get_fill_foreground_local(handle, &fill), 0);
    EXPECT_EQ(method, 1);
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(mrc_set_smooth(nullptr, 1), -1);
    EXPECT_EQ(mrc_get_smooth(nullptr, &method), -1);
    EXPECT_EQ(mrc_set_fnct_callback_mask(nullptr, nullptr, nullptr), -1);
    mrc_upset(handle);
    // Releasing a null handle must do nothing, so cleanup code can call it without a check.
    mrc_upset(nullptr);
}

TEST(MrcSegment, SeparatesDarkAndLightTextFromItsGroundAndFromAFaintMark)
{
    // Against the ground of 220, dark differs by 200 and faint by 20, which is below the default
    // minimum contrast of 32. The panel is 70 by 54 pixels, far thicker than the default limit of
    // 16, and light is a hole in it with a contrast of 180.
    const Rect dark{30, 34, 20, 50}, faint{60, 64, 20, 50}, panel{100, 170, 18, 72}, light{130, 134, 30, 60};
    const GreyPlane page = GreyPlane::filled(90, 190, 220);
    const BitPlane one_bit = BitPlane::filled(90, 190, 0), text = copy(one_bit);
    // The panel has to come before light, which is painted on top of it in both the grey page and
    // the binarisation.
    for (const auto& [rect, level] : {std::pair{dark, 20}, {faint, 200}, {panel, 60}, {light, 240}}) {
        fill_rows(page.part(rect), level);
        paint_rect(one_bit, rect, rect == light ? Colour::white : Colour::black);
    }
    paint_rect(text, dark);
    paint_rect(text, light);
    set_pixel(one_bit, 80, 80, true);

    mrc_handle handle;
    // Without smoothing the grey levels stay exact, so the layers can be compared with the painted
    // values.
    handle.smooth = 0;
    for (const uint16_t fill_local : {0, 1}) {
        handle.fill_foreground_local = fill_local;
        // Divisor 1 gives layers of the page's size, so page coordinates can be used to read them.
        const Layers<1> layers(90, 190, 1);
        ASSERT_EQ(layers.segment(handle, page, one_bit), 0);
        EXPECT_TRUE(same_pixels(layers.mask, text));
        // The lone pixel set above is gone from the caller's own binarisation: the run changes
        // that buffer, and whoever needs it afterwards must pass a copy.
        EXPECT_FALSE(black_at(one_bit, 80, 80));
        EXPECT_EQ(layers.foreground.row(40)[32], 20);
        EXPECT_EQ(layers.foreground.row(40)[132], 240);
        // Under the text the background takes the level around it, 220 for dark and 60 for light
        // inside the panel. The faint mark was not taken as text, so it stays in the background
        // with its own 200.
        EXPECT_EQ(layers.background.row(40)[32], 220);
        EXPECT_EQ(layers.background.row(40)[132], 60);
        EXPECT_EQ(layers.background.row(40)[62], 200);
    }
}

TEST(MrcSegment, WithoutTheTextTestTheMaskIsTheBinarisationAndTheCallbackSeesIt)
{
    const GreyPlane page = draw_grey_page({.height = 120, .width = 300}), smoothed(120, 300);
    smooth3x3(6, page, smoothed);
    bi_handle* binariser = bi_setup(nullptr);
    // The second values are three quarters of the first, cut to whole numbers: contrast 30 gives
    // 22, and brightness 101 gives 75. They must follow the handle's settings below, or the two
    // binarisations drift apart.
    bi_set_delta1(binariser, 30), bi_set_delta2(binariser, 22), bi_set_fill_mean(binariser, 1);
    bi_set_black1(binariser, 101), bi_set_black2(binariser, 75);
    // The mask is to be taller but narrower than the page. The page is still binarised at its own
    // size, and the finished bits are then rescaled.
    const BitPlane binarisation = BitPlane::filled(120, 300, 0), expected(200, 170);
    ASSERT_EQ(bi_grey_gradl_do(binariser, smoothed.data, 120, 300, binarisation.data), 0);
    bi_upset(binariser);
    rescale_bitonal_fixed(binarisation, expected);

    // A photo factor of 0 switches the text test off, so the binarisation reaches the mask
    // unfiltered.
    mrc_handle handle{.contrast = 30, .factor_photo = 0, .fill_foreground_local = 0};
    handle.brightness = 101;
    BitPlane seen;
    const auto keep = [](void* to, const uint8_t* mask, uint32_t height, uint32_t width, uint32_t stride) {
        *static_cast<BitPlane*>(to) = BitPlane::copy_of(checked_bitmap(mask, height, width, stride));
        // The run must still succeed, which shows that a negative answer from the callback does
        // not stop it.
        return -1;
    };
    mrc_set_fnct_callback_mask(&handle, keep, &seen);
    const Layers<1> layers(200, 170);
    // A thread count of 0 is accepted here, unlike in a run that enlarges the page.
    ASSERT_EQ(layers.segment(handle, page, {}, 0), 0);
    EXPECT_TRUE(same_pixels(seen, binarisation));
    EXPECT_TRUE(same_pixels(layers.mask, expected));

    // An exception must not cross the C interface, so the run turns it into -1.
    handle.mask_callback = [](void*, const uint8_t*, uint32_t, uint32_t, uint32_t) -> int32_t { throw 1; };
    EXPECT_EQ(layers.segment(handle, page), -1);
}

TEST(MrcSegment, ShowsTheCallbackTheMaskInTheRowsOfALongBinarisation)
{
    // The address and row length are kept besides the pixels, because the test is about which
    // buffer the callback is shown.
    struct Seen {
        const uint8_t* data = nullptr;
        uint32_t stride = 0;
        BitPlane pixels;
    };
    const auto keep = [](void* to, const uint8_t* mask, uint32_t height, uint32_t width, uint32_t stride) {
        auto& seen = *static_cast<Seen*>(to);
        seen = {mask, stride, BitPlane::copy_of_pixels(checked_bitmap(mask, height, width, stride))};
        return 0;
    };
    const GreyPlane page = draw_grey_page({.height = 60, .width = 150});
    const BitPlane tight = BitPlane::filled(60, 150, 0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 150; ++x) set_pixel(tight, x, y, page.row(y)[x] < 128);
    }
    mrc_handle handle;
    for (const bool in_place : {false, true}) {
        SCOPED_TRACE(in_place);
        Seen seen_tight, seen_long;
        mrc_set_fnct_callback_mask(&handle, keep, &seen_tight);
        const Layers<1> expected(60, 150);
        // The run gets a copy, since it may clear pixels in the binarisation and tight is needed
        // again for the long rows.
        ASSERT_EQ(expected.segment(handle, page, copy(tight)), 0);

        // Rows far longer than their words, with white padding as the header asks.
        BitPlane long_rows(60, 150, 400), own_mask(60, 150, 400);
        long_rows.fill(0);
        own_mask.fill(0x77);
        copy_rows(tight, long_rows);
        const Layers<1> layers(60, 150);
        mrc_set_fnct_callback_mask(&handle, keep, &seen_long);
        // The caller's mask has rows either as long as those of the binarisation or of the usual
        // length. In the first case the callback can be shown that mask directly, in the second it
        // needs rows of its own.
        const Bitmap mask = in_place ? own_mask.view() : layers.mask.view();
        ASSERT_EQ(mrc_do_segment(&handle, 1, page.data, long_rows.data, 60, 150, long_rows.stride, mask.data,
                                 mask.height, mask.width, mask.stride, layers.foreground.data, 20, 50,
                                 layers.background.data, 20, 50),
                  0);
        // The callback sees the row length of the binarisation in both cases, whatever the row
        // length of the mask.
        EXPECT_EQ(seen_long.stride, 400u);
        if (in_place) {
            EXPECT_EQ(seen_long.data, own_mask.data);
        }
        EXPECT_TRUE(same_pixels(seen_long.pixels, seen_tight.pixels));
        EXPECT_TRUE(same_pixels(mask, expected.mask));
        EXPECT_TRUE(same_pixels(layers.foreground, expected.foreground));
    }
}

TEST(MrcSegment, TakesTheRowsOfALongBinarisationOnlyToShowTheCallbackAnotherLayout)
{
    const GreyPlane page = draw_grey_page({.height = 60, .width = 150});
    // Rows of 65536 bytes make 60 of them weigh almost 4 million bytes, which stands out clearly
    // from the other buffers of such a small page.
    BitPlane long_rows(60, 150, 1 << 16);
    long_rows.fill(0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 150; ++x) set_pixel(long_rows, x, y, page.row(y)[x] < 128);
    }
    const int64_t rows_bytes = long_rows.size_bytes();
    const Layers<1> layers(60, 150);
    mrc_handle handle;
    BitPlane one_bit = copy(long_rows);
    const int64_t without_callback =
        peak_heap_of([&] { EXPECT_EQ(layers.segment(handle, page, one_bit), 0); });

    mrc_set_fnct_callback_mask(
        &handle, [](void*, const uint8_t*, uint32_t, uint32_t, uint32_t) { return 0; }, nullptr);
    const int64_t with_callback = peak_heap_of([&] { EXPECT_EQ(layers.segment(handle, page, one_bit), 0); });
    // Less than a quarter of the long rows' size proves that no copy of them was made. With a
    // callback the peak must hold at least one full set, as the mask of these layers has shorter
    // rows.
    EXPECT_LT(without_callback, rows_bytes / 4);
    EXPECT_GE(with_callback, rows_bytes);

    // When those rows are refused, the call fails and leaks nothing.
    for_each_refusal([&](Refusal& refusal) {
        const int status = refusal.during([&] { return layers.segment(handle, page, one_bit); });
        if (refusal.happened()) {
            EXPECT_EQ(status, -1);
        } else {
            EXPECT_EQ(status, 0);
        }
    });
}

TEST(MrcSegment, EnlargingIsARunOnTheLargerPageWithHigherSettings)
{
    const RgbPlane page = draw_rgb_page({.height = 100, .width = 200});
    const struct {
        int percent;
        uint8_t smooth;
        uint16_t factor_photo;
    } cases[] = {{200, 24, 2875}, {130, 7, 1875}, {110, 6, 1350}};
    for (const auto [percent, smooth, factor_photo] : cases) {
        // The page has 100 rows and 200 columns, so the percentage is also the new height and
        // twice that the new width.
        const RgbPlane large(percent, 2 * percent);
        bicubic_rgb_o(page.data, 100, 200, page.stride, large.data, large.height, large.width, large.stride);
        const Layers<3> layers(large.height, large.width), expected(large.height, large.width);
        // This run gets the enlarged page and the adjusted settings outright, while the next one
        // starts from the small page with the default handle and has to arrive at the same layers.
        ASSERT_EQ(expected.segment({.smooth = smooth, .factor_photo = factor_photo}, large), 0);
        // The binarisation passed here is solid black, yet the result must equal a run without
        // one, so enlarging does not use it. Three threads against one also shows that the thread
        // count leaves the result alone.
        ASSERT_EQ(layers.segment({}, page, BitPlane::filled(100, 200, 255), 3), 0);
        // Two empty masks would be equal too, so the comparison needs some text to mean anything.
        EXPECT_GT(count_black_bits(layers.mask), 0);
        layers.expect_same(expected);
        EXPECT_EQ(layers.segment({}, page, {}, 0), -1);
    }
}

TEST(MrcSegment, EverySmallSizeWorksAlikeInBothVariants)
{
    Random random(1);
    for (int round = 0; round < 300; ++round) {
        // Odd rounds stay within 6 columns and even rounds go up to 70, which takes the one-bit
        // rows past one and two 32-bit words.
        const int height = random.between(1, 6), width = random.between(1, round % 2 ? 6 : 70);
        const RgbPlane page = random_plane<24>(random, height, width, 3 * width);
        const mrc_handle handle{.binarize_method = random.chance(50),
                                .fill_foreground_local = random.chance(50)};
        const int mask_height = random.between(1, 2 * height), mask_width = random.between(1, 2 * width);
        // A mask may be twice the page each way, and halving it keeps the colour layers no larger
        // than the page, as larger ones are refused. For a page of 3 rows the mask has at most 6
        // and the layers 3.
        const Layers<3> given(mask_height, mask_width, 2), allocated(mask_height, mask_width, 2);
        ASSERT_EQ(given.segment(handle, page), 0);
        ASSERT_EQ(allocated.segment_mem(handle, page), 0);
        given.expect_same(allocated);
    }
}

TEST(MrcSegment, RefusesBadArgumentsBeforeItWrites)
{
    // The names are positions in the argument array of run, so their order must match the list of
    // defaults there.
    enum {
        type,
        height,
        width,
        stride,
        mask_height,
        mask_width,
        mask_stride,
        fg_height,
        fg_width,
        bg_height,
        bg_width
    };
    const mrc_handle handle;
    std::vector<uint8_t> page(1000), one_bit(1000), layers(3000);
    const auto run = [&](std::vector<std::pair<int, int>> changes) {
        // The mask stride of 12 is more than 40 pixels need. It leaves room for a width of 80, so
        // the doubled mask can be tried without changing the stride.
        int a[] = {1, 10, 40, 8, 10, 40, 12, 5, 20, 5, 20};
        for (const auto& [argument, value] : changes) a[argument] = value;
        // The layers are refilled before each call, so a single byte that differs from 7
        // afterwards proves a write. The three outputs start 1000 bytes apart.
        std::ranges::fill(layers, 7);
        return mrc_do_segment(&handle, a[type], page.data(), one_bit.data(), a[height], a[width], a[stride],
                              &layers[0], a[mask_height], a[mask_width], a[mask_stride], &layers[1000],
                              a[fg_height], a[fg_width], &layers[2000], a[bg_height], a[bg_width]);
    };
    EXPECT_EQ(run({}), 0);
    // Exactly twice the page is still accepted; 21 rows or 81 columns, one more than that, are in
    // the refused list.
    EXPECT_EQ(run({{mask_height, 20}, {mask_width, 80}}), 0);
    // The list also holds masks smaller than the colour layers, such as 4 rows against 5, and
    // layers larger than the page, such as 11 rows against 10. The last two name pages far larger
    // than the buffers behind them, so they must be turned down before a pixel is read.
    const std::vector<std::pair<int, int>> refused[] = {
        {{type, 2}},
        {{height, 0}},
        {{width, -40}},
        {{stride, 7}},
        {{stride, 1 << 28}},
        {{mask_stride, 7}},
        {{mask_height, 21}},
        {{mask_width, 81}},
        {{mask_height, 4}},
        {{mask_width, 19}},
        {{fg_height, 0}},
        {{bg_width, 0}},
        {{mask_height, 20}, {bg_height, 11}},
        {{mask_width, 80}, {fg_width, 41}},
        {{height, 32767}},
        {{height, 20000}, {mask_height, 32767}, {mask_width, 41}}};
    for (const auto& changes : refused) {
        // The loop variable has to be a reference, because its address gives the index of the
        // case.
        SCOPED_TRACE(&changes - refused);
        EXPECT_EQ(run(changes), -1);
        EXPECT_EQ(std::ranges::count(layers, 7), 3000);
    }

    uint8_t *mask = page.data(), *fg = mask, *bg = mask;
    EXPECT_EQ(mrc_do_segment_mem(&handle, 1, nullptr, nullptr, 1, 1, 0, &mask, 1, 1, 4, &fg, 1, 1, &bg, 1, 1),
              -1);
    // A null page leaves the caller's three pointers as they were, while the bad mask stride below
    // has them set to null.
    EXPECT_TRUE(mask && fg && bg);
    EXPECT_EQ(
        mrc_do_segment_mem(&handle, 1, page.data(), nullptr, 1, 1, 0, &mask, 1, 1, 3, &fg, 1, 1, &bg, 1, 1),
        -1);
    EXPECT_FALSE(mask || fg || bg);
}

TEST(MrcSegment, ARefusedAllocationFailsCleanlyAndTheMaskStageLogsIt)
{
    const RgbPlane page = draw_rgb_page({.height = 50, .width = 90});
    std::array<int, 256> reports{};
    const auto count = [](void* counts, uint32_t, uint32_t, uint32_t code, const char*) {
        return ++static_cast<int*>(counts)[code];
    };
    for (const uint16_t fill_local : {0, 1}) {
        mrc_handle handle{.fill_foreground_local = fill_local, .foreground_smoothing = 1};
        ASSERT_EQ(mrc_set_logger_callback(&handle, count, reports.data()), 0);
        // Setting a null logger succeeds but leaves the earlier one in place: the reports checked
        // at the end are made after this call.
        ASSERT_EQ(mrc_set_logger_callback(&handle, nullptr, nullptr), 0);
        // On a page of 50 by 90 a mask of 60 by 100 is larger both ways and one of 40 by 100 is
        // not, so the two rounds exercise different paths.
        const Layers<3> expected(fill_local ? 60 : 40, 100), layers(expected.mask.height, 100);
        ASSERT_EQ(expected.segment(handle, page), 0);
        for_each_refusal([&](Refusal& refusal) {
            const int status = refusal.during([&] { return layers.segment_mem(handle, page); });
            // A refused allocation may end the run with -1. If the run gets over it instead, the
            // status must be 0 and the layers complete, with no result in between.
            if (status == -1 && refusal.happened()) return;
            ASSERT_EQ(status, 0);
            layers.expect_same(expected);
        });
    }
    // The code serves as index into the counters, so each of these three failures must have been
    // logged at least once over both rounds.
    for (const uint32_t code : {code_joining_failed, code_no_list_item, code_no_work_vector}) {
        EXPECT_GT(reports[code], 0);
    }
}

TEST(MrcSegment, ThreadsMayShareAHandle)
{
    const RgbPlane page = draw_rgb_page({.height = 150, .width = 300});
    // The handle is const and shared, while each thread writes to layers of its own. The other
    // thread is joined before its layers are read.
    const mrc_handle handle;
    const Layers<3> here(150, 300), there(150, 300);
    std::thread other([&] { EXPECT_EQ(there.segment(handle, page), 0); });
    EXPECT_EQ(here.segment(handle, page), 0);
    other.join();
    here.expect_same(there);
}

TEST(MrcSegment, TheStripReaderStopsAfterTheLastRowAndRewinds)
{
    const uint8_t rows[] = {1, 2, 3, 4};
    mrc_strip_reader reader{rows, 2, 1, 2, 0};
    uint8_t line[2];
    // A next of 0 goes back to the first row and 1 moves on by one. The third call asks for a row
    // past the end: it returns -1 and leaves the line as it was, so the last byte is still 4. The
    // fourth shows that the reader can start over after that.
    for (const auto& [next, status, last_byte] : {std::tuple{0, 0, 2}, {1, 0, 4}, {1, -1, 4}, {0, 0, 2}}) {
        EXPECT_EQ(mrc_next_strip(&reader, next, line), status);
        EXPECT_EQ(line[1], last_byte);
    }
}

}  // namespace
}  // namespace talmir::test
