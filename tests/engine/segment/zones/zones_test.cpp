/*
 * Checks the xtr_ functions, which keep zones as lists of horizontal sides, copy their pixels,
 * trace their outlines and cut them into rectangles. Pixels of the pretend page are computed from
 * their position, so a copied value tells where it was read. The callbacks write into the vector
 * that a test passes as the output argument. One test compares random zones with pixel-by-pixel
 * forms built on inside(); the others compare with written-out results. The order of calls
 * matters, since a call can tidy the sides stored in the handle, and rectangles accumulate from
 * one cut to the next.
 */
#include <gmock/gmock.h>

#include <array>
#include <memory>

#include "talmir.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

// A horizontal side on row y. The greater column is left out, and x0 may exceed x1, which reverses
// the direction: {10, 25, 5} spans columns 5 to 24.
struct Side {
    int y, x0, x1;
};
using Sides = std::vector<Side>;
using Points = std::vector<uint32_t>;
/// The row and column in the output, and the pixel, which tells its place on the page.
using Copied = std::vector<std::array<int, 3>>;

constexpr int page_size = 50;
// Only the address counts: the callbacks compare src with it to see that the pointer given at the
// start comes back unchanged.
int page;

int32_t get_pixel(void* src, uint16_t y, uint16_t x, uint32_t* pixel)
{
    *pixel = src == &page ? 100 * y + x : 0;
    // The copying tests expect 0 although this and put_pixel return -1, so these results must not
    // decide the outcome of a call.
    return -1;
}

int32_t put_pixel(void* out, uint16_t y, uint16_t x, uint32_t pixel)
{
    if (out) static_cast<Copied*>(out)->push_back({y, x, static_cast<int>(pixel)});
    return -1;
}

/// Refuses when there is nowhere to put the points.
int32_t copy_polygon(void* arg, void* src, const uint32_t* points, uint32_t n)
{
    if (!arg || src != &page) return -7;
    // n counts points, each an x and a y, hence 2 * n values.
    static_cast<Points*>(arg)->assign(points, points + 2 * n);
    // A positive result is a success: the tests expect the library to turn 7 into 0 and -7 into
    // -1.
    return 7;
}

using Handle = std::unique_ptr<xtr_handle, decltype(&xtr_exit)>;

Handle open(const std::vector<Sides>& zones)
{
    Handle handle(xtr_init(&page, get_pixel, put_pixel, copy_polygon, page_size, page_size), xtr_exit);
    for (const Sides& sides : zones) {
        const int zone = xtr_add_zone(handle.get());
        for (const Side& side : sides) {
            EXPECT_EQ(xtr_add_side(handle.get(), zone, side.y, side.x0, side.x1), 0);
        }
    }
    return handle;
}

template <class Getter, class... Index>
Rect box_from(Getter getter, const Handle& handle, Index... index)
{
    uint16_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    EXPECT_EQ(getter(handle.get(), index..., &x0, &x1, &y0, &y1), 0);
    return {x0, x1, y0, y1};
}

std::vector<Rect> rectangles_of(const Handle& handle)
{
    std::vector<Rect> all;
    // The indices form a chain that ends with -1, which is also the first index when there is no
    // rectangle.
    for (int i = xtr_get_rzone_first(handle.get()); i != -1; i = xtr_get_rzone_next(handle.get(), i)) {
        all.push_back(box_from(xtr_get_rzone_coord, handle, i));
    }
    return all;
}

bool inside(const Sides& sides, int x, int y)
{
    // Each side at or above row y that spans column x flips the state, so an odd count means
    // inside. Comparing both ends with x works for either direction. With {2, 4, 6} and {3, 4, 6},
    // row 2 of column 4 counts one side and is inside, while row 3 counts two and is outside.
    return std::ranges::count_if(sides, [&](Side s) { return s.y <= y && (s.x0 <= x) != (s.x1 <= x); }) % 2;
}

/// Overlapping rectangles on few columns, so that ends and spans often coincide.
Sides random_zone(Random& random)
{
    Sides sides;
    for (int n = random.between(1, 3); n > 0; --n) {
        const int x0 = 3 * random.between(1, 3), x1 = x0 + 3 * random.between(1, 2), y = random.between(2, 9);
        sides.push_back({y, x0, x1});
        sides.push_back({y + random.between(1, 6), x1, x0});
    }
    return sides;
}

// Cuts each row into runs and lengthens the first rectangle that has the same columns and ends at
// this row. The list is shared between zones and calls, so a run may continue a rectangle of an
// earlier zone: {3, 6, 2, 5} and a run from 3 to 6 on row 5 give {3, 6, 2, 6}.
void cut_naively(const Sides& sides, std::vector<Rect>& rectangles)
{
    for (int y = 0; y < page_size; ++y) {
        for (int x = 0; x < page_size; ++x) {
            const int x0 = x;
            while (inside(sides, x, y)) ++x;
            if (x == x0) continue;
            const auto above = std::ranges::find_if(
                rectangles, [&](Rect r) { return r.x0 == x0 && r.x1 == x && r.y1 == y; });
            above == rectangles.end() ? rectangles.push_back({x0, x, y, y + 1}) : void(++above->y1);
        }
    }
}

