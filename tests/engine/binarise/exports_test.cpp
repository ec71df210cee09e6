/*
 * Drives the exported C functions the way a host program would: through a handle with settings, a
 * callback that delivers page lines, and output buffers owned by the caller. The callback counts
 * its passes and lines, which shows whether a run read the page through it, how often, or not at
 * all. Expected bitmaps come from acquiring the grey page separately and then applying a plain cut
 * or the method itself. Runs can change the smooth setting of their handle, so the order of calls
 * on one handle matters.
 */
#include <memory>

#include "engine/binarise/gradient/bands.h"
#include "engine/binarise/runs.h"
#include "engine/binarise/threshold/edge_block.h"
#include "engine/binarise/undither/undither.h"
#include "engine/core/grey/smooth3x3.h"
#include "tests/engine/binarise/naive.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

constexpr int grey_kind = 1, bgr_kind = 2, rgb_kind = 3;

/// A host's page behind its reader.
struct Host {
    // The rows are kept as bytes, so a colour page of 80 pixels is 240 wide here. Only the pointer
    // is held, so the page must outlive its host.
    template <int Bits>
    explicit Host(const Plane<Bits>& page) : rows{page.data, page.height, int(page.row_bytes()), page.stride}
    {}

    static int32_t read(void* image, int32_t next, uint8_t* line)
    {
        // A zero `next` rewinds to the first line and counts as a new pass; any other value moves
        // one line on. Nothing checks the row against the height, so reading past the last line
        // would leave the page. The answer for a delivered line is -1, although the exported runs
        // use -1 for failure.
        Host& host = *static_cast<Host*>(image);
        host.row = next ? host.row + 1 : 0;
        host.passes += !next, ++host.lines;
        std::copy_n(host.rows.row(host.row), host.rows.width, line);
        return -1;
    }

    ConstGrey rows;
    int row = 0, passes = 0, lines = 0;
};

using Handle = std::unique_ptr<bi_handle, decltype(&bi_upset)>;

Handle new_handle(bi_line_reader reader = Host::read)
{
    // The deleter is bi_upset, so a handle is released when the test leaves its scope. A null
    // reader is accepted here and leads to refusals only when a run needs it.
    return {bi_setup(reader), bi_upset};
}

int setting(const Handle& handle, int32_t (*get)(const bi_handle*, uint8_t*))
{
    // No caller expects 77, so a getter that reports success without writing is noticed.
    uint8_t value = 77;
    EXPECT_EQ(get(handle.get(), &value), 0);
    return value;
}

/// The bitmap that `run(bits)` writes for a zone of this size.
template <class Run>
BitPlane result_of(int height, int width, Run run)
{
    // The buffer starts as a pattern of mixed bits, so pixels or padding that a run leaves
    // unwritten differ from the expected bitmap.
    BitPlane bitmap = BitPlane::filled(height, width, 0xA5);
    EXPECT_EQ(run(bitmap.data), 0);
    return bitmap;
}

// Gives the grey page as a run sees it before thresholding. The smooth value is passed on as it
// is, so to match a run on a handle it must already include the 2 that such a run adds.
GreyPlane acquired(const GreyPlane& page, uint8_t smooth, uint8_t undithering = 0, int resolution = 300)
{
    Host host(page);
    GreyPlane grey(page.height, page.width);
    EXPECT_EQ(bi_color2greybuf(smooth, Host::read, &host, nullptr, grey_kind, page.width, resolution, 0,
                               page.width, 0, page.height, grey.data, int(grey.size_bytes()), 1, undithering),
              0);
    return grey;
}

