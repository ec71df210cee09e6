// A slide cuts the rows into blocks of its length. The span that starts at any row is then the rest of
// that row's block and the beginning of the next, and both of those are running results. That takes three
// operations a word whatever the length, and works in place.
#include "engine/core/morphology/column_strip.h"

#include <functional>

#include "engine/core/raster/bits.h"

namespace talmir {
namespace {

template <class Row, class Combine>
Row combined(const Row& a, const Row& b, Combine combine)
{
    Row result;
    for (size_t i = 0; i < result.size(); ++i) result[i] = combine(a[i], b[i]);
    return result;
}

// The order of the operands matters: the pixels of `b` are taken out of `a`.
constexpr auto and_not = [](uint64_t a, uint64_t b) { return a & ~b; };

/// With the length spelt out, the copy of a whole row of the strip is inlined.
template <size_t Whole>
void copy_bytes(void* to, const void* from, size_t count)
{
    count == Whole ? std::memcpy(to, from, Whole) : std::memcpy(to, from, count);
}

}  // namespace

ColumnStrip::ColumnStrip(Bitmap page, Rect window, int lead)
    : page_(page),
      window_(window),
      lead_(lead),
      first_byte_(window.x0 / 8),
      rows_(static_cast<size_t>(lead) + window.height())
{}

bool ColumnStrip::load_next()
{
    // The byte count starts at 0, so the first call stays at the window's first byte. If the
    // window runs from byte 0 to byte 125, the calls load 64 bytes, then 61, and then return
    // false.
    first_byte_ += bytes_;
    bytes_ = std::min<ptrdiff_t>(strip_bytes, bytes_for(window_.x1) - first_byte_);
    if (bytes_ == 0) return false;

    // A full strip overwrites the window's rows entirely, so only the leading rows need whitening
    // again after the last slide. A narrower strip would keep old pixels on its right, so
    // everything is cleared.
    std::fill_n(rows_.data(), bytes_ == strip_bytes ? lead_ : rows_.size(), Row{});
    Row* row = rows_.data() + lead_;
    for (int y = window_.y0; y < window_.y1; ++y) {
        copy_bytes<strip_bytes>(row++, page_.row(y) + first_byte_, bytes_);
    }
    return true;
}

template <class Combine>
void ColumnStrip::slide(int64_t length, Combine combine)
{
    Row* rows = rows_.data();
    const auto size = static_cast<int64_t>(rows_.size());
    const auto row_at = [&](int64_t i) { return i < size ? rows[i] : Row{}; };

    // With length 3, the upward loop turns rows 0 to 2 into r0-r2, r1-r2 and r2; the downward loop
    // then adds r3 to row 1 and r3-r4 to row 2. The next block is still unmodified when it is
    // read, which is what allows working in place. The length must be positive, or the loop never
    // advances.
    for (int64_t block = 0; block < size; block += length) {
        const int64_t next_block = block + length;
        const int64_t end = std::min(next_block, size);

        Row rest = row_at(next_block - 1);
        for (int64_t i = end - 1; i >= block; --i) rows[i] = rest = combined(rest, rows[i], combine);

        Row beginning = row_at(next_block);
        for (int64_t i = block + 1; i < end; ++i) {
            beginning = combined(beginning, row_at(i + length - 1), combine);
            rows[i] = combined(rows[i], beginning, combine);
        }
    }
}

void ColumnStrip::slide_or(int64_t length)
{
    slide(length, std::bit_or());
}

void ColumnStrip::slide_and(int64_t length)
{
    slide(length, std::bit_and());
}

void ColumnStrip::keep_single_pixels()
{
    // Holds the previous row as it was before being overwritten; reading it back from the strip
    // would give the filtered row.
    Row above{};
    for (size_t i = 0; i + 1 < rows_.size(); ++i) {
        const Row neighbours = combined(above, rows_[i + 1], std::bit_or());
        above = rows_[i];
        rows_[i] = combined(above, neighbours, and_not);
    }
    rows_[rows_.size() - 1] = Row{};
}

template <class Combine>
void ColumnStrip::store_with(Combine combine)
{
    const auto column = [&](int x) {
        // Columns are relative to the strip and clamped to it, so a window edge in another strip
        // selects up to the strip's own edge.
        return static_cast<int>(std::clamp<ptrdiff_t>(x - 8 * first_byte_, 0, 8 * strip_bytes));
    };
    Row inside{};
    paint_span(reinterpret_cast<uint8_t*>(inside.data()), column(window_.x0), column(window_.x1),
               Colour::black);

    Row old{};
    for (int y = window_.y0; y < window_.y1; ++y) {
        uint8_t* bytes = page_.row(y) + first_byte_;
        copy_bytes<strip_bytes>(&old, bytes, bytes_);
        // No lead is added to the index, so the result moves up by that much. With a lead of 2 and
        // a slide of 5, window row y receives the combination of rows y - 2 to y + 2.
        Row row = combined(old, rows_[y - window_.y0], combine);
        // Takes the new bit inside the window and the old one elsewhere: old 1100, new 1010 and
        // inside 0011 give 1110.
        for (size_t i = 0; i < row.size(); ++i) row[i] = old[i] ^ ((old[i] ^ row[i]) & inside[i]);
        copy_bytes<strip_bytes>(bytes, &row, bytes_);
    }
}

void ColumnStrip::store(Merge merge)
{
    switch (merge) {
        case Merge::replace:
            return store_with([](uint64_t, uint64_t made) { return made; });
        case Merge::add:
            return store_with(std::bit_or());
        case Merge::clear:
            return store_with(and_not);
    }
}

}  // namespace talmir
