// A position matches when the thinned pattern lies inside the dilated page (the forward test), and the
// thinned page under the pattern lies inside the dilated pattern (the backward test). Together they forgive a
// change of stroke width and a shift by one pixel. All work is done on copies of the zone and the pattern.
#include "engine/segment/pattern/matcher.h"

#include "engine/core/boundary.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/segment/pattern/thinning.h"

namespace talmir {
namespace {

void dilate_repeatedly(int passes, Bitmap bitmap)
{
    if (passes == 1) return dilate_words_3x3(bitmap, bitmap);
    for (const Axis axis : {Axis::horizontal, Axis::vertical}) {
        require_ok(dilate_runs(nullptr, axis, passes, bitmap, bitmap.bounds()));
    }
}

ConstBitmap with_whole_words(ConstBitmap bitmap)
{
    return {bitmap.data, bitmap.height, whole_words(bitmap.width), bitmap.stride};
}

/// Blackens the columns of a dilated pattern in which the page may hold anything.
void excuse_margins(Bitmap dilated, int pattern_width, bool kerning)
{
    const int touching = kerning && pattern_width > 0 ? 1 : 0;
    for (int y = 0; y < dilated.height; ++y) {
        paint_span(dilated.row(y), 0, touching, Colour::black);
        paint_span(dilated.row(y), pattern_width - touching, whole_words(pattern_width), Colour::black);
    }
}

/// Drops the last results, and prepares a search unless the zone leaves the pattern no room.
std::optional<PatternSearch> begin_run(patm_handle& handle)
{
    handle.matches.reset();
    handle.weight_a = handle.weight_b = handle.weight_c = 0;
    const ConstBitmap pattern = handle.pattern;
    require(handle.image.data && pattern.data && !pattern.empty());
    if (handle.zone.width() <= pattern.width || handle.zone.height() <= pattern.height) return std::nullopt;

    const int64_t pixels = popcount_words(pattern);
    Tolerances tolerances{pixels * handle.forward_match / 100, std::nullopt};
    if (handle.backward_match < full_tolerance) tolerances.backward = pixels * handle.backward_match / 100;
    return PatternSearch{patm_prepare_image(handle), patm_prepare_pattern(handle), tolerances};
}

void store_matches(patm_handle& handle, ConstBitmap positions, WhenFull when_full)
{
    handle.matches = cluster_positions(positions, handle.max, when_full);
    const int x = handle.zone.x0, y = handle.zone.y0;
    for (patm_match& m : *handle.matches) m = {m.x_left + x, m.x_right + x, m.y_top + y, m.y_bottom + y};
}

}  // namespace

ConstBitmap checked_words(const uint32_t* words, int height, int width, int bytes_per_line)
{
    require(bytes_per_line % 4 == 0 && bytes_per_line >= word_stride(width));
    return {reinterpret_cast<const uint8_t*>(words), height, width, bytes_per_line};
}

void set_pattern(patm_handle& handle, ConstBitmap pattern)
{
    require(handle.image.bounds().contains(pattern.bounds()));
    handle.pattern = pattern;
    handle.prepared_pattern = {};
}

void patm_set_prepared_pattern(patm_handle& handle, ConstBitmap thinned, Bitmap dilated)
{
    require(dilated.data && dilated.bounds() == thinned.bounds() &&
            dilated.stride >= word_stride(dilated.width));
    set_pattern(handle, thinned);
    excuse_margins(dilated, dilated.width, handle.kerning);
    handle.prepared_pattern = dilated;
}

PreparedZone patm_prepare_image(const patm_handle& handle)
{
    const Rect zone = handle.zone;
    const int lead = zone.x0 % pattern_word_bits;
    const ConstBitmap words = handle.image.part({zone.x0 - lead, whole_words(zone.x1), zone.y0, zone.y1});

    PreparedZone prepared{patm_copy_words(words), {}, {lead, lead + zone.width()}};
    dilate_repeatedly(handle.forward_dilate, prepared.dilated);
    if (handle.backward_match < full_tolerance) {
        prepared.background = patm_copy_words(words);
        // The thinned columns are counted from the first word, not from the zone's left edge.
        thin_bits(handle.backward_thin, prepared.background.part({0, zone.width(), 0, zone.height()}));
        bitmap_invert(prepared.background);
    }
    return prepared;
}

PreparedPattern patm_prepare_pattern(const patm_handle& handle)
{
    BitPlane thinned = patm_copy_words(handle.pattern);
    if (handle.prepared_pattern.data) {
        return {std::move(thinned), patm_copy_words(with_whole_words(handle.prepared_pattern))};
    }

    BitPlane dilated = patm_copy_words(with_whole_words(thinned));
    dilate_repeatedly(handle.backward_dilate, dilated);
    excuse_margins(dilated, thinned.width, handle.kerning);
    thin_bits(handle.forward_thin, thinned);
    return {std::move(thinned), std::move(dilated)};
}

void find_pattern(patm_handle& handle)
{
    const std::optional<PatternSearch> search = begin_run(handle);
    const TileSize tile{handle.tile_rows, handle.tile_width};
    store_matches(handle, search ? patm_search(*search, tile) : BitPlane(), WhenFull::stop);
}

void patm_do_weighted(patm_handle& handle)
{
    const std::optional<PatternSearch> search = begin_run(handle);
    BestPositions best;
    store_matches(handle, search ? patm_search_weighted(*search, best) : BitPlane(), WhenFull::keep_widening);
    if (best.box.empty()) return;
    handle.weight_a = static_cast<uint32_t>(best.score);
    handle.weight_b = handle.zone.x0 + (best.box.x0 + best.box.x1 - 1) / 2;
    handle.weight_c = handle.zone.y0 + (best.box.y0 + best.box.y1 - 1) / 2;
}

}  // namespace talmir
