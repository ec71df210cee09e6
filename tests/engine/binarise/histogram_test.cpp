/*
 * Compares two ways of counting grey levels, a counter fed piece by piece and a call for a whole
 * page, with a plain loop that adds one pixel at a time. Both must agree with it exactly, whatever
 * the sizes.
 */
#include "engine/binarise/threshold/histogram.h"

#include "tests/support/pictures.h"

namespace talmir::test {
namespace {

TEST(LevelCounter, CountsEachPixelOnceWhateverPiecesTheRowsComeIn)
{
    Random random(5);
    // Few pixels are counted one by one, many by pairs. A narrow range of levels repeats pairs often.
    for (const int64_t expected : {int64_t{1}, int64_t{1} << 24}) {
        for (int round = 0; round < 40; ++round) {
            const int height = random.between(1, 30), width = random.between(1, 200);
            GreyPlane page = random_plane<8>(random, height, width);
            if (round % 2) {
                // Three levels leave nine possible pairs, so the same pair comes up again and
                // again.
                for (size_t i = 0; i < page.size_bytes(); ++i) page.data[i] = 100 + page.data[i] % 3;
            }
            LevelCounter counter(expected);
            Histogram naive{};
            for (int y = 0; y < height; ++y) {
                for (int x = 0, count; x < width; x += count) {
                    // A piece may be empty; the loop still ends, because half of the draws take
                    // the rest of the row.
                    count = random.chance(50) ? width - x : random.between(0, width - x);
                    counter.add(page.row(y) + x, count);
                    for (int i = x; i < x + count; ++i) ++naive[page.row(y)[i]];
                }
                // Reading the levels halfway must not disturb the counting that follows.
                if (random.chance(20)) {
                    ASSERT_EQ(counter.levels(), naive);
                }
            }
            ASSERT_EQ(counter.levels(), naive);
        }
    }
}

TEST(LevelCounter, CountLevelsAddsToAHistogram)
{
    Random random(6);
    const GreyPlane page = random_plane<8>(random, 700, 401);
    Histogram counted{}, naive{};
    // A count that is already there shows whether the call adds or overwrites.
    counted[7] = naive[7] = 5;
    count_levels(page, counted);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) ++naive[page.row(y)[x]];
    }
    EXPECT_EQ(counted, naive);
}

}  // namespace
}  // namespace talmir::test
