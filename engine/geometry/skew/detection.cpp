// Skew by projection profiles. Summed along the slope of its lines, a page gives a profile of steep peaks
// and valleys; along any other slope they smear. The slope whose profile has the largest sum of squared
// steps is looked for in large steps on a coarse map, then in steps of 1/512 on a fine one.
//
// That is done for text lines and for vertical edges, and the clearer of the two answers is taken.
#include "engine/geometry/skew/detection.h"

#include <span>

#include "engine/geometry/skew/profile.h"

namespace talmir {
namespace {

struct Method {
    skew_angle max_coarse_slope;
    int coarse_step;
    /// Leaves out the ends of a long profile, where the edge of the page makes steps of its own.
    bool trims_ends;
    /// Whether the last position of a profile counts, for horizontal lines. For vertical ones it never does.
    bool scores_last_row;
};

constexpr Method standard_method{92, 4, true, true};

/// On a small page the scores are weighed as if it had sides of this length.
constexpr int shortest_weighed_side = 256;

struct Candidate {
    skew_angle slope = 0;
    double score = 0;
};

/// `centre`, then up to `reach` above it, then as far below. Among equal scores the first wins.
std::vector<skew_angle> slopes_around(skew_angle centre, int reach, int step)
{
    std::vector<skew_angle> slopes{centre};
    for (const int side : {1, -1}) {
        for (int distance = step; distance <= reach; distance += step) {
            slopes.push_back(centre + side * distance);
        }
    }
    return slopes;
}

// Away from the sums that a profile keeps, every step is 0 - 0, and adding 0 leaves a sum of squares as it
// is. So only the step into the sums, the steps between them and the step out of them are taken, in order,
// and the score is that of the whole profile.
double skew_profile_score(const Profile& profile, int64_t first, int64_t end)
{
    double score = 0;
    const auto add = [&score](int64_t step) {
        const auto s = static_cast<double>(step);
        score += s * s;
    };
    const std::vector<int64_t>& sums = profile.sums;
    const int64_t last = std::min(end, profile.end_of_sums() + 1);
    int64_t k = std::max(first + 1, profile.first);
    if (sums.empty() || k >= last) return score;
    if (k == profile.first) add(sums[k++ - profile.first]);
    for (; k < std::min(last, profile.end_of_sums()); ++k) {
        add(sums[k - profile.first] - sums[k - 1 - profile.first]);
    }
    if (k < last) add(-sums.back());
    return score;
}

/// The positions to leave out at both ends of each profile of one search. They follow from the whole map,
/// kept cells or not, like the profiles' lengths.
int64_t end_trim(const CountMap& map, std::span<const skew_angle> slopes)
{
    skew_angle steepest = 0;
    for (const skew_angle slope : slopes) steepest = std::max(steepest, std::abs(slope));
    return map.strip_length() > 2 * strip_shift(steepest, map.strips()) ? map.strips() / 8 : 0;
}

Candidate best_of(const Method& method, Axis lines, const CountMap& map, std::span<const skew_angle> slopes)
{
    Candidate best{slopes.front()};
    if (map.empty()) return best;
    const int64_t trim = method.trims_ends ? end_trim(map, slopes) : 0;
    const int unscored = lines == Axis::horizontal && method.scores_last_row ? 0 : 1;
    for (const skew_angle slope : slopes) {
        const Profile profile = project(map, slope);
        const double score = skew_profile_score(profile, trim, profile.length - unscored - trim);
        if (score > best.score) best = {slope, score};
    }
    return best;
}

Candidate search(const Method& method, Axis lines, const CountMap& fine)
{
    const int step = method.coarse_step;
    const Candidate rough =
        best_of(method, lines, halve_count_map(fine), slopes_around(0, method.max_coarse_slope, step));
    return best_of(method, lines, fine, slopes_around(rough.slope, step - 1, 1));
}

Candidate skew_search_h(const Method& method, const CountMap& fine)
{
    return search(method, Axis::horizontal, fine);
}

/// A page whose lines rise to the right has columns that lean the other way.
Candidate skew_search_v(const Method& method, const CountMap& fine)
{
    const Candidate lean = search(method, Axis::vertical, fine);
    return {-lean.slope, lean.score};
}

Skew clearer_of(Candidate horizontal, Candidate vertical, Dimensions page)
{
    const bool vertical_wins = std::max(page.width, shortest_weighed_side) * vertical.score >
                               std::max(page.height, shortest_weighed_side) * horizontal.score;
    return vertical_wins ? Skew{vertical.slope, Axis::vertical} : Skew{horizontal.slope, Axis::horizontal};
}

Skew bitmap_skew(const Method& method, ConstBitmap page)
{
    if (page.empty()) return {};
    const Candidate horizontal = skew_search_h(method, bitmap_count_map_h(page));
    const Candidate vertical = skew_search_v(method, bitmap_count_map_v(page));
    return clearer_of(horizontal, vertical, {page.height, page.width});
}

}  // namespace

Skew detect_skew(ConstBitmap page)
{
    return bitmap_skew(standard_method, page);
}

Skew detect_skew(const StreamedPage& page)
{
    if (page.height < cell_thickness) return {};
    bool even_tone = true;
    const auto examine = [&](const CountMap& map, auto search_in) {
        even_tone = even_tone && map.uniform();
        return search_in(standard_method, map);
    };
    const Candidate horizontal = examine(grey_count_map_h(page), skew_search_h);
    const Candidate vertical = examine(grey_count_map_v(page), skew_search_v);
    return even_tone ? Skew{} : clearer_of(horizontal, vertical, {page.height, page.width});
}

Skew skew_estimate_bitmap(skew_angle max_slope, int step, ConstBitmap page)
{
    require(step > 0 && page.stride % 4 == 0);
    return bitmap_skew({checked_size(max_slope, INT16_MAX), checked_size(step, INT16_MAX), false, false},
                       page);
}

}  // namespace talmir
