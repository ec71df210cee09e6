// The page is drawn upright with a round, soft pen, and then "scanned": turned, lit unevenly and grained.
#include "tests/support/page_generator.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/grey/luma.h"
#include "engine/core/raster/bits.h"
#include "tests/support/random.h"

namespace talmir::test {
namespace {

using Tint = std::array<int, 3>;
// Each ink channel is darker than the paper's, and stroke() depends on that: it keeps the darker
// value, so a lighter ink would leave no mark.
constexpr Tint paper{238, 234, 224};
constexpr Tint black_ink{32, 32, 40};
constexpr Tint red_ink{165, 30, 35};

/// The letters a to z as strokes. A point is two digits, column then row; the baseline is row 7.
constexpr std::string_view alphabet[] = {"13334447 4515061747",
                                         "0007 0413334446371706",
                                         "4433130406173746",
                                         "4047 4433130406173746",
                                         "054544331304061747",
                                         "30201117 0333",
                                         "4348391908 4433130406173746",
                                         "0007 0413334447",
                                         "0307 0101",
                                         "13180909 1111",
                                         "0007 3305 1437",
                                         "000617",
                                         "0307 04132427 24334447",
                                         "0307 0413334447",
                                         "130406173746443313",
                                         "0309 0413334446371706",
                                         "4349 4433130406173746",
                                         "0307 05132333",
                                         "43130415354637 3707",
                                         "11162737 0333",
                                         "0306173746 4347",
                                         "032743",
                                         "0317243743",
                                         "0347 4307",
                                         "0327 432819",
                                         "03430747"};

// letter() looks up a path by c - 'a' without a check, so words may hold nothing but lower-case a
// to z.
constexpr std::string_view words[] = {"the",     "page",  "of",    "a",     "scanned", "letter", "is",
                                      "quickly", "made",  "ready", "for",   "reading", "and",    "kept",
                                      "in",      "boxes", "with",  "every", "word",    "just",   "as",
                                      "it",      "was",   "size",  "paper", "ink",     "line"};

// Pixels from the top of one line to the top of the next. text() allows 10 * grid = 37 of them for
// a letter with its descender, which leaves 15 between lines.
constexpr int line_pitch = 52;
constexpr double grid = 3.7;

struct Point {
    double x, y;
};

class Artist {
public:
    explicit Artist(const PageRecipe& recipe) : page_(recipe.height, recipe.width), random_(recipe.seed)
    {
        for (size_t i = 0; i < page_.size_bytes(); ++i) page_.data[i] = paper[i % 3];
    }

    // Fills the area with random words from the top down. A line is dropped over its whole width
    // when the band from 26 pixels above its top to 52 below touches kept_free.
    void text(Rect area, Rect kept_free)
    {
        for (int y = area.y0; y + 10 * grid <= area.y1; y += line_pitch) {
            if (!intersected({area.x0, area.x1, y - line_pitch / 2, y + line_pitch}, kept_free).empty())
                continue;
            // Red is for the first line of an area taller than 208 pixels. Table cells come out
            // lower than 160, so their text is black.
            const Tint& ink = y == area.y0 && area.height() > 4 * line_pitch ? red_ink : black_ink;
            for (double x = area.x0;; x += 4 * grid) {
                const std::string_view word = words[random_.between(0, std::size(words) - 1)];
                // A letter moves the pen by at most four columns and a gap of two, 6 * grid, so
                // "page" reserves 4 * 22.2 = 88.8 pixels. The word that does not fit ends the
                // line, but has already used up a random number.
                if (x + word.size() * 6 * grid > area.x1) break;
                // The rounded origin makes a letter's strokes meet the pixels in the same way
                // wherever it stands; x keeps its fraction, so that the rounding does not add up
                // along the line.
                for (const char c : word) x += letter(c, {std::round(x), 1.0 * y}, ink);
            }
        }
    }

    void table(Rect area)
    {
        // On the default page the area is 2133 x 702 pixels, which gives 8 rows and 5 columns.
        const int rows = std::max(area.height() / 80, 1);
        const int columns = std::max(area.width() / 420, 1);
        // Multiplying before dividing spreads the remainder over the columns and puts the last
        // rule exactly on area.x1.
        const auto x_of = [&](int column) { return area.x0 + area.width() * column / columns; };
        const auto y_of = [&](int row) { return area.y0 + area.height() * row / rows; };
        for (int i = 0; i <= rows; ++i)
            stroke({1.0 * area.x0, 1.0 * y_of(i)}, {1.0 * area.x1, 1.0 * y_of(i)}, 1.5, black_ink);
        for (int i = 0; i <= columns; ++i)
            stroke({1.0 * x_of(i), 1.0 * area.y0}, {1.0 * x_of(i), 1.0 * area.y1}, 1.5, black_ink);
        for (int i = 0; i < rows * columns; ++i) {
            const int row = i / columns, column = i % columns;
            text({x_of(column) + 24, x_of(column + 1) - 24, y_of(row) + 24, y_of(row + 1)}, {});
        }
    }

