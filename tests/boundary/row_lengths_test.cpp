// Every 1-bit export on views whose rows are longer than their pixels need, with their padding bits set:
// the pixels, outputs and values are those of a tight copy, and the padding comes back as the header says.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/raster/bits.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/one_bit_exports.h"
#include "tests/support/page_generator.h"
#include "tests/support/random.h"

namespace talmir::test {

inline void PrintTo(const OneBitExport& entry, std::ostream* out)
{
    *out << entry.name;
}

namespace {

/// A drawn page with ink on its right edge, where padding bits would be neighbours, and a rule across it.
BitPlane page_with_edges(int height, int width, uint32_t seed)
{
    BitPlane page = draw_bitonal_page({.height = height, .width = width, .seed = seed});
    Random random(seed);
    for (int y = 0; y < height; ++y) {
        if (random.chance(30)) set_black(page.row(y), width - 1);
        if (y > height / 4) set_black(page.row(y), width - 2);
    }
    for (int x = 0; x < width; ++x) set_black(page.row(height / 2), x);
    return page;
}

/// From the bytes that the pixels need to many times as many.
constexpr RowLength loose_rows[] = {
    {.times = 1}, {.times = 1, .extra = 1}, {.times = 1, .extra = 5}, {.times = 2, .extra = 3},
    {.times = 3}, {.times = 8, .extra = 7}, {.bytes = 4096}};

std::string difference(const std::vector<int64_t>& a, const std::vector<int64_t>& b)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " results against " + std::to_string(b.size());
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin());
    return "result " + std::to_string(at - a.begin()) + " differs";
}

struct Outcome {
    std::vector<int64_t> results;
    ptrdiff_t stride;
};

class EveryOneBitExport : public testing::TestWithParam<OneBitExport> {
protected:
    Outcome outcome(ConstBitmap content, RowLength rows)
    {
        const OneBitExport& entry = GetParam();
        Host host(content, rows, entry.words, entry.longest);
        EXPECT_GE(entry.prepare(host)(), 0);
        for (const std::string& fault : host.padding_faults()) ADD_FAILURE() << "padding of " << fault;
        return {host.results(), host.page().stride};
    }
};

TEST_P(EveryOneBitExport, IgnoresLongRowsAndSetPaddingBits)
{
    const OneBitExport& entry = GetParam();
    if (entry.compare != Compare::tight) std::cout << "  not compared with tight rows: " << entry.why << "\n";
    uint32_t seed = 1;
    for (const auto& [height, width] : {std::pair{41, 61}, {97, 203}, {150, 333}}) {
        const BitPlane content = page_with_edges(height, width, seed);
        const Outcome tight = outcome(content, {});
        const Outcome wide = outcome(content, {.times = 1, .extra = wide_rows});
        for (RowLength rows : loose_rows) {
            rows.random = true;
            rows.seed = ++seed;
            SCOPED_TRACE(testing::Message() << height << " x " << width << " in rows of " << rows.times
                                            << " x + " << rows.extra << " or " << rows.bytes << " bytes");
            const Outcome loose = outcome(content, rows);
            const auto compare = [&](const Outcome& expected) {
                EXPECT_TRUE(loose.results == expected.results) << difference(loose.results, expected.results);
            };
            if (entry.compare == Compare::tight) compare(tight);
            if (entry.compare == Compare::wide && loose.stride >= wide.stride) compare(wide);
            if (entry.compare == Compare::rows) {
                rows.random = false;
                compare(outcome(content, rows));
            }
        }
    }
}

/// The mask stage works on a copy of the pixels and the padding next to them.
TEST(MrcDoSegment, NeedsNoMoreHeapForABinarisationInLongRows)
{
    const auto entry = std::ranges::find_if(one_bit_exports(), [](const OneBitExport& e) {
        return std::string_view(e.name) == "mrc_do_segment/one_bit";
    });
    ASSERT_NE(entry, one_bit_exports().end());
    const BitPlane content = page_with_edges(64, 64, 1);
    const auto heap = [&](int64_t row) {
        Host host(content, {.bytes = row}, entry->words, entry->longest);
        const auto call = entry->prepare(host);
        return peak_heap_of(call);
    };
    EXPECT_LT(heap(int64_t{4} << 20) - heap(8), 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(, EveryOneBitExport,
                         testing::ValuesIn(one_bit_exports().begin(), one_bit_exports().end()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace talmir::test
