/*
 * Checks how an image lays out its bytes, who owns its buffer, what it keeps when memory runs out,
 * and what edits and conversions do to its pixels. A case typically builds a small image from
 * literal values, applies one operation, and compares either the raw bytes, which include the
 * padding of bitonal rows, or the values read back pixel by pixel. Refusals are seen as thrown
 * text, which thrown_by turns into a string.
 */
#include "common/image/binary_image_wrapper.h"
#include "common/image/conversions.h"
#include "tests/common/image/images.h"
#include "tests/support/allocation_probe.h"

namespace common::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const BasicImage& image)
{
    return {image.data(), image.data() + image.byte_size()};
}

TEST(BasicImage, LaysOutEachType)
{
    // The same value is written at x = 1 for each type. Bitonal rows are padded to 4 bytes, so
    // width 33 takes 8, and 0x40 is the second pixel from the left. Grey keeps the low byte 0x44
    // and rgb the low three bytes, red first. For bits32 the 8 bytes exist but stay 0, and an
    // unknown type has no bytes at all.
    const struct {
        ImageType type;
        int width;
        Bytes bytes;
        uint32_t read_back;
    } cases[] = {
        {bitonal, 32, {0x40, 0, 0, 0}, 1}, {bitonal, 33, {0x40, 0, 0, 0, 0, 0, 0, 0}, 1},
        {grey, 3, {0, 0x44, 0}, 0x44},     {rgb, 2, {0, 0, 0, 0x22, 0x33, 0x44}, 0x223344},
        {bits32, 2, Bytes(8), 0},          {ImageType{9}, 2, {}, 0},
    };
    for (const auto& c : cases) {
        BasicImage image = blank(1, c.width, c.type);
        image.set_pixel(1, 0, 0x11223344);
        EXPECT_EQ(bytes_of(image), c.bytes);
        EXPECT_EQ(image.get_pixel(1, 0), c.read_back);
        // The cast selects construction from the base class, which must give the same bytes as the
        // image itself.
        EXPECT_EQ(bytes_of(BasicImage(static_cast<const Image&>(image))), c.bytes);
    }
}

TEST(BasicImage, RefusesSizesThatDoNotFit)
{
    EXPECT_EQ(thrown_by([] { blank(-1, 5); }), no_memory::constructing);
    // 65536 * 32768 is 2^31, one more than a 32-bit signed size can hold.
    EXPECT_EQ(thrown_by([] { blank(65536, 32768, grey); }), no_memory::constructing);
    // With no rows the total would be 0 bytes, so it is the single row of 3 * INT32_MAX bytes that
    // has to be refused.
    EXPECT_EQ(thrown_by([] { blank(0, INT32_MAX, rgb); }), no_memory::constructing);
}

TEST(BasicImage, StaysAsItWasWithoutMemory)
{
    BasicImage image = image_of({{1, 2}});
    const BasicImage larger = blank(3, 3, grey);
    // Each result needs more than the 2 bytes that the image holds, even the bitonal one, whose
    // row is padded to 4. Every way of growing names itself in its own text.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { image = larger; }, no_memory::copying},
        {[&] { image.reset_image(3, 3, rgb, 1, 1); }, no_memory::resetting},
        {[&] { assign_from_image(image, larger); }, no_memory::resetting},
        {[&] { to_colour_in_place(image); }, no_memory::allocating},
        {[&] { threshold_to_bitonal_in_place(image, 1); }, no_memory::constructing},
    };
    for (const auto& [call, text] : cases) {
        // The probe starts after the images are built, so that the refusal falls in the call and
        // not in the set-up.
        const talmir::test::AllocationProbe probe(0, 0);
        EXPECT_EQ(thrown_by(call), text);
        EXPECT_EQ(values_of(image), (Values{{1, 2}}));
    }
}

