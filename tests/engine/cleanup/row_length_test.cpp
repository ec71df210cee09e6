// The clean-ups that work on copies of the page give on a view of a much wider page what they give on its
// pixels alone, leave every byte after the pixels of a row as it was, and need no more memory for it.
#include <memory>

#include "talmir.h"
#include "tests/engine/cleanup/models.h"
#include "tests/support/allocation_probe.h"

namespace talmir::test {
namespace {

struct Export {
    const char* name;
    int (*call)(Bitmap page);
};

const Export exports[] = {
    {"linerm_h", [](Bitmap p) { return linerm_h(PAGE_ARGUMENTS(p), 4, 9, 2, 5, 2, 1); }},
    {"linerm_v", [](Bitmap p) { return linerm_v(PAGE_ARGUMENTS(p), 4, 9, 2, 5, 2, 1); }},
    {"lrm_do_horz", [](Bitmap p) { return remove_lines(p, lrm_do_horz, true); }},
    {"lrm_do_vert", [](Bitmap p) { return remove_lines(p, lrm_do_vert, true); }},
    {"despeckl_c_mem", [](Bitmap p) { return despeckl_c_mem(PAGE_ARGUMENTS(p), 3, 2); }},
    {"despeckl_ccb_mem",
     [](Bitmap p) { return despeckl_ccb_mem(PAGE_ARGUMENTS(p), erase_tiny, nullptr, 2); }},
    {"pre_tva", [](Bitmap p) { return pre_tva(PAGE_ARGUMENTS(p), 10, 2); }},
};

TEST(RowLength, AViewOfAWiderPageGivesThePixelsOfATightCopyAndKeepsItsPadding)
{
    Random random(1);
    int changed[std::size(exports)] = {};
    for (int round = 0; round < 16; ++round) {
        const BitPlane pixels = BitPlane::copy_of_pixels(random_page(random, round));
        const ptrdiff_t tight = pixels.stride;
        for (const ptrdiff_t stride : {tight, tight + 1, tight + 4, 8 * tight, 64 * tight}) {
            // Every byte after the pixels is random, and so are the bits after the width.
            const BitPlane original = random_plane<1>(random, pixels.height, pixels.width, stride);
            copy_rows(pixels, original);
            for (const Export& e : exports) {
                SCOPED_TRACE(testing::Message() << e.name << ", round " << round << ", stride " << stride);
                const BitPlane alone = copy(pixels), view = copy(original);
                ASSERT_EQ(e.call(alone), 0);
                ASSERT_EQ(e.call(view), 0);
                BitPlane expected = copy(original);
                copy_rows(alone, expected);
                ASSERT_TRUE(same_bytes(view, expected));
                changed[&e - exports] += !same_bytes(alone, pixels);
            }
        }
    }
    for (const Export& e : exports) EXPECT_GT(changed[&e - exports], 0) << e.name << " never changed a page";
}

TEST(RowLength, RowsOfMegabytesCostNoMoreMemory)
{
    constexpr int64_t megabyte = 1 << 20;
    constexpr ptrdiff_t long_rows = 4 * megabyte, longest_short_rows = UINT16_MAX;
    Random random(2);
    const BitPlane pixels = random_shapes(random, 64, 64, 8);
    // Pages are only touched where they hold pixels, so the untouched rest costs no memory.
    const std::unique_ptr<uint8_t[]> wide(new uint8_t[64 * long_rows]);
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        // The handle's functions take row lengths of 16 bits.
        const bool short_rows = std::string_view(e.name).starts_with("lrm");
        const Bitmap view{wide.get(), 64, 64, short_rows ? longest_short_rows : long_rows};
        const BitPlane alone = copy(pixels);
        copy_rows(pixels, view);
        const int64_t tight_peak = peak_heap_of([&] { ASSERT_EQ(e.call(alone), 0); });
        const int64_t view_peak = peak_heap_of([&] { ASSERT_EQ(e.call(view), 0); });
        EXPECT_LE(view_peak, tight_peak + megabyte);
        EXPECT_TRUE(same_pixels(view, alone));
    }
}

}  // namespace
}  // namespace talmir::test