TEST(BinariseHandle, KeepsEachSettingApart)
{
    const struct {
        int32_t (*set)(bi_handle*, uint8_t);
        int32_t (*get)(const bi_handle*, uint8_t*);
        int initial, after_seven;
    } settings[] = {
        {bi_set_smooth, bi_get_smooth, 0, 7},       {bi_set_thresh, bi_get_thresh, 128, 7},
        {bi_set_delta1, bi_get_delta1, 40, 7},      {bi_set_delta2, bi_get_delta2, 32, 7},
        {bi_set_black1, bi_get_black1, 0, 7},       {bi_set_black2, bi_get_black2, 0, 7},
        {bi_set_satur, bi_get_satur, 0, 7},         {bi_set_sigma, bi_get_sigma, 0, 7},
        {bi_set_fill_mean, bi_get_fill_mean, 0, 1}, {bi_set_undithering, bi_get_undithering, 0, 1},
    };
    const Handle handle = new_handle();
    // The initial value is read just before each set, so a setter that spilled into a later field
    // would fail there. The last two settings are flags and store 7 as 1.
    for (const auto& s : settings) {
        EXPECT_EQ(setting(handle, s.get), s.initial);
        EXPECT_EQ(s.set(handle.get(), 7), 0);
        EXPECT_EQ(setting(handle, s.get), s.after_seven);
        EXPECT_EQ(s.set(nullptr, 7), -1);
        EXPECT_EQ(s.get(handle.get(), nullptr), -1);
    }
    // Contrast sets both deltas. A contrast of 0 counts as 1, and delta2 is 8 below delta1 at 17
    // and 255, but at 15 it is half of it rounded up, which is 8 and not 7.
    for (const auto& [contrast, delta1, delta2] :
         {std::array{0, 1, 1}, {15, 15, 8}, {17, 17, 9}, {255, 255, 247}}) {
        bi_set_contrast(handle.get(), contrast);
        EXPECT_EQ(std::pair(setting(handle, bi_get_delta1), setting(handle, bi_get_delta2)),
                  std::pair(delta1, delta2));
    }
    bi_set_brightness(handle.get(), 255);
    // Brightness gives black2 three quarters of its value, rounded down: 255 * 3 / 4 = 191.
    EXPECT_EQ(setting(handle, bi_get_black2), 191);
    EXPECT_EQ(bi_set_nb_threads(handle.get(), 0), -1);
    EXPECT_EQ(bi_set_method(handle.get(), 2), -1);
    EXPECT_EQ(bi_upset(nullptr), 0);
}

TEST(BinariseHandle, SmoothRisesWithEveryRunButTheEdgeBlockOnes)
{
    const Handle handle = new_handle();
    bi_handle* h = handle.get();
    uint8_t bits[4];
    bi_set_smooth(h, 248);
    // The runs before the change of method are refused or have nothing to do, yet three of them
    // add 2 each, taking 248 to 254. The Sobel run adds nothing, and neither does bi_gradl_do once
    // method 1 is set.
    EXPECT_EQ(bi_thresh_do(h, nullptr, grey_kind, 1, 0, 0, 0, 1, bits), -1);
    EXPECT_EQ(bi_gradl_do(h, nullptr, 4, 1, 0, 1, 0, 1, bits), -1);
    EXPECT_EQ(bi_grey_gradl_do(h, nullptr, 0, 5, nullptr), 0);
    EXPECT_EQ(bi_gradl_do_sobel(h, nullptr, 4, 1, 0, 1, 0, 1, bits), -1);
    bi_set_method(h, 1);
    EXPECT_EQ(bi_gradl_do(h, nullptr, 4, 1, 0, 1, 0, 1, bits), -1);
    EXPECT_EQ(setting(handle, bi_get_smooth), 254);
    // Another 2 would make 256, so the value has to stop at 255 and not wrap round to 0.
    bi_thresh_do(h, nullptr, 4, 1, 0, 1, 0, 1, bits);
    EXPECT_EQ(setting(handle, bi_get_smooth), 255);

    // Refused for want of a reader, or of the page that threaded colour runs read.
    const Handle readerless = new_handle(nullptr);
    bi_handle* r = readerless.get();
    // Four runs follow, each adding 2 whatever its outcome: 6 + 4 * 2 = 14. The last has a width
    // of zero and still succeeds.
    bi_set_smooth(r, 6);
    EXPECT_EQ(bi_gradl_do(r, nullptr, grey_kind, 1, 0, 1, 0, 1, bits), -1);
    EXPECT_EQ(bi_thresh_do(r, nullptr, rgb_kind, 1, 0, 1, 0, 1, bits), -1);
    bi_set_nb_threads(r, 2);
    EXPECT_EQ(bi_gradl_do(r, nullptr, rgb_kind, 1, 0, 1, 0, 1, bits), -1);
    EXPECT_EQ(bi_grey_gradl_do(r, nullptr, 3, 0, nullptr), 0);
    EXPECT_EQ(setting(readerless, bi_get_smooth), 14);
}

