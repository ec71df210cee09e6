#include "engine/core/grey/luma.h"
#include "engine/core/grey/smooth3x3.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

TEST(Luma, RowsFollowBothFormulasOnEveryTarget)
{
    Random random(1);
    const int width = 20011;
    const Plane<32> noise = random_plane<32>(random, 1, width);
    std::fill_n(noise.data, 8, 255);
    on_every_target([&] {
        for (const ChannelOrder order : {ChannelOrder::rgb, ChannelOrder::bgr, ChannelOrder::xrgb}) {
            const ColourLayout layout = layout_of(order);
            const std::vector<uint8_t> pixels(noise.data, noise.data + width * layout.size);
            std::vector<uint8_t> decimal(width), binary(width);
            luma_row(Luma::thousandths, order, pixels.data(), width, decimal.data());
            luma_row(Luma::fixed_point, order, pixels.data(), width, binary.data());
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &pixels[x * layout.size];
                ASSERT_EQ(decimal[x],
                          (299 * p[layout.red] + 587 * p[layout.green] + 114 * p[layout.blue]) / 1000);
                ASSERT_EQ(binary[x],
                          (19595 * p[layout.red] + 38470 * p[layout.green] + 7471 * p[layout.blue]) >> 16);
            }
        }
    });
}

TEST(Smooth3x3, FollowsTheFormulaOnEveryTargetAlsoInPlace)
{
    on_every_target([] {
        Random random(2);
        for (int round = 0; round < 100; ++round) {
            const int strength = round % 10 ? random.between(0, 12) : random.between(13, 1100);
            const int weight = 1024 / (strength + 8);
            const GreyPlane src = random_plane<8>(random, random.between(1, 6), random.between(1, 200));
            GreyPlane expected = copy(src), result = copy(src);
            for (int y = 1; y < src.height - 1; ++y) {
                for (int x = 1; x < src.width - 1; ++x) {
                    int neighbours = -src.row(y)[x];
                    for (int i = 0; i < 9; ++i) neighbours += src.row(y - 1 + i / 3)[x - 1 + i % 3];
                    expected.row(y)[x] = (weight * neighbours + (1024 - 8 * weight) * src.row(y)[x]) / 1024;
                }
            }
            if (round % 2) result.fill(0);
            smooth3x3(strength, round % 2 ? src.view() : result.view(), result);
            ASSERT_TRUE(same_pixels(result, expected));
        }
    });
}

}  // namespace
}  // namespace talmir::test