TEST(Zones, CopyingAndCuttingEqualTheirNaiveForms)
{
    Random random(1);
    for (int round = 0; round < 100; ++round) {
        const std::vector<Sides> zones{random_zone(random), random_zone(random), random_zone(random)};
        const Handle handle = open(zones);
        const Rect box = box_from(xtr_get_zones_coord, handle);
        Copied copied, expected;
        for (const Sides& sides : zones) {
            // Zone after zone and row by row, so a pixel that two zones share is expected twice.
            // Positions are relative to the box around all zones.
            for (int i = 0; i < page_size * page_size; ++i) {
                const int x = i % page_size, y = i / page_size;
                if (inside(sides, x, y)) expected.push_back({y - box.y0, x - box.x0, 100 * y + x});
            }
        }
        ASSERT_EQ(xtr_do_zones(handle.get(), &copied, box.width(), box.height()), 0);
        ASSERT_EQ(copied, expected) << round;

        std::vector<Rect> rectangles;
        // The second round cuts sides that the first has already tidied, and both lists keep the
        // earlier rectangles.
        for (int call = 0; call < 2; ++call) {
            for (const Sides& sides : zones) cut_naively(sides, rectangles);
            ASSERT_EQ(xtr_div_rect(handle.get()), 0);
        }
        ASSERT_EQ(rectangles_of(handle), rectangles) << round;
    }
}

// Corners are x, y pairs on the zone's own pixels, so columns 5 to 25 and rows 10 to 40 end at 24
// and 39. Reversed sides give the same corners in the opposite direction.
TEST(Zones, Outlines)
{
    const struct {
        const char* name;
        Sides sides;
        Points outline;  ///< Empty for a failure.
    } cases[] = {
        {"rectangle", {{40, 5, 25}, {10, 5, 25}}, {24, 10, 24, 39, 5, 39, 5, 10}},
        {"reversed", {{10, 25, 5}, {40, 25, 5}}, {5, 10, 5, 39, 24, 39, 24, 10}},
        {"joined", {{10, 5, 15}, {20, 7, 7}, {10, 15, 25}, {40, 5, 25}}, {24, 10, 24, 39, 5, 39, 5, 10}},
        {"C", {{0, 0, 9}, {2, 3, 9}, {4, 3, 9}, {8, 0, 9}}, {8, 0, 8, 2, 3, 2, 3, 4, 8, 4, 8, 7, 0, 7, 0, 0}},
        {"U", {{0, 6, 9}, {0, 0, 3}, {4, 3, 6}, {8, 0, 9}}, {3, 0, 3, 4, 6, 4, 6, 0, 8, 0, 8, 7, 0, 7, 0, 0}},
        {"one side on row 0", {{0, 2, 6}}, {5, 0, 2, 0}},
        {"hole", {{0, 0, 9}, {9, 0, 9}, {3, 3, 6}, {6, 3, 6}}, {}},
        {"no side left", {{3, 4, 4}}, {}},
    };
    for (const auto& c : cases) {
        Points points;
        // The temporary handle lives until the end of this full expression, so it outlasts the
        // call. A failure must leave the points empty.
        EXPECT_EQ(xtr_copy_zone(open({c.sides}).get(), 0, &points), c.outline.empty() ? -1 : 0) << c.name;
        EXPECT_EQ(points, c.outline) << c.name;
    }
}

TEST(Zones, ACallUsesTheBoxFromBeforeItsOwnTidying)
{
    const Handle handle = open({{{1, 2, 2}, {3, 6, 5}, {4, 6, 5}}, {{7, 1, 3}, {7, 3, 1}}});
    Copied copied;
    // The empty side {1, 2, 2} still counts here, which makes the box 4 wide and 3 high. The two
    // calls with less room fail and leave it as it was.
    EXPECT_EQ(xtr_do_zone(handle.get(), 0, &copied, 3, 3), -1);
    EXPECT_EQ(xtr_do_zone(handle.get(), 0, &copied, 4, 2), -1);
    EXPECT_EQ(box_from(xtr_get_zone_coord, handle, 0), (Rect{2, 6, 1, 4}));
    // Pixel 305 lies at row 3 - 1 and column 5 - 2 of the old box. This call drops the empty side,
    // so the next one needs room for a single pixel and puts it at 0, 0.
    EXPECT_EQ(xtr_do_zone(handle.get(), 0, &copied, 4, 3), 0);
    EXPECT_EQ(xtr_do_zone(handle.get(), 0, &copied, 1, 1), 0);
    EXPECT_EQ(copied, (Copied{{2, 3, 305}, {0, 0, 305}}));

    // The sides of the second zone join into an empty one, which the next tidying drops.
    EXPECT_EQ(xtr_div_rect(handle.get()), 0);
    EXPECT_EQ(box_from(xtr_get_zone_coord, handle, 1), (Rect{1, 1, 7, 7}));
    // The empty zone makes this call fail, yet the first zone is cut again, hence two rectangles.
    EXPECT_EQ(xtr_div_rect(handle.get()), -1);
    EXPECT_EQ(rectangles_of(handle).size(), 2u);
    EXPECT_EQ(xtr_do_zones(handle.get(), nullptr, 9, 9), 0);
    // Without sides the box keeps its starting limits, with the lower ones above the upper ones.
    EXPECT_EQ(box_from(xtr_get_zone_coord, handle, 1), (Rect{32767, 0, 32767, 0}));
}