    // Each channel gets its own wave length and phase, so the colours drift against each other.
    // Nothing is clipped here, unlike in stroke(): the area must lie on the page. Values stay
    // within 130 - 40 - 70 = 20 and 130 + 40 + 70 = 240, so they fit a byte.
    void picture(Rect area)
    {
        for (int k = 0; k < 3; ++k) {
            const double phase = random_.between(0, 628) / 100.0;
            for (int y = area.y0; y < area.y1; ++y) {
                const double bend = 2 * std::sin(y / 97.0 + phase);
                const double shade = 130 + 40 * std::cos(y / 150.0);
                for (int x = area.x0; x < area.x1; ++x) {
                    page_.row(y)[3 * x + k] =
                        static_cast<uint8_t>(shade + 70 * std::sin(x / (80.0 + 25 * k) + bend));
                }
            }
        }
    }

    void speckles()
    {
        for (int n = page_.height * page_.width / 2500; n > 0; --n) {
            // Braces evaluate from left to right, so x takes its random number before y with every
            // compiler.
            const Point at{1.0 * random_.between(0, page_.width), 1.0 * random_.between(0, page_.height)};
            const double radius = random_.between(6, 15) / 10.0;
            // A skewed scan repeats the edge of the paper, and would draw a speckle there out to a line.
            const double to_edge = std::min({at.x, at.y, page_.width - at.x, page_.height - at.y});
            if (to_edge > radius + 2) stroke(at, at, radius, black_ink);
        }
    }

    // Walks the scanned page and looks up where each pixel comes from, so that no pixel is left
    // without a value.
    RgbPlane scan(double skew, bool noise)
    {
        RgbPlane scanned(page_.height, page_.width);
        for (int y = 0; y < page_.height; ++y) {
            for (int x = 0; x < page_.width; ++x) {
                // For a small skew this is nearly a rotation about the centre. With 0.012 and a
                // width of 2480, column 0 reads 14.88 rows further down, so a line appears higher
                // at the left and falls to the right.
                const Point from{x + (y - page_.height / 2) * skew, y - (x - page_.width / 2) * skew};
                const int light =
                    noise ? random_.between(-5, 5) - 30 * (x + y) / (page_.height + page_.width) : 0;
                const Tint tint = sample(from);
                // The picture can be as dark as 20 and the light as low as -34, so the sum can
                // fall below zero and would wrap in a byte.
                for (int k = 0; k < 3; ++k) scanned.row(y)[3 * x + k] = std::clamp(tint[k] + light, 0, 255);
            }
        }
        return scanned;
    }

private:
    /// Returns how far the pen moves on.
    double letter(char c, Point origin, const Tint& ink)
    {
        const std::string_view path = alphabet[c - 'a'];
        const auto point = [&](size_t i) {
            return Point{origin.x + (path[i] - '0') * grid, origin.y + (path[i + 1] - '0') * grid};
        };
        double right = origin.x;
        // Neighbouring points share a stroke, and a space lifts the pen. In "0307 0101", i = 0
        // draws the stem; at i = 2 the space moves i to 5, where two equal points make the dot. A
        // part after a space therefore needs at least two points.
        for (size_t i = 0; i + 3 < path.size(); i += 2) {
            if (path[i + 2] == ' ') i += 3;
            stroke(point(i), point(i + 2), 1.8, ink);
            right = std::max({right, point(i).x, point(i + 2).x});
        }
        return right - origin.x + 2 * grid;
    }