TEST(BinariseHandle, ABadDebugFolderKeepsTheOldOneAndStartsNoRun)
{
    const Handle handle = new_handle();
    const GreyPlane page = GreyPlane::filled(1, 1, 0);
    Host host(page);
    uint8_t bits[4];
    // The folder arrives as UTF-8 and is kept as UTF-16. The second name ends in the middle of a
    // two-byte character, so it must be refused before the page is read, which is why a single
    // pass is counted at the end.
    EXPECT_EQ(bi_gradl_do_debug(handle.get(), &host, grey_kind, 1, 0, 1, 0, 1, bits, "d\xC3\xA9p\xC3\xB4t"),
              0);
    EXPECT_EQ(bi_gradl_do_debug(handle.get(), &host, grey_kind, 1, 0, 1, 0, 1, bits, "a\xC3"), -1);
    EXPECT_EQ(bi_set_debug_folder(handle.get(), nullptr), -1);
    EXPECT_EQ(handle->debug_folder, u"d\u00E9p\u00F4t");
    EXPECT_EQ(host.passes, 1);
}

TEST(Acquisition, ConvertsAZoneThroughTheReaderOrOnThreads)
{
    Random random(1);
    const RgbPlane page = random_plane<24>(random, 9, 150, 450);
    // These are the first two pixels of the zone, one on each side of the limit for saturated
    // colours. Their channels spread over 255 - 170 = 85 and 255 - 171 = 84, so only the first may
    // have its grey capped at 200.
    std::ranges::copy(std::array{255, 200, 170, 255, 201, 171}, page.row(3) + 3 * 5);
    const bi_image_source source{{}, page.data};
    const struct {
        // Colour takes two passes through the reader, and grey one. RGB with several threads takes
        // none, because it is read straight from the source's memory; BGR goes through the reader
        // even with 4 threads. Fifty threads are more than the five rows of the zone.
        int kind, threads, passes;
    } cases[] = {{grey_kind, 4, 1}, {bgr_kind, 4, 2}, {rgb_kind, -1, 2}, {rgb_kind, 2, 0}, {rgb_kind, 50, 0}};
    for (const auto& c : cases) {
        const GreyPlane expected = grey_of(field_from(5, 143, [&](int x, int y) -> int {
            if (c.kind == grey_kind) return page.row(y + 3)[x + 5];
            const uint8_t* p = page.row(y + 3) + 3 * (x + 5);
            const int grey =
                luma(Luma::fixed_point, p[c.kind == rgb_kind ? 0 : 2], p[1], p[c.kind == rgb_kind ? 2 : 0]);
            return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) >= 85 ? std::min(grey, 200)
                                                                                     : grey;
        }));
        on_every_target([&] {
            Host host(page);
            const GreyPlane grey(5, 143);
            EXPECT_EQ(bi_color2greybuf(0, Host::read, &host, &source, c.kind, c.kind == grey_kind ? 450 : 150,
                                       300, 5, 148, 3, 8, grey.data, 5 * 143, c.threads, 0),
                      0);
            EXPECT_TRUE(same_pixels(grey, expected));
            // The reader cannot skip lines, so a pass starts at row 0 and ends with the zone at
            // row 8: two passes make 16 lines.
            EXPECT_EQ(std::pair(host.passes, host.lines), std::pair(c.passes, 8 * c.passes));
        });
    }
}

