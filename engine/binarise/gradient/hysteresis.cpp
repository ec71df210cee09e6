// A depth-first walk from each edge pixel that no earlier walk has reached, in raster order. Because the
// depth is limited, the order of the walks and of the neighbours shapes the result.
#include "engine/binarise/gradient/hysteresis.h"

#include <array>

#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/plane.h"

namespace talmir {
namespace {

constexpr int max_steps = 65;

struct Step {
    int dx, dy;

    /// Its bit in a neighbourhood of nine bits, the upper left pixel being the highest.
    constexpr unsigned bit() const { return 0x100u >> (3 * (dy + 1) + dx + 1); }
};

constexpr Step steps_in_order[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

/// Whitens the pixels that it reaches. A position is the index of a pixel's bit in the plane.
class Walker {
public:
    explicit Walker(Bitmap unreached) : bits_(unreached.data), stride_(unreached.stride)
    {
        for (unsigned around = 1; around < first_step_.size(); ++around) {
            for (const Step& step : steps_in_order) {
                if (!(around & step.bit())) continue;
                first_step_[around] = step.dy * stride_ * 8 + step.dx;
                break;
            }
        }
    }

    void edge_hysteresis_follow(int x, int y) const
    {
        struct Visit {
            ptrdiff_t position;
            int depth;
        };
        // Only pixels with a second way to go are worth coming back to.
        Visit forks[max_steps];
        int pending = 0;
        for (Visit at{y * stride_ * 8 + x, 0};;) {
            const unsigned around = take(at.position);
            if (around && at.depth < max_steps) {
                forks[pending] = at;
                pending += (around & (around - 1)) != 0;
                at = {at.position + first_step_[around], at.depth + 1};
            } else if (pending > 0) {
                at = forks[--pending];
            } else {
                return;
            }
        }
    }

private:
    static unsigned load_pair(const uint8_t* bytes)
    {
        uint16_t pair;
        std::memcpy(&pair, bytes, sizeof pair);
        return __builtin_bswap16(pair);
    }

    /// Whitens a pixel and returns its neighbourhood. The store is as wide as the loads, so that the next
    /// step's load can be served from it.
    unsigned take(ptrdiff_t position) const
    {
        uint8_t* left = bits_ + ((position - 1) >> 3);
        const int shift = 13 - ((position - 1) & 7);
        const unsigned row = load_pair(left) & ~(2u << shift);
        const uint16_t stored = __builtin_bswap16(static_cast<uint16_t>(row));
        std::memcpy(left, &stored, sizeof stored);
        return (load_pair(left - stride_) >> shift & 7) << 6 | (row >> shift & 7) << 3 |
               (load_pair(left + stride_) >> shift & 7);
    }

    uint8_t* bits_;
    ptrdiff_t stride_;
    std::array<ptrdiff_t, 512> first_step_{};
};

}  // namespace

void edge_hysteresis(ConstBitmap followed, Bitmap edges)
{
    // The spare row takes the byte that a load at the end of the last row reads beyond it.
    BitPlane spare(followed.height + 1, followed.width, followed.stride);
    const Bitmap unreached = spare.rows(0, followed.height);
    std::fill_n(std::copy_n(followed.data, followed.size_bytes(), spare.data), spare.stride, 0);

    const Walker walker(unreached);
    for (int y = 0; y < edges.height; ++y) {
        for (int i = 0, words = words_for(edges.width); i < words; ++i) {
            Word starts = read_word(edges.row(y), edges.width, i);
            while (starts && (starts &= read_word(unreached.row(y), edges.width, i))) {
                walker.edge_hysteresis_follow(i * word_bits + std::countl_zero(starts), y);
            }
        }
    }
    bitmap_xor(unreached, followed);
    bitmap_or(edges, unreached);
}

}  // namespace talmir
