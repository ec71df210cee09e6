// The search keeps a map of candidate positions. It starts with the even columns, which the first tile thins
// out in a coarse test: with both dilated sides dilated once more, so that a match one pixel away passes too.
// Then, for every tile, the survivors bring back their eight neighbours and are tested exactly. Each tile can
// thus lie one pixel beside the one before it.
#include "engine/segment/pattern/search.h"

#include "engine/core/raster/bitmap_ops.h"

namespace talmir {
namespace {

constexpr uint8_t every_column = 0xFF, columns_0_2_4_6 = 0xAA, columns_1_3_5_7 = 0x55;

/// The two sides of a test that are dilated, and so give it its leeway.
struct Leeway {
    ConstBitmap zone;
    ConstBitmap tile;
};

BitPlane candidate_map(const PatternSearch& search, uint8_t columns)
{
    const ConstBitmap pattern = search.pattern.thinned;
    return BitPlane::filled(search.zone.dilated.height - pattern.height + 1,
                            search.zone.columns.length() - pattern.width + 1, columns);
}

BitPlane dilated_copy(ConstBitmap src)
{
    BitPlane dilated = roomy_plane(src.height, src.width);
    dilate_words_3x3(src, dilated);
    return dilated;
}

Leeway exact_leeway(const PatternSearch& search, Rect tile)
{
    return {search.zone.dilated,
            search.pattern.dilated.part({tile.x0, whole_words(tile.x1), tile.y0, tile.y1})};
}

/// Clears the candidates at which `tile` of the pattern fails, and returns whether any is left.
bool patm_search_shifts(const PatternSearch& search, Rect tile, Leeway leeway, Bitmap candidates,
                        BestPositions* best = nullptr)
{
    const int x = search.zone.columns.x0 + tile.x0;
    std::vector<Stencil> stencils;
    stencils.emplace_back(search.pattern.thinned.part(tile), search.tolerances.forward, leeway.zone, x,
                          tile.y0);
    if (search.tolerances.backward) {
        const BitPlane uncovered = patm_copy_words(leeway.tile.part({0, tile.width(), 0, tile.height()}));
        bitmap_invert(uncovered);
        stencils.emplace_back(uncovered, *search.tolerances.backward, search.zone.background, x, tile.y0);
    }
    return patm_test_positions(stencils, candidates, best);
}

bool test_coarsely(const PatternSearch& search, Rect tile, Bitmap candidates)
{
    const Leeway exact = exact_leeway(search, tile);
    return patm_search_shifts(search, tile, {dilated_copy(exact.zone), dilated_copy(exact.tile)}, candidates);
}

std::vector<Rect> tiles_of(Rect pattern, TileSize size)
{
    const int rows = size.rows > 0 ? size.rows : pattern.height();
    const int width = size.width > 0 ? size.width : pattern.width();
    std::vector<Rect> tiles;
    for (int y = 0; y < pattern.y1; y += rows) {
        for (int x = 0; x < pattern.x1; x += width) {
            tiles.push_back(intersected({x, x + width, y, y + rows}, pattern));
        }
    }
    return tiles;
}

}  // namespace

BitPlane patm_search(const PatternSearch& search, TileSize tile_size)
{
    const std::vector<Rect> tiles = tiles_of(search.pattern.thinned.bounds(), tile_size);
    BitPlane candidates =
        candidate_map(search, search.zone.columns.x0 % 2 == 0 ? columns_0_2_4_6 : columns_1_3_5_7);
    bool any_left = test_coarsely(search, tiles.front(), candidates);
    for (auto tile = tiles.begin(); any_left && tile != tiles.end(); ++tile) {
        dilate_words_3x3(candidates, candidates);
        any_left = patm_search_shifts(search, *tile, exact_leeway(search, *tile), candidates);
    }
    return candidates;
}

BitPlane patm_search_weighted(const PatternSearch& search, BestPositions& best)
{
    const Rect whole = search.pattern.thinned.bounds();
    BitPlane candidates = candidate_map(search, every_column);
    patm_search_shifts(search, whole, exact_leeway(search, whole), candidates, &best);
    return candidates;
}

}  // namespace talmir