TEST(Acquisition, FiltersOnlyPagesWithStrongEdges)
{
    // A step of 112 is still too weak to start the filter, and 113 is enough. It lies in the last
    // row or last column, so a search that stops short of the border would miss it.
    for (const int step : {112, 113}) {
        for (const bool down : {false, true}) {
            const GreyPlane page =
                grey_of(field_from(5, 70, [&](int x, int y) { return (down ? y == 4 : x == 69) * step; }));
            const GreyPlane expected = copy(page);
            // The filter's strength is what the smooth value lacks to 256: 250 gives 6 here, and
            // 248 gives 8 below.
            if (step > 112) smooth3x3(6, page, expected);
            EXPECT_TRUE(same_pixels(acquired(page, 250), expected));
        }
    }

    Random random(2);
    const GreyPlane page = halftone_scan(random, 60, 120, {0, 70, 0, 60}, 4), expected = copy(page);
    // Undithering comes before smoothing, and the result depends on that order. A const plane
    // still lets its pixels be written, so `expected` is changed in place; the copy keeps `page`
    // as it was.
    bi_undither_adaptive(4, expected, 100);
    smooth3x3(8, expected, expected);
    EXPECT_TRUE(same_pixels(acquired(page, 248, 1, 100), expected));
    // With smooth at 0 the undithering flag has no effect either, and the page comes through
    // unchanged.
    EXPECT_TRUE(same_pixels(acquired(page, 0, 1, 100), page));
}

TEST(BinariseRuns, RefuseBadArgumentsBeforeReadingOrWriting)
{
    const RgbPlane page = RgbPlane::filled(4, 4, 0);
    Host host(page);
    const Handle plain = new_handle(), readerless = new_handle(nullptr), threaded = new_handle(),
                 dropping = new_handle(nullptr);
    for (bi_handle* h : {threaded.get(), dropping.get()}) bi_set_nb_threads(h, 2);
    bi_set_image_pointer(dropping.get(), page.data);
    // The context has to be non-null, as a null one turns dropout off. With it on, this handle is
    // refused for lack of a reader although it has the page in memory and two threads.
    bi_set_dropout(
        dropping.get(), [](void*, const uint8_t*) { return 1; }, &host);
    // Zones are x0, x1, y0, y1 with the ends excluded, on a page of 4 by 4, so 5 is too far and 2
    // to 2 is empty. A y1 of INT32_MIN would overflow if the height were computed before the
    // bounds are checked.
    const struct {
        bi_handle* handle;
        int kind;
        Rect zone;
    } cases[] = {{plain.get(), 0, {0, 4, 0, 4}},         {plain.get(), 4, {0, 4, 0, 4}},
                 {plain.get(), 3, {-1, 4, 0, 4}},        {plain.get(), 3, {0, 5, 0, 4}},
                 {plain.get(), 3, {2, 2, 0, 4}},         {plain.get(), 3, {0, 4, -1, 4}},
                 {plain.get(), 3, {0, 4, 3, INT32_MIN}}, {nullptr, 3, {0, 4, 0, 4}},
                 {readerless.get(), 3, {0, 4, 0, 4}},    {threaded.get(), 3, {0, 4, 0, 4}},
                 {dropping.get(), 3, {0, 4, 0, 4}}};
    // One byte more than the 4 by 4 zone needs, so that the size of 17 tried further down
    // describes a real buffer and is refused only for not fitting the zone.
    std::vector<uint8_t> out(17, 0xA5);
    for (const auto run : {bi_thresh_do, bi_gradl_do, bi_gradl_do_sobel}) {
        for (const auto& c : cases) {
            EXPECT_EQ(run(c.handle, &host, c.kind, 4, c.zone.x0, c.zone.x1, c.zone.y0, c.zone.y1, out.data()),
                      -1);
        }
        EXPECT_EQ(run(plain.get(), &host, rgb_kind, 4, 0, 4, 0, 4, nullptr), -1);
    }
    for (const int size : {-1, 17}) {
        EXPECT_EQ(bi_color2greybuf(0, Host::read, &host, nullptr, rgb_kind, 4, 300, 0, 4, 0, 4, out.data(),
                                   size, 1, 0),
                  -1);
    }
    EXPECT_EQ(bi_grey_gradl_do(plain.get(), page.data, -1, 4, out.data()), -1);
    EXPECT_EQ(bi_grey_gradl_do(plain.get(), nullptr, 4, 4, out.data()), -1);
    EXPECT_EQ(out, std::vector<uint8_t>(17, 0xA5));
    EXPECT_EQ(host.lines, 0);
}

