// One run, from the page to its three layers.
#pragma once

#include "engine/core/memory/allocation.h"
#include "engine/segment/mrc/handle.h"

namespace talmir {

/// Where a layer goes. Without a buffer of the host's it allocates one, but only when that is first written,
/// by which time most work buffers are gone.
class LayerBuffer {
public:
    LayerBuffer(uint8_t* host_buffer, int height, int width)
        : height(height), width(width), data_(host_buffer)
    {}

    bool exists() const { return data_ != nullptr; }

    template <int Bits>
    View<uint8_t, Bits> view(ptrdiff_t stride)
    {
        if (!data_) {
            owned_.reset(static_cast<uint8_t*>(talmir_malloc(height * static_cast<size_t>(stride))));
            data_ = &checked(owned_.get());
        }
        return {data_, height, width, stride};
    }

    template <int Channels>
    Pixels<Channels> pixels()
    {
        return view<8 * Channels>(ptrdiff_t{Channels} * width);
    }

    /// Hands the allocated buffer over.
    uint8_t* release() { return owned_.release(); }

    const int height, width;

private:
    uint8_t* data_;
    Block<uint8_t> owned_;
};

/// The arguments of a run, as the host gave them.
struct Segmentation {
    int channels;
    const uint8_t* page;
    /// The size of the page, and the host's binarisation of it unless the pointer is null.
    Bitmap one_bit;
    LayerBuffer mask;
    int mask_stride;
    LayerBuffer foreground, background;
    int threads;
};

/// Checks the sizes of `job` and fills its layers. Throws when it cannot.
void segment_page(const mrc_handle& handle, Segmentation& job);

}  // namespace talmir
