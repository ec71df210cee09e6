// What all the clean-up exports promise about bad arguments, empty pages and a lack of memory.
#include <functional>

#include "talmir.h"
#include "tests/engine/cleanup/models.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

struct Export {
    const char* name;
    // True for the calls that refuse a page with a side of 32767 pixels; one pixel less is
    // accepted by all of them.
    bool labels;
    // Runs the export with plausible settings and returns its status, which is -1 on failure.
    int (*call)(Bitmap page);
};

// The set and upset pairs are folded into one status: whatever `mcrop_set` or `polyg_set` returns
// for a refused page goes straight to the release call, which has to answer -1 for it.
const Export exports[] = {
    {"despeckl_c_mem", true, [](Bitmap p) { return despeckl_c_mem(PAGE_ARGUMENTS(p), 3, 1); }},
    {"despeckl_ccb_mem", true,
     [](Bitmap p) { return despeckl_ccb_mem(PAGE_ARGUMENTS(p), erase_tiny, nullptr, 1); }},
    {"despeckl_selective", true, [](Bitmap p) { return despeckl_selective(PAGE_ARGUMENTS(p), 300, 3, 1); }},
    {"pre_tva", true, [](Bitmap p) { return pre_tva(PAGE_ARGUMENTS(p), 10, 2); }},
    {"mcrop_set", true, [](Bitmap p) { return mcrop_upset(mcrop_set(0, PAGE_ARGUMENTS(p))); }},
    {"polyg_set", true, [](Bitmap p) { return polyg_upset(polyg_set(0, PAGE_ARGUMENTS(p))); }},
    {"mcrop_fill", false, [](Bitmap p) { return mcrop_fill(0, PAGE_ARGUMENTS(p)); }},
    {"lrm_do_horz", false, [](Bitmap p) { return remove_lines(p, lrm_do_horz); }},
    {"lrm_do_vert", false, [](Bitmap p) { return remove_lines(p, lrm_do_vert); }},
    {"linerm_h", false, [](Bitmap p) { return linerm_h(PAGE_ARGUMENTS(p), 4, 9, 2, 5, 2, 1); }},
    {"linerm_v", false, [](Bitmap p) { return linerm_v(PAGE_ARGUMENTS(p), 4, 9, 2, 5, 2, 1); }},
};

TEST(CleanupContract, BadPagesFailAndEmptyOnesSucceed)
{
    const BitPlane wide = BitPlane::filled(1, 32767, 0), tall = BitPlane::filled(32767, 1, 0);
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.call({nullptr, 1, 8, 1}), -1);
        // 17 pixels need three bytes a row, so a stride of 2 is too short.
        EXPECT_EQ(e.call({wide.data, 1, 17, 2}), -1);
        EXPECT_EQ(e.call({wide.data, 1, -1, 2}), -1);
        // Without rows or without columns there is nothing to read, so the null pointer that
        // failed above is accepted here.
        EXPECT_EQ(e.call({nullptr, 0, 8, 1}), 0);
        EXPECT_EQ(e.call({nullptr, 5, 0, 4}), 0);
        // 32767 is the first refused side for the labelling calls, while the others take it. The
        // two slices below, cut to 32766 columns or rows, have to pass everywhere.
        EXPECT_EQ(e.call(wide), e.labels ? -1 : 0);
        EXPECT_EQ(e.call(tall), e.labels ? -1 : 0);
        EXPECT_EQ(e.call(wide.part({0, 32766, 0, 1})), 0);
        EXPECT_EQ(e.call(tall.rows(0, 32766)), 0);
    }
}

TEST(CleanupContract, APageWithoutRowsNeedsNoMemoryHoweverWide)
{
    int status = -1;
    // A stride of 2^28 bytes holds 2^31 pixels, just enough for INT32_MAX, so the arguments are
    // consistent and zero rows is the one special thing about them. The status leaves through a
    // captured variable because `peak_heap_of` returns the bytes.
    EXPECT_EQ(peak_heap_of([&] { status = cropbmp(0, nullptr, 0, INT32_MAX, 1 << 28, nullptr); }), 0);
    EXPECT_EQ(status, 0);
}