TEST(BasicImage, ReusesItsOwnBufferButNeverACallers)
{
    Bytes pixels = {1, 2, 3, 4};
    BasicImage image(pixels.data(), 2, 2, grey, 300, 300);
    image = uniform(2, 2, 9);
    image.attach_buffer(pixels.data(), 1, 4, grey, 300, 300);
    image.assign_image(image);
    EXPECT_EQ(bytes_of(image), pixels);
    const uint8_t* own = image.data();
    // One bitonal row of 7 pixels is padded to 4 bytes, as many as the 1 x 4 grey image had, so
    // the buffer is kept and cleared.
    image.reset_image(1, 7, bitonal, 72, 72);
    EXPECT_EQ(image.data(), own);
    EXPECT_EQ(bytes_of(image), Bytes(4));
    // Neither assigning over the wrapped buffer nor resetting the image has written to the
    // caller's pixels.
    EXPECT_THAT(pixels, ElementsAre(1, 2, 3, 4));

    BasicImage wrapper(pixels.data(), 4, 1, 4, grey, 300, 300);
    wrapper.Swap(image);
    EXPECT_EQ(image.data(), pixels.data());
    // Ownership has to move with the pointer; otherwise the image would release the caller's
    // vector and the wrapper would leak the buffer it received.
    EXPECT_TRUE(wrapper.owns_buffer() && !image.owns_buffer());
}

TEST(BasicImage, CopiesFromAViewOfItsOwnRowsBeforeReleasingThem)
{
    const std::function<void(BasicImage&, const BasicImage&)> assignments[] = {
        [](BasicImage& target, const BasicImage& source) { target = source; },
        [](BasicImage& target, const BasicImage& source) { assign_from_image(target, source); },
    };
    for (const auto& assign : assignments) {
        BasicImage image = blank(10, 10, grey);
        std::iota(image.data(), image.data() + image.byte_size(), uint8_t{0});
        // The view covers bytes 20 to 69 of the target's own buffer. An assignment that released
        // the buffer before copying would read freed memory.
        const BasicImage rows_2_to_6(image.data() + 20, 10, 5, 10, grey, 300, 300);
        {
            const talmir::test::AllocationProbe scribbling_probe;
            assign(image, rows_2_to_6);
        }
        Bytes expected(50);
        std::iota(expected.begin(), expected.end(), uint8_t{20});
        EXPECT_EQ(bytes_of(image), expected);
        EXPECT_TRUE(image.owns_buffer());
    }
}

TEST(BasicImage, WrapsAnEngineRecord)
{
    Bytes pixels = {0x80, 0, 0, 0x40};
    BinaryImageWrapper image(talmir::stt_image{{}, pixels.data(), 2, 10, 2, 1200});
    EXPECT_EQ(drawing_of(image), (Drawing{"#.........", ".........#"}));
    image.force_resolution_in_range(150, 600);
    EXPECT_EQ(image.y_resolution(), 600);
    // With the bounds crossed the second one wins: 600 becomes 150.
    image.force_resolution_in_range(600, 150);
    EXPECT_EQ(image.x_resolution(), 150);
}

TEST(BasicImage, ReadsButDoesNotSwapWithAnotherClass)
{
    Random random(1);
    BasicImage whole = random_image(random, 3, 90, bitonal), copy;
    // The offsets start the pixels on a byte, inside the first byte, and inside the second.
    for (const int offset : {0, 3, 11}) {
        OffsetImage other(whole, offset);
        EXPECT_EQ(values_of(BasicImage(other)), values_of(other));
        assign_from_image(copy, other);
        EXPECT_EQ(values_of(copy), values_of(other));
        EXPECT_EQ(count_black_pixels(other), count_black_pixels_by_pixel(other));

        grey_from_bitonal(copy, other);
        EXPECT_EQ(copy.y_resolution(), 200);
        // Black turns into grey 0 and the threshold itself counts as black, so 0 brings back
        // exactly the black pixels.
        threshold_to_bitonal_in_place(copy, 0);
        EXPECT_EQ(values_of(copy), values_of(other));
        EXPECT_THAT(thrown_by([&] { copy.Swap(other); }), HasSubstr("must be both of type BasicImage"));
        EXPECT_THAT(thrown_by([&] { other.Swap(copy); }), HasSubstr("Function Swap can not works"));
    }
}

