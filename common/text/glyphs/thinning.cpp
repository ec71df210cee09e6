// Thinning peels the shape in rounds. A round may remove only border pixels that touch an interior one, so
// the ends of thin strokes stay. Those candidates are found a word at a time; each is then judged, in row
// order, by the neighbours that it still has.
#include "common/text/glyphs/thinning.h"

#include <string_view>

#include "engine/core/morphology/neighbourhood.h"

namespace common {
namespace {

using namespace talmir;

/// '1' where a pixel must stay, indexed by its black neighbours: bit 0 is the upper left one, and the bits go
/// round clockwise.
constexpr std::string_view keep_table = "00000100010001000111111101000100"
                                        "01111111010001000111111101000100"
                                        "01111111111111111111111111111111"
                                        "01111111010001000111111101000100"
                                        "00001100110011001111111111001100"
                                        "00001100000000000000110000000000"
                                        "00001100110011001111111111001100"
                                        "00001100000000000000110000000000";

bool must_stay(ConstBitmap shape, int x, int y)
{
    constexpr std::pair<int, int> clockwise[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                                 {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
    int mask = 0, bit = 1;
    for (const auto& [dx, dy] : clockwise) {
        if (shape.bounds().contains(x + dx, y + dy) && is_black(shape.row(y + dy), x + dx)) mask |= bit;
        bit <<= 1;
    }
    return keep_table[mask] == '1';
}

/// Returns whether a pixel went.
bool peel(Bitmap shape, Bitmap beside_interior)
{
    map_3x3(shape, beside_interior, [](const Neighbourhood& p) { return p.centre & p.all_of_4(); });
    map_3x3(beside_interior, beside_interior,
            [](const Neighbourhood& p) { return ~p.centre & p.any_of_8(); });

    bool peeled = false;
    for (int y = 0; y < shape.height; ++y) {
        for (int i = 0; i < words_for(shape.width); ++i) {
            const Word candidates =
                read_word(shape.row(y), shape.width, i) & read_word(beside_interior.row(y), shape.width, i);
            for (Word rest = mirrored(candidates); rest != 0; rest &= rest - 1) {
                const int x = i * word_bits + std::countr_zero(rest);
                if (must_stay(shape, x, y)) continue;
                set_white(shape.row(y), x);
                peeled = true;
            }
        }
    }
    return peeled;
}

}  // namespace

SharedImage thin_image(const Image& bitonal)
{
    throw_unless(bitonal.type() == ImageType::bitonal, "thin_image: the image must be bitonal");
    BasicImage skeleton(bitonal);
    const BitPlane work = BitPlane::filled(skeleton.height(), skeleton.width(), 0);
    while (peel(skeleton.bitmap(), work)) {
    }
    return share(std::move(skeleton));
}

}  // namespace common