    void stroke(Point a, Point b, double radius, const Tint& ink)
    {
        const auto whole = [](double v) { return static_cast<int>(v); };
        const Rect ends{whole(std::min(a.x, b.x)), whole(std::max(a.x, b.x)), whole(std::min(a.y, b.y)),
                        whole(std::max(a.y, b.y))};
        const Rect reach = intersected(ends.grown(whole(radius) + 3), page_.bounds());
        const Point along{b.x - a.x, b.y - a.y};
        // A dot has no length; the lower limit avoids dividing zero by zero.
        const double length_squared = std::max(along.x * along.x + along.y * along.y, 1e-9);
        for (int y = reach.y0; y < reach.y1; ++y) {
            for (int x = reach.x0; x < reach.x1; ++x) {
                const double t =
                    std::clamp(((x - a.x) * along.x + (y - a.y) * along.y) / length_squared, 0.0, 1.0);
                const Point off{x - a.x - t * along.x, y - a.y - t * along.y};
                // Distance from the stroke's middle line decides the cover: with radius 1.8 it is
                // full up to 1.3 pixels, half at 1.8 and nothing from 2.3 on.
                const double cover =
                    std::clamp(radius + 0.5 - std::sqrt(off.x * off.x + off.y * off.y), 0.0, 1.0);
                uint8_t* pixel = page_.row(y) + 3 * x;
                // Taking the darker value keeps the soft edge of one stroke from lightening
                // another where they cross or join.
                for (int k = 0; k < 3; ++k)
                    pixel[k] = std::min<int>(pixel[k], whole(paper[k] + (ink[k] - paper[k]) * cover));
            }
        }
    }

    Tint sample(Point at) const
    {
        constexpr int one = 256;
        const int x = static_cast<int>(std::clamp(at.x, 0.0, page_.width - 1.0) * one);
        const int y = static_cast<int>(std::clamp(at.y, 0.0, page_.height - 1.0) * one);
        const uint8_t* first = page_.row(y / one) + 3 * (x / one);
        // At the last column or row the clamped position has no fraction, so the step is 0 and
        // nothing beyond the page is read.
        const ptrdiff_t right = x % one ? 3 : 0, down = y % one ? page_.stride : 0;
        const auto across = [&](const uint8_t* p) { return p[0] * (one - x % one) + p[right] * (x % one); };
        Tint tint;
        for (int k = 0; k < 3; ++k) {
            // Weights are in 256ths on both axes: at.x = 10.25 takes 192 parts of column 10 and 64
            // of column 11.
            tint[k] =
                (across(first + k) * (one - y % one) + across(first + k + down) * (y % one)) / (one * one);
        }
        return tint;
    }

    RgbPlane page_;
    Random random_;
};

}  // namespace

// All steps draw from the artist's one random sequence, so changing their order, or adding a draw
// to one, changes what the later ones produce for the same seed. The scan comes last because it
// turns and lights everything drawn before it.
RgbPlane draw_rgb_page(const PageRecipe& recipe)
{
    const auto area = [&](int left, int right, int top, int bottom) {
        return Rect{recipe.width * left / 100, recipe.width * right / 100, recipe.height * top / 100,
                    recipe.height * bottom / 100};
    };
    constexpr int two_column_width = 1200;
    // These are the sides of the right-hand column, so the left one keeps all its lines. On a page
    // with a single column, lines level with the picture are dropped entirely.
    const Rect picture = recipe.picture ? area(52, 93, 25, 46) : Rect{};
    const int text_bottom = recipe.rules ? 71 : 94;

    Artist artist(recipe);
    if (recipe.text && recipe.width >= two_column_width) {
        artist.text(area(7, 48, 6, text_bottom), picture);
        artist.text(area(52, 93, 6, text_bottom), picture);
    } else if (recipe.text) {
        artist.text(area(7, 93, 6, text_bottom), picture);
    }
    artist.picture(picture);
    if (recipe.rules) artist.table(area(7, 93, 74, 94));
    if (recipe.noise) artist.speckles();
    return artist.scan(recipe.skew, recipe.noise);
}

GreyPlane draw_grey_page(const PageRecipe& recipe)
{
    const RgbPlane rgb = draw_rgb_page(recipe);
    GreyPlane grey(rgb.height, rgb.width);
    // One index serves both planes, which counts on rows without padding in each.
    for (size_t i = 0; i < grey.size_bytes(); ++i) {
        grey.data[i] = luma(Luma::fixed_point, rgb.data[3 * i], rgb.data[3 * i + 1], rgb.data[3 * i + 2]);
    }
    return grey;
}

BitPlane draw_bitonal_page(const PageRecipe& recipe)
{
    const GreyPlane grey = draw_grey_page(recipe);
    BitPlane bits = BitPlane::filled(grey.height, grey.width, 0);
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            // Even the darkest corner leaves plain paper at 190 or more, so uneven light does not
            // turn it black.
            if (grey.row(y)[x] < 128) set_black(bits.row(y), x);
        }
    }
    return bits;
}

}  // namespace talmir::test