TEST(BasicImage, EditsWholeBuffers)
{
    BasicImage image = image_of({{0, 100, 250}});
    // Only the low 8 bits of the amount count, so this adds 10, and 250 + 10 stops at 255.
    image.add_brightness(256 + 10);
    EXPECT_THAT(bytes_of(image), ElementsAre(10, 110, 255));
    image.invert_image();
    EXPECT_EQ(image.max_grey_value(), 245);
    // Where the mask is black the other image's pixel is taken, elsewhere the old one stays. The
    // bitonal case below follows the same rule, although black is 0 in grey and 1 there.
    image.blend_through_mask(image_of({{1, 2, 3}}), image_of({{255, 0, 255}}));
    EXPECT_THAT(bytes_of(image), ElementsAre(245, 2, 0));
    EXPECT_EQ(count_black_pixels(image), 1);
    EXPECT_EQ(count_black_pixels(blank(2, 777, grey)), 2 * 777);

    BasicImage bits = drawn({"##.."});
    bits.blend_through_mask(drawn({"..##"}), drawn({".##."}));
    EXPECT_EQ(drawing_of(bits), Drawing{"#.#."});
    bits.fill_black();
    image.fill_white();
    EXPECT_EQ(bytes_of(bits), Bytes(4, 255));
    EXPECT_EQ(bytes_of(image), Bytes(3, 255));
    EXPECT_EQ(pack_rgb(image_of({{0x0000FF, 0xFF0000, 0xFF0001}}, rgb).brightest_colour()), 0xFF0000);
}

TEST(BasicImage, StretchesTablesOfNumbers)
{
    using Ints = std::vector<int32_t>;
    using Reals = std::vector<double>;
    // The width is that of the first row, so 99 is neither stored nor part of the range. The range
    // 0 to 10 maps 5 to 127.5, which is cut to 127.
    EXPECT_EQ(values_of(BasicImage(std::vector<Ints>{{0, 5}, {10, 5, 99}})), (Values{{0, 127}, {255, 127}}));
    // The difference between these extremes does not fit in an int32_t, so the range has to be
    // computed in a wider type.
    EXPECT_EQ(values_of(BasicImage(std::vector<Ints>{{INT32_MIN, 0, INT32_MAX}})), (Values{{0, 127, 255}}));
    // Equal values leave a range of 0, which must give 0 and not a division by it.
    EXPECT_EQ(values_of(BasicImage(std::vector<Reals>{{7, 7}})), (Values{{0, 0}}));
    EXPECT_EQ(values_of(BasicImage(1, 3, Reals{-1, 0, 3})), (Values{{0, 63, 255}}));
    EXPECT_EQ(values_of(BasicImage(2, 1, Ints{15, 20}, 10, 20)), (Values{{127}, {255}}));
    EXPECT_THAT(thrown_by([] { BasicImage(2, 2, Reals{1, 2}); }), HasSubstr("fewer values"));
}

TEST(Conversions, GiveTheirValuesAndResolutions)
{
    const Values levels = {{0, 127, 128, 129}}, colours = {{0xFF0000, 0x0000FF}};
    const struct {
        BasicImage image;
        std::function<void(Image&)> convert;
        Values expected;
        int resolution;
    } cases[] = {
        {image_of(levels), [](Image& i) { threshold_to_bitonal_in_place(i, 128); }, {{1, 1, 1, 0}}, 600},
        {image_of(levels), nonzero_to_bitonal_in_place, {{0, 1, 1, 1}}, 600},
        {image_of(levels), [](Image& i) { threshold_grey_in_place(i, 128, false); }, {{0, 0, 255, 255}}, 600},
        {image_of(levels), [](Image& i) { threshold_grey_in_place(i, 128, true); }, {{255, 255, 0, 0}}, 600},
        {image_of({{1, 0x80}}), to_colour_in_place, {{0x010101, 0x808080}}, 300},
        {drawn({"#."}), to_grey_in_place, {{0, 255}}, 300},
        {image_of(colours, rgb), [](Image& i) { colour_to_grey_in_place(i, false); }, {{85, 85}}, 300},
        {image_of(colours, rgb), [](Image& i) { colour_to_grey_in_place(i, true); }, {{76, 29}}, 300},
    };
    // The copy is needed because the table is const and the conversion works in place.
    for (auto c : cases) {
        c.image.force_resolution_in_range(600, 600);
        c.convert(c.image);
        EXPECT_EQ(values_of(c.image), c.expected);
        EXPECT_EQ(c.image.x_resolution(), c.resolution);
        if (c.image.type() != bitonal) continue;
        // The 28 padding bits after the four pixels must come out clear, or counts over whole
        // words would include them.
        EXPECT_EQ(talmir::count_span(c.image.row(0), 4, 32), 0);
    }
}

}  // namespace
}  // namespace common::test
