#include <gmock/gmock.h>

#include <set>

#include "engine/core/components/component_runs.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/pictures.h"

namespace talmir::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

std::set<PixelSet> flood_filled(ConstBitmap page, Rect window, Colour colour)
{
    PixelSet left;
    for (int y = window.y0; y < window.y1; ++y) {
        for (int x = window.x0; x < window.x1; ++x) {
            if (black_at(page, x, y) == (colour == Colour::black)) left.emplace(x, y);
        }
    }
    std::set<PixelSet> components;
    while (!left.empty()) {
        std::vector found{left.extract(left.begin()).value()};
        for (size_t i = 0; i < found.size(); ++i) {
            for (int k = 0; k < 9; ++k) {
                const std::pair next{found[i].first + k % 3 - 1, found[i].second + k / 3 - 1};
                if (left.erase(next)) found.push_back(next);
            }
        }
        components.emplace(found.begin(), found.end());
    }
    return components;
}

TEST(Labeller, FindsWhatAFloodFillFinds)
{
    Random random(1);
    for (int round = 0; round < 150; ++round) {
        const BitPlane page =
            random_bitmap(random, random.between(1, 30), random.between(1, 90), random.between(20, 70));
        const Rect window = round % 2 ? random_rect(random, page.bounds()) : page.bounds();
        const Colour colour = colour_from_code(round % 3);
        std::set<PixelSet> found;
        const auto collect = [&](const Component& component, ComponentRuns runs) {
            PixelSet pixels;
            Rect box{INT_MAX, 0, INT_MAX, 0};
            for (const PixelRun& run : runs) {
                box = united(box, {run.x0, run.x1, run.y, run.y + 1});
                for (int x = run.x0; x < run.x1; ++x) pixels.emplace(x, run.y);
            }
            EXPECT_EQ(component.box, box);
            EXPECT_EQ(component.pixels, std::ssize(pixels));
            found.insert(pixels);
        };
        ASSERT_EQ(for_each_component(nullptr, page, window, colour, collect), 0);
        ASSERT_EQ(found, flood_filled(page, window, colour));
    }
}

TEST(Labeller, AnAbsorbingComponentKeepsItsPlaceInTheClosingOrder)
{
    // The U's right arm opens first of all, but its left arm, which opens last, absorbs it.
    const BitPlane page = bitmap_from({
        "..#......",
        "..#.#...#",
        "#.#.#.#..",
        "###.#.#..",
    });
    std::vector<int> closed;
    for_each_component(nullptr, page, page.bounds(), Colour::black,
                       [&](const Component& c, ComponentRuns) { closed.push_back(c.box.x0); });
    EXPECT_THAT(closed, testing::ElementsAre(8, 4, 0, 6));
}

TEST(Labeller, DroppingRunsKeepsMemoryIndependentOfTheHeight)
{
    const auto peak = [](int height) {
        BitPlane comb = BitPlane::filled(height, 256, 0xAA);
        return peak_heap_of([&] {
            for_each_component(
                nullptr, comb, comb.bounds(), Colour::black,
                [](const Component&, ComponentRuns runs) { EXPECT_TRUE(runs.begin() == runs.end()); },
                [](const Component& c) { return c.pixels <= 8; });
        });
    };
    EXPECT_LT(peak(4000), 2 * peak(20));
}

}  // namespace
}  // namespace talmir::test