TEST(CleanupContract, OtherBadArgumentsFail)
{
    const BitPlane page = BitPlane::filled(4, 32, 0xFF), other = copy(page);
    uint32_t u = 0;
    int32_t i = 0;
    const auto underline = [&](uint8_t* dst, uint32_t x_start, uint32_t x_end) {
        return extract_underline(0, 0, 0, 0, 0, 0, page.data, dst, 4, 4, x_start, x_end);
    };
    // Each call breaks a rule of its own. `cropbmp` gets its source as the target, then a target
    // that starts on the second of its two source rows, then none. `cropimg` is refused for 0, 5
    // and 2 as its second argument, and for a missing output. The underline calls write onto their
    // source, take columns from 9 back to 8, or ask for column 33 where four bytes hold 32.
    const int statuses[] = {
        despeckl_cb_mem(PAGE_ARGUMENTS(page), nullptr, nullptr),
        cropbmp(0, PAGE_ARGUMENTS(page), page.data),
        cropbmp(0, page.data, 2, 32, 4, page.row(1)),
        cropbmp(0, PAGE_ARGUMENTS(page), nullptr),
        cropimg(page.data, 0, 4, 1, 4, 0, 0, 0, &u, &u, &i, &u),
        cropimg(page.data, 5, 4, 1, 4, 0, 0, 0, &u, &u, &i, &u),
        cropimg(page.data, 2, 4, 2, 4, 0, 0, 0, &u, &u, &i, &u),
        cropimg(page.data, 1, 4, 4, 4, 0, 0, 0, &u, &u, nullptr, &u),
        cropcolor_get(other.data, page.data, 1, 2, 1),
        cropgrey_get(nullptr, page.data, 4, 4, 4),
        cropcolor_replace(nullptr, other.data, page.data, 1, 1, 1),
        underline(page.data, 0, 32),
        underline(other.data, 9, 8),
        underline(other.data, 0, 33),
        mcrop_nbr(nullptr),
        mcrop_rect(nullptr, 0, &u, &u, &u, &u, &u),
        polyg_nbr(nullptr),
        polyg_get_next(nullptr, 0, &u, &u, &u),
        lrm_set_zone(nullptr, 0, 1, 0, 1),
        lrm_set_vert_dilate(nullptr, 1),
        lrm_exit(nullptr),
    };
    // The loop variable is a reference so that its address minus the start of the array gives the
    // index of the failing call, counted from 0.
    for (const int& status : statuses) EXPECT_EQ(status, -1) << "call " << &status - statuses;
    EXPECT_TRUE(same_bytes(page, BitPlane::filled(4, 32, 0xFF)));
    EXPECT_TRUE(same_bytes(other, page));
}

/// `call(page)` either gives its usual result, or fails with the page as it came.
void check_all_or_nothing(ConstBitmap original, const std::function<int(Bitmap)>& call)
{
    const BitPlane done = BitPlane::copy_of(original);
    const int result = call(done);
    // The usual result must not be negative, or it could not be told from the -1 of a refused
    // allocation.
    ASSERT_GE(result, 0);
    for_each_refusal([&](Refusal& refusal) {
        // Each run needs a fresh copy, as the call changes its page in place.
        const BitPlane page = BitPlane::copy_of(original);
        const int status = refusal.during([&] { return call(page); });
        // A run in which no allocation was refused has to match the undisturbed one, in its result
        // and in every byte.
        EXPECT_EQ(status, refusal.happened() ? -1 : result);
        EXPECT_TRUE(same_bytes(page, status < 0 ? original : done.read_only()));
    });
}

TEST(CleanupContract, WithoutMemoryThePageStaysAsItCame)
{
    Random random(1);
    const BitPlane original = random_shapes(random, 40, 200), scratch = copy(original);
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        check_all_or_nothing(original, e.call);
    }
    // The checked page is the target here: a failed crop must not have started to write it.
    check_all_or_nothing(original, [&](Bitmap p) { return cropbmp(0, PAGE_ARGUMENTS(scratch), p.data); });
    check_all_or_nothing(original, [&](Bitmap p) {
        // Here the checked page is the source, and the output in `scratch` is not compared.
        return extract_underline(0, 0, 5, 3, 9, 1, p.data, scratch.data, p.height, p.stride, 0, p.width);
    });
    // 30 pixels of three bytes make 30 * 24 = 720 one-bit columns, so a bit plane can stand in for
    // the colour image and be compared byte for byte.
    check_all_or_nothing(random_plane<1>(random, 30, 30 * 24), [](Bitmap p) {
        uint32_t u;
        int32_t i;
        return cropimg(p.data, 3, p.height, 30, p.stride, 60, 200, 30, &u, &u, &i, &u);
    });
}

}  // namespace
}  // namespace talmir::test