TEST(BinariseRuns, ThresholdAtAGivenLevelOrAtOtsus)
{
    // A given level blackens the pixels below it, so 128 itself stays white. Level 0 asks for
    // Otsu's, where a page of one grey stays white. The cuts of 10, 20, 30 after the first and
    // after the second pixel separate equally well (2/9 * 15 * 15 = 50), and the lower one wins.
    // Nine pixels reach into a second byte.
    const struct {
        std::vector<int> row;
        uint8_t level;
        std::string expected;
    } cases[] = {{{127, 128, 0}, 128, "#.#"}, {{254, 255}, 255, "#."},
                 {{0, 255, 0}, 0, "#.#"},     {{90, 90}, 0, ".."},
                 {{10, 20, 30}, 0, "#.."},    {{10, 60, 70, 200, 210, 220, 9, 8, 140}, 0, "###...##."}};
    for (const auto& c : cases) {
        const GreyPlane page = grey_of({1, int(c.row.size()), c.row});
        Host host(page);
        const BitPlane bitmap = result_of(1, page.width, [&](uint8_t* bits) {
            return bi_thresh(0, c.level, Host::read, &host, grey_kind, page.width, 0, page.width, 0, 1, bits);
        });
        EXPECT_TRUE(same_pixels(with_padding(bitmap), with_padding(bitmap_from({c.expected}))));
    }
}

TEST(BinariseRuns, CutTheZoneAsAcquiredAtTheGivenLevelOrAtOtsus)
{
    // Zones of more than 2^18 pixels, whose levels are counted by pairs. Smoothing moves the level of the
    // skewed noise below the scan, and the grey of saturated yellow that of the colour page.
    Random random(7);
    const int height = 452, width = 643;
    const GreyPlane grey = random_scan(random, height, width);
    // The product of two random bytes favours dark values. The loop runs straight through the
    // lower half, so the rows must follow one another in memory.
    for (uint8_t* pixel = grey.row(height / 2); pixel < grey.row(height); ++pixel) {
        *pixel = uint8_t(random.byte() * random.byte() / UINT8_MAX);
    }
    const RgbPlane colour(height, width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t g = grey.row(y)[x];
            const std::array<uint8_t, 3> yellow{255, 255, 0};
            std::ranges::copy(random.chance(50) ? yellow : std::array{g, g, g}, colour.row(y) + 3 * x);
        }
    }
    const bi_image_source source{{}, colour.data};
    const Rect whole{0, width, 0, height};
    // Mode 0 reads the page plainly, mode 1 smooths it and mode 2 also undithers it. Even the
    // smallest zone, 638 by 447, has 285,186 pixels, more than the 262,144 it takes to count by
    // pairs.
    const struct {
        int kind, mode, threads;
        Rect zone;
        int passes;
    } cases[] = {{grey_kind, 0, 1, whole, 1},
                 {grey_kind, 0, 1, {3, width - 2, 5, height}, 1},
                 {grey_kind, 1, 1, whole, 1},
                 {grey_kind, 2, 1, {2, width, 1, height - 1}, 1},
                 {bgr_kind, 0, 1, {1, width, 0, height}, 2},
                 {rgb_kind, 0, 1, whole, 2},
                 {rgb_kind, 0, 3, {0, width - 1, 2, height}, 0},
                 {rgb_kind, 1, 1, whole, 2}};
    for (const auto& c : cases) {
        for (const uint8_t level : {0, 100}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << c.kind << ", mode " << c.mode << ", level " << int(level));
            Host host = c.kind == grey_kind ? Host(grey) : Host(colour);
            const Handle handle = new_handle();
            bi_handle* h = handle.get();
            const uint8_t smooth = c.mode ? 248 : 0, undithering = c.mode == 2;
            bi_set_thresh(h, level), bi_set_smooth(h, smooth), bi_set_undithering(h, undithering);
            bi_set_nb_threads(h, c.threads), bi_set_image_pointer(h, colour.data);

            const Rect& z = c.zone;
            GreyPlane zone(z.height(), z.width());
            // The run adds 2 to a smooth value of 248 before it reads, so the separate acquisition
            // has to ask for 250 to get the same grey page.
            ASSERT_EQ(bi_color2greybuf(smooth ? smooth + 2 : 0, Host::read, &host, &source, c.kind, width,
                                       300, z.x0, z.x1, z.y0, z.y1, zone.data, int(zone.size_bytes()),
                                       c.threads, undithering),
                      0);
            const Field pixels = Field::of(zone);
            // Pixels equal to Otsu's level are black, but the comparison below is strict, hence
            // the 1 added.
            const int threshold = level ? level : naive_otsu_level(pixels) + 1;
            // The acquisition above has already used this host, so its passes must not be counted
            // with the run's.
            host.passes = 0;
            const BitPlane result = result_of(z.height(), z.width(), [&](uint8_t* bits) {
                return bi_thresh_do(h, &host, c.kind, width, z.x0, z.x1, z.y0, z.y1, bits);
            });
            EXPECT_EQ(host.passes, c.passes);
            EXPECT_TRUE(same_pixels(with_padding(result),
                                    with_padding(bitmap_of(each(
                                        pixels, [&](int x, int y) { return pixels(x, y) < threshold; })))));
        }
    }
}

