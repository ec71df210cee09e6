// A rotation by t is a shear of the rows by -tan(t / 2), one of the columns by sin t, and the first again.
// For a small angle, one shear of the rows by -tan t stands for both.
#include "engine/geometry/deskew/three_shears.h"

#include <cmath>
#include <optional>

#include "engine/geometry/deskew/pixel_shear.h"
#include "engine/geometry/deskew/progress.h"

namespace talmir {
namespace {

constexpr skew_angle steepest_by_two_shears = 25;

struct Plan {
    Shear rows, columns;
    std::optional<Shear> rows_again;
    Dimensions result;
};

Plan plan_for(skew_angle slope, Dimensions page)
{
    const bool three_shears = std::abs(slope) > steepest_by_two_shears;
    const double angle = std::atan2(slope, slope_unit);
    const Shear rows{-std::tan(three_shears ? angle / 2 : angle), page.height};
    const Shear columns{std::sin(angle), checked_size(page.width + rows.growth())};
    const int height = checked_size(page.height + columns.growth());
    if (!three_shears) return {rows, columns, std::nullopt, {height, columns.lines}};

    const Shear rows_again{rows.factor, height};
    return {rows, columns, rows_again, {height, checked_size(columns.lines + rows_again.growth())}};
}

void clear_around(Grey result, Grey room)
{
    fill_rows(room.part({result.width, room.width, 0, result.height}), 0);
    fill_rows(room.rows(result.height, room.height), 0);
}

}  // namespace

Dimensions sheared_size(skew_angle slope, Dimensions page)
{
    return plan_for(slope, page).result;
}

void rotate_by_shears(skew_angle slope, std::span<const uint8_t> background, uint8_t* buffer, Dimensions page,
                      Dimensions room, skrot_progress_callback callback)
{
    const Plan plan = plan_for(slope, page);
    require(room.holds(plan.result));
    const int size = static_cast<int>(background.size());
    const Grey canvas =
        checked_grey(buffer, room.height, int64_t{room.width} * size, int64_t{room.width} * size);
    const auto corner = [&](int height, int width) { return canvas.part({0, width * size, 0, height}); };
    const ConstGrey source{buffer, page.height, page.width * size, page.width * size};
    const Grey sheared_twice = corner(plan.result.height, plan.columns.lines);
    const Grey result = corner(plan.result.height, plan.result.width);
    PixelShearer shearer(background, result.width);

    // The first step is to spread the rows to their new length, which the first shear does on its way.
    const Progress progress{callback, rotation_steps};
    progress.report(0);
    progress.report(1);
    shearer.shear_rows(plan.rows, source, corner(page.height, plan.columns.lines));
    progress.report(2);
    shearer.shear_columns(plan.columns, sheared_twice);
    progress.report(3);
    if (plan.rows_again) shearer.shear_rows(*plan.rows_again, sheared_twice, result);
    if (!canvas.empty()) clear_around(result, canvas);
    progress.report(4);
}

}  // namespace talmir
