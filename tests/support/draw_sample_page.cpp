// Writes the generator's A4 page as a PNG file, for the demo.
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/page_generator.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: draw_sample_page FILE.png\n", stderr);
        return EXIT_FAILURE;
    }
    const talmir::RgbPlane page = talmir::test::draw_rgb_page({.skew = 0.03});
    // libpng expects the struct to be zeroed, its opaque pointer included, before the version and
    // the format are set.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = page.width;
    png.height = page.height;
    png.format = PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // A row stride of 0 tells libpng that the rows are packed, three bytes to a pixel.
    if (png_image_write_to_file(&png, argv[1], 0, page.data, 0, nullptr)) return EXIT_SUCCESS;
    std::fprintf(stderr, "draw_sample_page: %s: %s\n", argv[1], png.message);
    return EXIT_FAILURE;
}