TEST(BinariseRuns, DropoutAsksAboutEachBlackPixelInOrder)
{
    // The first byte of a pixel is its column, and the second the answer to give.
    const RgbPlane page = RgbPlane::filled(3, 80, 255);
    // Column 1 lies left of the zone and must never be asked about. Column 66 is the 65th pixel of
    // the result, so the order is also checked beyond 64 pixels.
    for (const auto& [x, answer] : {std::array{1, 1}, {2, 1}, {3, 2}, {66, 0}, {70, 1}}) {
        std::ranges::copy(std::array{x, answer, 0}, page.row(2) + 3 * x);
    }
    const bi_dropout_callback judge = [](void* asked, const uint8_t* pixel) -> int32_t {
        static_cast<std::vector<int>*>(asked)->push_back(pixel[0]);
        return pixel[1];
    };
    const auto black_after = [&](int kind, void* context) {
        Host host(page);
        const BitPlane bitmap = result_of(1, 78, [&](uint8_t* bits) {
            return bi_thresh_dropout(0, 128, Host::read, &host, judge, context, kind,
                                     kind == grey_kind ? 240 : 80, 2, 80, 2, 3, bits);
        });
        return std::pair(count_span(bitmap.data, 0, 78), host.passes);
    };
    std::vector<int> asked;
    // Four pixels in the zone are black, and only an answer of 1 turns one white, so columns 2 and
    // 70 go while 3 and 66 stay. The third pass fetches the colours for the callback.
    EXPECT_EQ(black_after(bgr_kind, &asked), std::pair(2, 3));
    EXPECT_EQ(black_after(bgr_kind, nullptr), std::pair(4, 2));
    // Taken as grey, a byte is a pixel: bytes 3 to 11 are dark and the other dark ones lie beyond
    // 80, which makes 9. Grey pages never reach the callback, so `asked` gains nothing.
    EXPECT_EQ(black_after(grey_kind, &asked), std::pair(9, 1));
    EXPECT_EQ(asked, (std::vector{2, 3, 66, 70}));
}

