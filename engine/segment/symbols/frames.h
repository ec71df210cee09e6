// A frame is a bitmap of one shape alone, with a white border around it.
#pragma once

#include "engine/core/raster/plane.h"
#include "engine/segment/symbols/symbol_set.h"

namespace talmir {

inline constexpr int frame_border = 2;

constexpr int frame_size(int box_size)
{
    return box_size + 2 * frame_border;
}

/// Its rows are whole 32-bit words. A white row and a `Word` follow the last, so that the comparison can load
/// words without minding where a frame ends.
struct Frame : ConstBitmap {};

/// A frame that owns its pixels.
class OwnedFrame {
public:
    OwnedFrame() = default;
    /// All white, for a shape of the size of `box`.
    explicit OwnedFrame(Rect box);

    Bitmap pixels() { return pixels_; }
    operator Frame() const { return {pixels_}; }

private:
    Bitmap pixels_;
    Buffer<uint8_t> bytes_;
};

OwnedFrame tm_component_bitmap(const stt_box& component, const RunList& runs);

/// The frames of all the instances. Narrow ones are drawn once. Wide ones, such as those of long slanted
/// lines, could together take many times the page, and are drawn when they are asked for.
class FrameStore {
public:
    explicit FrameStore(const SymbolSet& set);

    /// The frame may lie in `spare`.
    Frame frame(int32_t instance, OwnedFrame& spare) const
    {
        if (kept_[instance].data) [[likely]] {
            return kept_[instance];
        }
        return spare = tm_component_bitmap(set_.instances[instance], set_.runs);
    }

private:
    const SymbolSet& set_;
    std::vector<uint8_t> bytes_;
    std::vector<Frame> kept_;
};

}  // namespace talmir
