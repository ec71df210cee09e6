/*
 * Compares the outlines that the `polyg_` functions give with fixed lists for small drawings and
 * with a plain model for random pages. `outlines_of` reads them through the handle and tests its
 * error returns on the way. The model moves each part out of a copy of the page with `take_part`
 * and follows its border with `walk_around`. Only level sides are listed, since the upright ones
 * follow from where one side ends and the next begins.
 */
#include "talmir.h"
#include "tests/engine/cleanup/models.h"

namespace talmir::test {
namespace {

/// y, x_from and x_to.
using Side = std::array<uint32_t, 3>;
using Outline = std::vector<Side>;

std::vector<Outline> outlines_of(ConstBitmap page, int colour = 0)
{
    polyg_handle* handle = polyg_set(colour, PAGE_ARGUMENTS(page));
    std::vector<Outline> outlines(polyg_nbr(handle));
    for (uint32_t zone = 0; zone < outlines.size(); ++zone) {
        Side s;
        Rect extent{INT_MAX, 0, INT_MAX, 0};
        // Asking for the next side must fail while the zone's first one has not been asked for.
        EXPECT_EQ(polyg_get_next(handle, zone, &s[0], &s[1], &s[2]), -1);
        for (auto get = polyg_get_first; get(handle, zone, &s[0], &s[1], &s[2]) == 0; get = polyg_get_next) {
            outlines[zone].push_back(s);
            extent = united(extent, {int(s[1]), int(s[1]), int(s[0]), int(s[0])});
        }
        uint32_t x0, x1, y0, y1, count;
        EXPECT_EQ(polyg_zone(handle, zone, &x0, &x1, &y0, &y1, &count), 0);
        EXPECT_EQ((Rect{int(x0), int(x1), int(y0), int(y1)}), extent);
        EXPECT_EQ(count, outlines[zone].size());
    }
    uint32_t unused;
    EXPECT_EQ(polyg_get_first(handle, outlines.size(), &unused, &unused, &unused), -1);
    polyg_upset(handle);
    return outlines;
}

TEST(Polygons, SmallShapes)
{
    // The ring lists no sides for its hole. Pixels that touch going up to the right share one
    // outline, while those that touch going down to the right get one each.
    const std::pair<Drawing, std::vector<Outline>> cases[] = {
        {{"..."}, {}},
        {{"....", ".###", ".#.#", ".###"}, {{{1, 4, 1}, {4, 1, 4}}}},
        {{"##..", "..##"}, {{{0, 2, 0}, {1, 0, 2}}, {{1, 4, 2}, {2, 2, 4}}}},
        {{"..##", "##.."}, {{{0, 4, 2}, {1, 2, 0}, {2, 0, 2}, {1, 2, 4}}}},
        {{"#.#.#", "..#.#"}, {{{0, 5, 4}, {2, 4, 5}}, {{0, 3, 2}, {2, 2, 3}}, {{0, 1, 0}, {1, 0, 1}}}},
    };
    for (const auto& [drawing, expected] : cases) {
        EXPECT_EQ(outlines_of(bitmap_from(drawing)), expected);
        EXPECT_EQ(outlines_of(inverted(bitmap_from(drawing)), 2), expected);
    }
}

/// Takes the part that holds `start` out of `page`, where the down-right diagonal does not connect.
BitPlane take_part(Bitmap page, Pixel start)
{
    BitPlane part = BitPlane::filled(page.height, page.width, 0);
    for (std::vector open{start}; !open.empty();) {
        const Pixel p = open.back();
        open.pop_back();
        if (!black_at(page, p.x, p.y)) continue;
        // Erasing the pixel keeps the fill from taking it twice. It also removes it from the
        // caller's plane, so the scan there meets each part once.
        set_pixel(page, p.x, p.y, false);
        set_pixel(part, p.x, p.y, true);
        for (const Pixel d : {Pixel{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}}) {
            open.push_back({p.x + d.x, p.y + d.y});
        }
    }
    return part;
}

/// Walks around `part` from the top left corner of its first pixel, with the part on the left hand.
Outline walk_around(ConstBitmap part, Pixel start)
{
    Outline sides{{uint32_t(start.y), 0, uint32_t(start.x)}};
    Pixel at = start, step{0, 1};
    do {
        const Pixel next{at.x + step.x, at.y + step.y};
        if (step.x != 0) sides.back()[2] = next.x;
        at = next;
        const auto black_towards = [&](Pixel side) {
            return black_at(part, at.x - (step.x + side.x < 0), at.y - (step.y + side.y < 0));
        };
        const Pixel left{step.y, -step.x}, right{-step.y, step.x};
        // With black ahead on the right only, two pixels touch at a corner. On an upright step
        // this is the connecting diagonal and the walk crosses over; on a level step it is the
        // other diagonal and the walk turns left.
        const bool joined = black_towards(left) || step.y != 0;
        const Pixel turn = black_towards(right) && joined ? right : black_towards(left) ? step : left;
        if (step.x == 0 && turn.x != 0) sides.push_back({uint32_t(at.y), uint32_t(at.x), 0});
        step = turn;
    } while (at.x != start.x || at.y != start.y);
    // The side that ends at the start is walked last but must come first. A single pixel at the
    // origin gives {1, 0, 1}, then {0, 1, 0}, which moves to the front.
    sides.front() = sides.back();
    sides.pop_back();
    return sides;
}

TEST(Polygons, AreWhatAWalkAroundEachPartGives)
{
    Random random(1);
    for (int round = 0; round < 60; ++round) {
        const int height = random.between(1, 24), width = random.between(1, 70);
        const BitPlane page = random_bitmap(random, height, width, random.between(30, 75)), left = copy(page);
        std::vector<Outline> expected, found = outlines_of(page);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (black_at(left, x, y)) expected.push_back(walk_around(take_part(left, {x, y}), {x, y}));
            }
        }
        std::ranges::sort(expected);
        std::ranges::sort(found);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace talmir::test