TEST(BinariseRuns, HandTheirSettingsToTheMethods)
{
    Random random(3);
    const int height = 110, width = 170;
    const GreyPlane page = halftone_scan(random, height, width, {0, 110, 0, height}, 4);
    Host host(page);
    const auto expect_gradient = [&](const GradlParams& params, ConstGrey grey, auto run) {
        const BitPlane expected(height, width);
        bi_gradl_threaded(params, grey, expected, 1);
        EXPECT_TRUE(same_pixels(result_of(height, width, run), expected));
    };
    for (const int mode : {0, 1, -1}) {
        // Mode 0 takes the page as it is, 1 smooths it and -1 undithers it too. The plain and the
        // alternative entry differ in their black levels, the second having half of 128 and 96.
        const GreyPlane grey = acquired(page, mode ? 250 : 0, mode < 0);
        expect_gradient({false, 0, 40, 32, 128, 96}, grey, [&](uint8_t* bits) {
            return bi_gradl(mode, Host::read, &host, grey_kind, width, 0, width, 0, height, bits);
        });
        expect_gradient({false, 0, 40, 32, 64, 48}, grey, [&](uint8_t* bits) {
            return bi_gradl_alt(mode, Host::read, {&host, grey_kind, width, page.bounds()}, bits);
        });
    }

    const Handle handle = new_handle();
    bi_handle* h = handle.get();
    // Contrast 30 becomes the deltas 30 and 22, and brightness 80 the black levels 80 and 60.
    bi_set_contrast(h, 30), bi_set_brightness(h, 80), bi_set_sigma(h, 90), bi_set_fill_mean(h, 1),
        bi_set_undithering(h, 1);
    bi_set_internal_gaussian_smoothing(h, 5), bi_set_normalize_magnitude(h, 2), bi_set_smooth(h, 240);
    const GradlParams params{true, 5, 30, 22, 80, 60, Normalisation::lower_levels};
    const auto at_100_dpi = [&](uint8_t* bits) {
        return bi_gradl_do_with_resolution(h, &host, grey_kind, height, width, 100, bits);
    };
    // The next three checks share the handle and must keep their order. The first run raises
    // smooth from 240 to 242; the grey run raises it to 244, although it uses the page unsmoothed.
    expect_gradient(params, acquired(page, 242, 1, 100), at_100_dpi);
    expect_gradient(params, page,
                    [&](uint8_t* bits) { return bi_grey_gradl_do(h, page.data, height, width, bits); });

    const BitPlane expected(height, width);
    // The edge-block method reads with the raised 244 and adds nothing. Its page is acquired as if
    // at 300 dpi, whatever resolution the caller gives, and sigma matters only here.
    bi_edge_threshold({30, 22, 80, 60, 90}, acquired(page, 244, 1, 300), expected);
    bi_set_method(h, 1);
    EXPECT_TRUE(same_pixels(result_of(height, width, at_100_dpi), expected));
}

TEST(BinariseRuns, FailOrAreExactWhenMemoryRunsOut)
{
    Random random(4);
    const int height = 70, width = 80;
    const GreyPlane screen = halftone_scan(random, height, width, {0, width, 0, height}, 6);
    std::fill_n(screen.data, 3, 0);
    const RgbPlane page(height, width);
    // Each grey is repeated for three channels. Indexing by i / 3 needs both planes to be without
    // gaps between their rows.
    for (size_t i = 0; i < page.size_bytes(); ++i) page.data[i] = screen.data[i / 3];
    Host host(page);
    const struct {
        decltype(&bi_gradl_do) run;
        int threads, extras;
    } cases[] = {{bi_gradl_do, 1, 1}, {bi_gradl_do, 2, 0}, {bi_gradl_do_sobel, 1, 0}};
    for (const auto& c : cases) {
        const auto run = [&](uint8_t* bits) {
            // A fresh handle for each run keeps smooth from rising between attempts, which would
            // change the bitmap. It is made inside the refusals, so failing to create it is tested
            // too.
            const Handle handle = new_handle();
            bi_handle* h = handle.get();
            bi_set_smooth(h, 248), bi_set_brightness(h, 100), bi_set_nb_threads(h, c.threads),
                bi_set_image_pointer(h, page.data);
            bi_set_undithering(h, c.extras), bi_set_internal_gaussian_smoothing(h, c.extras);
            bi_set_dropout(
                h, [](void*, const uint8_t* pixel) { return pixel[0] % 2; }, &host);
            return c.run(h, &host, rgb_kind, width, 0, width, 0, height, bits);
        };
        const BitPlane expected = result_of(height, width, run), bitmap(height, width);
        for_each_refusal([&](Refusal& refusal) {
            const int status = refusal.during([&] { return run(bitmap.data); });
            // Success must give the exact bitmap, since a run may get by without the refused
            // memory. Failure is accepted only if a request was really refused; the buffer's
            // contents are then left unchecked.
            EXPECT_TRUE(status == 0 ? bool(same_pixels(bitmap, expected))
                                    : status == -1 && refusal.happened());
        });
    }
}

}  // namespace
}  // namespace talmir::test
