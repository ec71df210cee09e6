// The rows of one row of cells are summed column by column as they are read; the columns of each cell are
// then summed in turn.
#include <functional>
#include <numeric>
#include <utility>

#include "engine/core/grey/luma.h"
#include "engine/geometry/skew/count_map.h"

namespace talmir {
namespace {

// What the sum of a cell's grey values is taken from. White paper thus weighs a little in the vertical map.
constexpr int darkest_horizontal_cell = 255 * cell_length * cell_thickness;
constexpr int darkest_vertical_cell = 256 * cell_length * cell_thickness;

/// One reading of a page, from its first row on.
class BandReader {
public:
    explicit BandReader(const StreamedPage& page)
        : page_(page),
          row_(std::max<size_t>(page.width, 1) * (page.kind == PixelKind::grey ? 1 : 3)),
          sums_(page.width)
    {}

    /// Reads `rows` more rows, and returns the sum of their grey values for each column.
    const uint16_t* read_band(int rows)
    {
        std::fill(sums_.begin(), sums_.end(), 0);
        for (int y = 0; y < rows; ++y) {
            if (std::exchange(started_, true)) {
                sk_read_next_row();
            } else {
                sk_read_first_row();
            }
            std::transform(sums_.begin(), sums_.end(), row_.begin(), sums_.begin(), std::plus());
        }
        return sums_.data();
    }

private:
    void sk_read_first_row() { read_row(0); }
    void sk_read_next_row() { read_row(1); }

    void read_row(int32_t flag)
    {
        page_.reader(page_.context, flag, row_.data(), page_.width);
        if (page_.kind == PixelKind::grey) return;
        const ChannelOrder order = order_of(page_.kind);
        luma_row(Luma::thousandths, order, row_.data(), page_.width, row_.data());
    }

    StreamedPage page_;
    std::vector<uint8_t> row_;
    std::vector<uint16_t> sums_;
    bool started_ = false;
};

}  // namespace

CountMap grey_count_map_h(const StreamedPage& page)
{
    CountMap map(page.width / cell_length, page.height / cell_thickness);
    BandReader reader(page);
    for (int k = 0; k < map.strip_length(); ++k) {
        const uint16_t* sums = reader.read_band(cell_thickness);
        for (int strip = 0; strip < map.strips(); ++strip, sums += cell_length) {
            map.strip(strip)[k] = darkest_horizontal_cell - std::accumulate(sums, sums + cell_length, 0);
        }
    }
    return map;
}

CountMap grey_count_map_v(const StreamedPage& page)
{
    CountMap map(page.height / cell_length, page.width / cell_thickness);
    BandReader reader(page);
    for (int strip = 0; strip < map.strips(); ++strip) {
        const uint16_t* sums = reader.read_band(cell_length);
        uint16_t* cells = map.strip(strip);
        for (int64_t k = 0; k < map.strip_length(); ++k) {
            cells[k] = darkest_vertical_cell - sums[2 * k] - sums[2 * k + 1];
        }
    }
    return map;
}

}  // namespace talmir
