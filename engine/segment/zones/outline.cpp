// The outline alternates between the given horizontal sides and the vertical ones that they imply. The
// ends that lie on one column pair up from the bottom, so a corner with an odd number of unused ends below
// it is joined to the nearest of those, and any other corner to the nearest one above.
#include "engine/segment/zones/outline.h"

#include <unordered_map>

namespace talmir {
namespace {

/// The sides that the outline has not passed yet, by the columns of their ends.
class UnusedSides {
public:
    explicit UnusedSides(const std::vector<xside>& sorted_sides)
    {
        for (const xside& side : sorted_sides) {
            columns_[side.start].push_back(&side);
            if (side.end != side.start) columns_[side.end].push_back(&side);
        }
    }

    const xside& take(const xside& side)
    {
        for (const int x : {side.start, side.end}) {
            Column& column = columns_[x];
            const auto place = std::ranges::lower_bound(column, &side);
            if (place != column.end() && *place == &side) column.erase(place);
        }
        return side;
    }

    /// Takes the side at the other end of the vertical edge that leaves the corner.
    const xside& take_partner(int x, int y)
    {
        const Column& column = columns_[x];
        const auto below = std::ranges::upper_bound(column, y, {}, &xside::pos);
        if ((column.end() - below) % 2 == 1) return take(**below);
        const auto level = std::ranges::lower_bound(column, y, {}, &xside::pos);
        require(level != column.begin());
        return take(*level[-1]);
    }

private:
    using Column = std::vector<const xside*>;  ///< In row order.

    std::unordered_map<int, Column> columns_;
};

}  // namespace

std::vector<uint32_t> zone_outline_points(xzone& zone)
{
    const std::vector<xside> sides = normalize_zone_sides(zone);
    require(!sides.empty());

    std::vector<uint32_t> points;
    points.reserve(4 * sides.size());
    const auto add_corner = [&](int x, int y) {
        points.push_back(std::max(std::min(x, zone.box.x1 - 1), 0));
        points.push_back(std::max(std::min(y, zone.box.y1 - 1), 0));
    };

    UnusedSides unused(sides);
    const xside& top = unused.take(sides.front());
    int x = top.end, y = top.pos;
    add_corner(x, y);
    for (size_t passed = 1; passed < sides.size(); ++passed) {
        const xside& side = unused.take_partner(x, y);
        y = side.pos;
        add_corner(x, y);
        x = side.start == x ? side.end : side.start;
        add_corner(x, y);
    }
    add_corner(top.start, top.pos);
    return points;
}

}  // namespace talmir
