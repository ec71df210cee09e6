/*
 * Lets each pixel that is not 0 vote for the lines that pass through it. The unit normals of all
 * angles are computed once, then each such pixel is projected onto each normal, and its signed
 * distance from the centre picks the cell. The default variant derives the table's size from the
 * image, hands it back to the caller and runs the same transform.
 */
#include "common/image/measure/hough.h"

#include <cmath>

#include "common/image/errors.h"
#include "common/image/point.h"

namespace common {
namespace {

/// Results depend on these very digits.
constexpr double half_turn = 3.1415926;
constexpr int default_angles = 360;

double diagonal_of(const Image& image)
{
    const double width = image.width(), height = image.height();
    return std::sqrt(width * width + height * height);
}

}  // namespace

void hough_transform(const Image& image, std::vector<uint32_t>& votes, int angles, int radii)
{
    throw_unless(angles >= 0 && radii >= 0, "hough_transform: angles and radii must not be negative");
    std::vector<Point2d> normals;
    // A floating counter keeps `a / angles` from being an integer division: angle 90 of 360 gives
    // 45 degrees.
    for (double a = 0; a < angles; ++a) {
        normals.push_back({std::cos(a / angles * half_turn), std::sin(a / angles * half_turn)});
    }
    votes.resize(normals.size() * radii);

    const double diagonal = diagonal_of(image);
    const int centre_x = image.width() / 2, centre_y = image.height() / 2;
    for_each_position(image.bounds(), [&](int x, int y) {
        if (image.get_pixel(x, y) == 0) return;
        for (size_t a = 0; a < normals.size(); ++a) {
            const double distance = (y - centre_y) * normals[a].y + (x - centre_x) * normals[a].x;
            // Distance 0 falls in the middle: with 100 radii, 50.5 is cut to 50. Near the positive
            // end the rounding can reach `radii` itself, and without the test below that vote
            // would land in the next angle's row.
            const int radius = truncated((distance / diagonal + 0.5) * radii + 0.5);
            if (radius < radii) ++votes[a * radii + radius];
        }
    });
}

void hough_transform_default(const Image& image, std::vector<uint32_t>& votes, int* angles, int* radii)
{
    *angles = default_angles;
    *radii = truncated(diagonal_of(image));
    hough_transform(image, votes, *angles, *radii);
}

}  // namespace common
