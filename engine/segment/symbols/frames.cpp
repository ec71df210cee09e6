/*
 * Turns the runs of a component into a bordered bitmap, either in a buffer of its own or in one
 * block shared by the whole store. Layout and size are worked out first, without pixels, and the
 * data pointer is set once the memory exists.
 */
#include "engine/segment/symbols/frames.h"

namespace talmir {
namespace {

/// Every row of a component has a run, so frames up to this width take memory in proportion to the runs.
constexpr int max_kept_width = 256;

Bitmap frame_layout(Rect box, uint8_t* data = nullptr)
{
    return {data, frame_size(box.height()), frame_size(box.width()), word_stride(frame_size(box.width()))};
}

size_t storage_size(ConstBitmap frame)
{
    return frame.size_bytes() + frame.stride + sizeof(Word);
}

void draw(const stt_box& component, const RunList& runs, Bitmap frame)
{
    // Moves the top left corner of the box to (2, 2), inside the border.
    const int dx = frame_border - component.x0, dy = frame_border - component.y0;
    for (const run& r : runs_of(component, runs)) {
        paint_span(frame.row(r.y + dy), r.x0 + dx, r.x1 + dx, Colour::black);
    }
}

size_t kept_size(const stt_box& instance)
{
    return instance.width() <= max_kept_width ? storage_size(frame_layout(instance.rect())) : 0;
}

}  // namespace

OwnedFrame::OwnedFrame(Rect box) : pixels_(frame_layout(box)), bytes_(storage_size(pixels_))
{
    std::ranges::fill(bytes_, 0);
    pixels_.data = bytes_.data();
}

OwnedFrame tm_component_bitmap(const stt_box& component, const RunList& runs)
{
    OwnedFrame frame(component.rect());
    draw(component, runs, frame.pixels());
    return frame;
}

FrameStore::FrameStore(const SymbolSet& set) : set_(set), kept_(set.instances.slots())
{
    size_t total = 0;
    for (const stt_box& instance : set.instances) total += kept_size(instance);
    // The block gets its full size before any frame points into it; growing it later could move it
    // and leave those pointers stale.
    bytes_.resize(total);

    uint8_t* free_space = bytes_.data();
    for (int32_t i = set.instances.head(); i != no_item; i = set.instances.next(i)) {
        const stt_box& instance = set.instances[i];
        const size_t size = kept_size(instance);
        // An instance wider than 256 keeps a null data pointer, which tells `frame` to draw it on
        // request.
        if (size == 0) continue;
        const Bitmap frame = frame_layout(instance.rect(), std::exchange(free_space, free_space + size));
        draw(instance, set.runs, frame);
        kept_[i] = {frame};
    }
}

}  // namespace talmir
