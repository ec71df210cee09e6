// Work images that own their pixels.
#pragma once

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// A view that owns what it shows, so it passes wherever a view does. It moves, but does not copy.
template <int Bits>
class Plane : public View<uint8_t, Bits> {
public:
    Plane() = default;

    /// The pixels start uninitialised.
    Plane(int height, int width, ptrdiff_t stride)
        : View<uint8_t, Bits>{nullptr, height, width, stride}, bytes_(this->size_bytes())
    {
        this->data = bytes_.data();
    }

    /// Rows are packed; those of a 1-bit plane are whole 32-bit words.
    Plane(int height, int width)
        : Plane(height, width, Bits == 1 ? word_stride(width) : bytes_for(width, Bits))
    {}

    static Plane filled(int height, int width, uint8_t value)
    {
        Plane plane(height, width);
        plane.fill(value);
        return plane;
    }

    /// Zero bytes, with the size and row length of `model`.
    static Plane blank_like(View<const uint8_t, Bits> model)
    {
        Plane plane(model.height, model.width, model.stride);
        plane.fill(0);
        return plane;
    }

    /// A copy of every byte of `src`, with its row length and padding.
    static Plane copy_of(View<const uint8_t, Bits> src)
    {
        Plane plane(src.height, src.width, src.stride);
        std::copy_n(src.data, src.size_bytes(), plane.data);
        return plane;
    }

    /// A copy of the bytes that hold the pixels of `src`, in rows of just those bytes: it costs what the
    /// pixels cost, however long the rows of `src` are.
    static Plane copy_of_pixels(View<const uint8_t, Bits> src)
    {
        Plane plane(src.height, src.width, src.row_bytes());
        copy_rows(src, plane.view());
        return plane;
    }

    /// Sets every byte, padding included.
    void fill(uint8_t value) { std::fill_n(bytes_.data(), bytes_.size(), value); }

    View<uint8_t, Bits> view() const { return *this; }

private:
    Buffer<uint8_t> bytes_;
};

using BitPlane = Plane<1>;
using GreyPlane = Plane<8>;
using RgbPlane = Plane<24>;

}  // namespace talmir
