// The scenario of zone extraction.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

/// The host's side of a page or an output. It has no pixels: what passes goes into the digest.
struct Surface {
    Trial& trial;
    // Sixteen bits, as the callbacks name pixels. A larger extent from Trial::size is cut down
    // when the page is made: 65536 becomes 0 and INT_MAX becomes 65535.
    uint16_t height, width;
};

// Serves the page and the outputs alike, since each Surface brings its own limits and the trial to
// note in.
int32_t put_pixel(void* surface, uint16_t y, uint16_t x, uint32_t pixel)
{
    auto& [trial, height, width] = *static_cast<Surface*>(surface);
    insist(y < height && x < width, "only pixels inside the page and the output are named");
    trial.note(y, x, pixel);
    return 0;
}

// The value depends on the position, so that a pixel fetched from elsewhere changes the digest.
// Reads go through put_pixel to be checked and noted like writes.
int32_t get_pixel(void* surface, uint16_t y, uint16_t x, uint32_t* pixel)
{
    *pixel = y * 31 + x;
    return put_pixel(surface, y, x, *pixel);
}

int32_t copy_polygon(void* trial, void*, const uint32_t* points, uint32_t count)
{
    // A point is two 32-bit numbers, hence the factor of 2.
    static_cast<Trial*>(trial)->note_bytes(points, 2 * sizeof(uint32_t) * count);
    // A misbehaving host reports failure to the library.
    return static_cast<Trial*>(trial)->misbehaves() ? -1 : 0;
}

/// A skyline, traced clockwise; when misbehaving, stray sides too.
void add_zone(Trial& trial, xtr_handle* handle, const Surface& page)
{
    const int zone = trial.call(xtr_add_zone, handle);
    const auto add_side = [&](int y, int x0, int x1) {
        trial.call(xtr_add_side, handle, zone, y, x0, x1);
        // In a hostile trial each stray side has a 30% chance of being followed by another; other
        // trials add none.
        while (trial.misbehaves(30)) {
            trial.call(xtr_add_side, handle, trial.roughly(zone),
                       trial.roughly(trial.between(0, page.height)), trial.between(0, page.width),
                       trial.roughly(x1));
        }
    };
    // Leaves a zone without any sides.
    if (trial.misbehaves()) return;
    const auto [left, right] = trial.range(page.width);
    const auto [top, bottom] = trial.range(page.height);
    // Each step starts where the last one ended, and the final one is stretched to the right edge.
    // From 0 to 10 in two steps may give 0 to 4 and 4 to 10, each at its own height above the
    // bottom.
    for (int x = left, steps = trial.between(1, 6); steps > 0; --steps) {
        const int end = steps == 1 ? right : trial.between(x, right);
        add_side(trial.between(top, bottom - 1), x, end);
        x = end;
    }
    // Runs from right to left, which closes the outline.
    add_side(bottom, right, left);
}

/// An output just large enough for a box.
Surface output_for(Trial& trial, std::array<uint16_t, 4> box)
{
    const auto [x_min, x_max, y_min, y_max] = box;
    // A size that falls below 0 wraps in the cast, -1 to 65535. The Surface holds the same numbers
    // that the library is told, so put_pixel checks against those.
    return {trial, static_cast<uint16_t>(trial.roughly(y_max - y_min)),
            static_cast<uint16_t>(trial.roughly(x_max - x_min))};
}

void copy_rectangles(Trial& trial, xtr_handle* handle)
{
    trial.call(xtr_div_rect, handle);
    // A negative number ends the walk and is no failure, so attempt is used and not call.
    for (int i = trial.attempt(xtr_get_rzone_first, handle); i >= 0;
         i = trial.attempt(xtr_get_rzone_next, handle, i)) {
        Surface out = output_for(trial, trial.ask(xtr_get_rzone_coord, handle, trial.roughly(i)));
        trial.call(xtr_do_rzone, handle, trial.roughly(i), &out, out.width, out.height);
        trial.call(xtr_copy_rzone, handle, trial.roughly(i), &trial);
    }
}

}  // namespace

void extract_zones(Trial& trial)
{
    const Size size = trial.size();
    Surface page{trial, static_cast<uint16_t>(size.height), static_cast<uint16_t>(size.width)};
    // The library reads pixels through &page in later calls, so page has to outlive the handle.
    xtr_handle* handle = trial.call(trial.pick({xtr_init, xtr_init_mem}), &page, get_pixel, put_pixel,
                                    copy_polygon, page.width, page.height);
    const int zones = trial.between(1, 3);
    for (int i = 0; i < zones; ++i) add_zone(trial, handle, page);
    for (int calls = trial.between(1, 4); calls > 0; --calls) {
        const int zone = trial.roughly(trial.between(0, zones - 1));
        Surface for_one = output_for(trial, trial.ask(xtr_get_zone_coord, handle, zone));
        // Both boxes are asked for in each round, whichever action is then chosen.
        Surface for_all = output_for(trial, trial.ask(xtr_get_zones_coord, handle));
        switch (trial.between(0, 3)) {
            case 0:
                trial.call(xtr_do_zone, handle, zone, &for_one, for_one.width, for_one.height);
                break;
            case 1:
                trial.call(xtr_do_zones, handle, &for_all, for_all.width, for_all.height);
                break;
            case 2:
                trial.call(xtr_copy_zone, handle, zone, &trial);
                break;
            default:
                copy_rectangles(trial, handle);
        }
    }
    // Called directly, so that no spoiled argument can replace the handle and keep it from being
    // released.
    trial.note(xtr_exit(handle));
}

}  // namespace talmir::test
