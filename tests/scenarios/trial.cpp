/*
 * Draws the sizes, buffers and painted pages that scenarios hand to the library, and folds what
 * comes of them into one digest. A page starts as a blank, which works out a stride and takes its
 * block from buffer. The trial keeps each block until its destructor frees it, and finish adds
 * them all to the digest in the order they were made. RowFeed::read serves a page row by row to a
 * callback.
 */
#include "tests/scenarios/trial.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/scenarios/painter.h"

namespace talmir::test {
namespace {

constexpr int64_t largest_buffer = 8 << 20;
// A fixed fill, so that bytes nobody writes add the same to the digest in each run.
constexpr uint8_t unwritten = 0xA5;

}  // namespace

void insist(bool kept, const char* promise)
{
    if (kept) return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

Trial::~Trial()
{
    for (const std::span<uint8_t> block : buffers_) std::free(block.data());
}

Size Trial::size()
{
    const auto either_way = [&](int a, int b) { return chance(50) ? Size{a, b} : Size{b, a}; };
    if (misbehaves()) {
        // With one extent 0 the other can be vast, as packed rows then need no memory.
        return either_way(0, goes_to_extremes(50) ? pick({65536, 1 << 29, INT_MAX}) : between(0, 40));
    }
    if (goes_to_extremes(2)) {
        const int length = pick({4096, 32767, 65535}) + between(-2, 2);
        return either_way(length, between(1, 3));
    }
    const int longest = goes_to_extremes(2) ? 700 : pick({8, 40, 80, 160, 160});
    return {between(1, longest), between(1, longest)};
}

std::pair<int, int> Trial::range(int extent)
{
    if (chance(50)) return {0, extent};
    const int first = between(0, extent - 1);
    return {first, between(first + 1, extent)};
}

uint8_t* Trial::buffer(int64_t size)
{
    if (size < 0 || size > largest_buffer) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size));
    std::memset(block, unwritten, size);
    // A seventeenth buffer makes at() throw instead of writing past the array.
    buffers_.at(buffer_count_++) = {block, static_cast<size_t>(size)};
    return block;
}

Image Trial::blank(Size size, int bits_per_pixel, Rows rows)
{
    const int unit = rows == Rows::words || rows == Rows::loose_words ? 4 : 1;
    // Rounds up to whole units: 33 pixels of one bit take 5 bytes packed, or 8 in words.
    int64_t stride = (int64_t{size.width} * bits_per_pixel + 8 * unit - 1) / (8 * unit) * unit;
    if (rows == Rows::loose || rows == Rows::loose_words) {
        stride += unit * pick({0, 0, 0, 1, 2, 3, 9});
        // The stride may fall short of the pixels, but the block is sized from the same stride, so
        // the rows stay inside it.
        if (misbehaves()) stride -= between(1, 4);
    }
    stride = std::clamp<int64_t>(stride, 0, INT_MAX);
    return {buffer(size.height * stride), size.height, size.width, static_cast<int>(stride)};
}

Image Trial::page(Size size, int bits_per_pixel, Rows rows)
{
    const Image image = blank(size, bits_per_pixel, rows);
    if (image.data && image.height > 0 && image.stride > 0) paint(*this, image, bits_per_pixel);
    return image;
}

void Trial::mix(uint64_t value)
{
    // Without the + 1, zeros mixed into a digest of 0 would leave it at 0 and go unnoticed.
    outcome_.digest = std::rotl(((outcome_.digest + 1) ^ value) * 0x9E3779B97F4A7C15, 29);
}

void Trial::note_bytes(const void* bytes, size_t size)
{
    for (size_t i = 0; i < size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, static_cast<const uint8_t*>(bytes) + i, std::min<size_t>(size - i, 8));
        mix(word);
    }
}

Outcome Trial::finish()
{
    for (const std::span<uint8_t> block : buffers_) note_bytes(block.data(), block.size());
    return outcome_;
}

int32_t RowFeed::read(void* feed, int32_t next, uint8_t* row)
{
    auto& [trial, page, y] = *static_cast<RowFeed*>(feed);
    // A next of 0 starts again at the first row, so the page can be read more than once.
    y = next ? y + 1 : 0;
    insist(y < page.height, "no row below the page is read");
    trial.note(next);
    std::copy_n(page.row(y), page.stride, row);
    return 0;
}

}  // namespace talmir::test