TEST(Zones, ARectangleIsCopiedAndHandedOverAsItIs)
{
    const Handle handle = open({{{2, 4, 6}, {3, 4, 6}}});
    ASSERT_EQ(xtr_div_rect(handle.get()), 0);
    Copied copied;
    Points points;
    EXPECT_EQ(xtr_do_rzone(handle.get(), 0, &copied, 1, 1), -1);
    EXPECT_EQ(xtr_do_rzone(handle.get(), 0, &copied, 2, 1), 0);
    EXPECT_EQ(copied, (Copied{{0, 0, 204}, {0, 1, 205}}));
    EXPECT_EQ(xtr_copy_rzone(handle.get(), 0, &points), 0);
    // Rectangles keep their outer edges, 6 and 3, where xtr_copy_zone would give the last pixels,
    // 5 and 2.
    EXPECT_EQ(points, (Points{6, 2, 6, 3, 4, 3, 4, 2}));
    EXPECT_EQ(xtr_copy_rzone(handle.get(), 0, nullptr), -1);
    EXPECT_EQ(xtr_copy_rzone(handle.get(), 1, &points), -1);
}

TEST(Zones, BadArgumentsFail)
{
    EXPECT_EQ(xtr_init_mem(nullptr, get_pixel, put_pixel, copy_polygon, 9, 9), nullptr);
    const Handle handle(xtr_init_mem(&page, get_pixel, nullptr, nullptr, 65535, 9), xtr_exit);
    xtr_handle* h = handle.get();
    uint16_t value;
    EXPECT_EQ(xtr_get_zones_coord(h, &value, &value, &value, &value), -1);
    EXPECT_EQ(xtr_do_zones(h, nullptr, 0, 0), 0);
    EXPECT_EQ(xtr_add_side(h, 0, 0, 0, 1), -1);
    EXPECT_EQ(xtr_add_zone(h), 0);
    EXPECT_EQ(xtr_add_side(h, 0, 10, 0, 1), -1);
    EXPECT_EQ(xtr_add_side(h, 0, 9, 0, 32768), -1);
    // Row 9 equals the page's height and is accepted, because a closing side lies just below the
    // last row. Columns stop at 32767 although the page is wider.
    EXPECT_EQ(xtr_add_side(h, 0, 9, 0, 32767), 0);
    EXPECT_EQ(xtr_add_side(h, 0, 0, 65535, 0), -1);
    EXPECT_EQ(xtr_add_side(h, 1, 0, 0, 1), -1);
    // The refused sides have left no trace in the box.
    EXPECT_EQ(box_from(xtr_get_zone_coord, handle, 0), (Rect{0, 32767, 9, 9}));
    EXPECT_EQ(xtr_get_zone_coord(h, 0, &value, &value, &value, nullptr), -1);
    EXPECT_EQ(xtr_do_zone(h, 0, nullptr, 65535, 9), -1);
    EXPECT_EQ(xtr_copy_zone(h, 0, &value), -1);
    EXPECT_EQ(xtr_get_rzone_next(h, -1), -1);
}

TEST(Zones, RunningOutOfMemoryFails)
{
    // Room for four corners in advance, so that copy_polygon does not allocate while memory is
    // being refused.
    Points points(8);
    for_each_refusal([&](Refusal& refusal) {
        const bool done = refusal.during([&] {
            const Handle handle = open({});
            xtr_handle* h = handle.get();
            return xtr_add_zone(h) == 0 && xtr_add_side(h, 0, 1, 2, 5) == 0 &&
                   xtr_add_side(h, 0, 4, 2, 5) == 0 && xtr_do_zones(h, nullptr, 3, 3) == 0 &&
                   xtr_copy_zone(h, 0, &points) == 0 && xtr_div_rect(h) == 0;
        });
        // The chain stops at the first failing call, so it must complete exactly when nothing was
        // refused. A refused handle is null and goes through the same calls.
        EXPECT_NE(done, refusal.happened());
    });
}

}  // namespace
}  // namespace talmir::test
