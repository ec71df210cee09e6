/*
 * Writes grey and colour images as binary PGM and PPM files, with the resolution in a header
 * comment. The public functions differ in where a row comes from, a view or a caller's callback,
 * and share one writer that asks for the rows from top to bottom.
 */
#include "engine/geometry/debug/netpbm.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/boundary.h"
#include "platform/system.h"

namespace talmir {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// `row_at(y)` is asked for the samples of each row in turn.
template <int Bits, class RowAt>
void write_netpbm(const char* path, int width, int height, int resolution, RowAt row_at)
{
    require(path != nullptr && width >= 0 && height >= 0);
    std::unique_ptr<std::FILE, FileCloser> file(platform::open_file(path, "wb"));
    require(file != nullptr);
    std::fprintf(file.get(), "%s\n#resolution=%d \n%d %d\n255\n", Bits == 8 ? "P5" : "P6", resolution, width,
                 height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = row_at(y);
        if (width > 0) std::fwrite(row, 1, bytes_for(width, Bits), file.get());
    }
    // The error flag of a stream sticks, so one test covers the header and all rows.
    require(!std::ferror(file.get()));
    // Closing flushes what is still buffered, so a full disk may show only here. The release keeps
    // FileCloser from closing the file again.
    require(std::fclose(file.release()) == 0);
}

template <int Bits>
int write_view(const char* path, View<const uint8_t, Bits> page, int resolution)
{
    return guarded([&] {
        write_netpbm<Bits>(path, page.width, page.height, resolution, [&](int y) { return page.row(y); });
    });
}

}  // namespace

int write_pgm(const char* path, ConstGrey page, int resolution)
{
    return write_view(path, page, resolution);
}

int write_ppm(const char* path, ConstRgb page, int resolution)
{
    return write_view(path, page, resolution);
}

int write_ppm_from_lines(const char* path, RgbRowReader reader, void* context, int width, int height,
                         int resolution)
{
    return guarded([&] {
        require(reader != nullptr);
        std::vector<uint8_t> row;
        write_netpbm<Rgb::bits_per_pixel>(path, width, height, resolution, [&](int y) {
            // Sized here because write_netpbm has by now rejected a negative width.
            row.resize(bytes_for(width, Rgb::bits_per_pixel));
            reader(context, y == 0 ? 0 : 1, row.data());
            return row.data();
        });
    });
}

}  // namespace talmir
