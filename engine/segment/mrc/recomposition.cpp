// Each row of the background is stretched once, and the foreground is copied over it run by run.
#include "engine/segment/mrc/recomposition.h"

#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

/// A layer as seen at the size of the page.
template <int Channels>
class StretchedLayer {
public:
    StretchedLayer(ConstPixels<Channels> layer, Rect page)
        : layer_(layer), height_(page.height()), columns_(page.width())
    {
        // Rounds down, so 3 layer columns under 7 page columns give 0, 0, 0, 1, 1, 2, 2, and the
        // last index stays inside the layer. The product of two widths is taken in 64 bits, as it
        // can exceed 32.
        for (int x = 0; x < page.width(); ++x) columns_[x] = int64_t{x} * layer.width / page.width();
    }

    const uint8_t* source_of(int y) const { return layer_.row(int64_t{y} * layer_.height / height_); }

    // The span counts page pixels, while `source` is a layer row as `source_of` returns it.
    void copy(const uint8_t* source, Span span, uint8_t* row) const
    {
        const uint32_t* columns = columns_.data();
        for (ptrdiff_t x = span.x0; x < span.x1; ++x) {
            std::memcpy(row + Channels * x, source + size_t{Channels} * columns[x], Channels);
        }
    }

private:
    ConstPixels<Channels> layer_;
    int height_;
    Buffer<uint32_t> columns_;
};

}  // namespace

template <int Channels>
void recompose(ConstBitmap mask, ConstPixels<Channels> foreground, ConstPixels<Channels> background,
               Pixels<Channels> page)
{
    const StretchedLayer<Channels> ink(foreground, page.bounds()), paper(background, page.bounds());
    RunScanner scanner(page.width);
    Buffer<uint8_t> paper_row(page.row_bytes());
    const uint8_t* paper_source = nullptr;

    for (int y = 0; y < page.height; ++y) {
        // Page rows that fall on the same layer row get the same pointer, so a background of half
        // the height is stretched at every second row only. The null start makes the first row
        // count as new.
        if (const uint8_t* source = paper.source_of(y); source != paper_source) {
            paper_source = source;
            paper.copy(source, {0, page.width}, paper_row.data());
        }
        // The background must go down first, as the runs below overwrite only their own pixels.
        std::ranges::copy(paper_row, page.row(y));
        const uint8_t* ink_source = ink.source_of(y);
        for (const Span run : scanner.scan(mask.row(y), 0, page.width)) {
            ink.copy(ink_source, run, page.row(y));
        }
    }
}

template void recompose<1>(ConstBitmap, ConstGrey, ConstGrey, Grey);
template void recompose<3>(ConstBitmap, ConstRgb, ConstRgb, Rgb);

}  // namespace talmir
