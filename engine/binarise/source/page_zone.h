// A zone of the host's page, and the one way in which its rows are pulled through the host's reader.
#pragma once

#include <vector>

#include "engine/core/boundary.h"
#include "engine/core/grey/luma.h"
#include "talmir.h"

namespace talmir {

inline constexpr int default_resolution = 300;

class PageZone {
public:
    /// Fails unless `kind` is a pixel kind and `zone` a non-empty part of a page `page_width` wide.
    PageZone(bi_line_reader reader, void* image, int32_t kind, int32_t page_width, Rect zone)
        : reader_(reader), image_(image), kind_(PixelKind{kind}), page_width_(page_width), zone_(zone)
    {
        require(zone.x0 >= 0 && zone.y0 >= 0 && !zone.empty() && zone.x1 <= page_width);
        require(is_valid(kind_));
    }

    int height() const { return zone_.height(); }
    int width() const { return zone_.width(); }
    PixelKind kind() const { return kind_; }
    bool is_colour() const { return kind_ != PixelKind::grey; }
    ChannelOrder order() const { return order_of(kind_); }

    /// The zone of a colour page that lies in memory with packed rows.
    ConstRgb within(const uint8_t* page) const
    {
        return ConstRgb{&checked(page), zone_.y1, page_width_, bytes(page_width_)}.part(zone_);
    }

    /// One pass of the reader: calls `visit(y, pixels)` for each row of the zone. Fails without a reader.
    template <class Visit>
    void for_each_row(Visit visit) const
    {
        std::vector<uint8_t> line(bytes(page_width_));
        pull([&](int) { return line.data(); }, [&](int y) { visit(y, line.data() + bytes(zone_.x0)); });
    }

    /// One pass of the reader over a grey page; `arrived(y)` follows the arrival of each row.
    template <class Arrived>
    void read_into(Grey grey, Arrived arrived) const
    {
        if (width() == page_width_) {
            pull([&](int y) { return grey.row(y); }, arrived);
        } else {
            for_each_row([&](int y, const uint8_t* pixels) {
                std::copy_n(pixels, grey.width, grey.row(y));
                arrived(y);
            });
        }
    }

private:
    ptrdiff_t bytes(int pixels) const { return ptrdiff_t{pixels} * (is_colour() ? 3 : 1); }

    void bi_read_first_line(uint8_t* line) const { reader_(image_, 0, line); }
    void bi_read_next_line(uint8_t* line) const { reader_(image_, 1, line); }

    /// The rows above the zone go where its first row will go.
    template <class LineFor, class Arrived>
    void pull(LineFor line_for, Arrived arrived) const
    {
        require(reader_ != nullptr);
        for (int y = 0; y < zone_.y1; ++y) {
            uint8_t* line = line_for(std::max(y - zone_.y0, 0));
            if (y == 0) {
                bi_read_first_line(line);
            } else {
                bi_read_next_line(line);
            }
            if (y >= zone_.y0) arrived(y - zone_.y0);
        }
    }

    bi_line_reader reader_;
    void* image_;
    PixelKind kind_;
    int page_width_;
    Rect zone_;
};

}  // namespace talmir
