/* A small host of talmir: prepares one scanned page for OCR, and splits it into MRC layers for the archive.
 *
 *     clean_page PAGE.png FOLDER
 */
#define _POSIX_C_SOURCE 199309L

#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <talmir.h>
#include <time.h>

enum { RGB = 3, SPECKLE_PIXELS = 12, SPECKLE_DISTANCE = 6 };

/* A colour image without row padding, or a 1-bit image whose rows are whole 32-bit words. */
typedef struct {
    /* Comes from new_image; whoever holds the image last frees it. */
    uint8_t* data;
    int32_t height, width, stride;
    int is_1bit;
} image;

/* Set by main before the first write_png. */
static const char* folder;

static void fail(const char* what, const char* why)
{
    fprintf(stderr, "clean_page: %s: %s\n", what, why);
    exit(EXIT_FAILURE);
}

/* Does not return on a negative status, so callers use their results without further tests. */
static void check(int32_t status, const char* what)
{
    if (status < 0) fail(what, "the page is too large, or memory ran out");
}

static void* allocate(size_t rows, size_t row_bytes)
{
    void* block = calloc(rows, row_bytes);
    check(block ? 0 : -1, "allocating an image");
    return block;
}

static image new_image(int32_t height, int32_t width, int is_1bit)
{
    /* A 1-bit row of 33 pixels takes 64 / 32 * 4 = 8 bytes, and a colour row of 33 takes 99. */
    const int32_t stride = is_1bit ? (width + 31) / 32 * 4 : width * RGB;
    return (image){allocate(height, stride), height, width, stride, is_1bit};
}

static image read_png(const char* path)
{
    /* Transparent pixels are blended onto this, since the RGB format has no alpha channel. */
    const png_color white = {255, 255, 255};
    png_image png = {.version = PNG_IMAGE_VERSION};
    FILE* file = fopen(path, "rb");
    if (!file) fail(path, strerror(errno));
    if (!png_image_begin_read_from_stdio(&png, file)) fail(path, "this is not a PNG image that can be read");
    /* Must follow the begin call, which fills in the file's own format; libpng then converts grey
       or palette pages to three bytes a pixel. */
    png.format = PNG_FORMAT_RGB;
    const image page = new_image(png.height, png.width, 0);
    if (!png_image_finish_read(&png, &white, page.data, page.stride, NULL)) fail(path, png.message);
    fclose(file);
    return page;
}

static uint8_t* bits_as_grey(image page)
{
    uint8_t *grey = allocate(page.height, page.width), *out = grey;
    for (int32_t y = 0; y < page.height; ++y) {
        /* The cast keeps the offset of a large page from overflowing 32 bits. */
        const uint8_t* row = page.data + (size_t)y * page.stride;
        /* The remainder is taken first, then the shift: pixel 10 is bit 0x80 >> 2 = 0x20 of byte
           1. A set bit is ink and becomes 0. */
        for (int32_t x = 0; x < page.width; ++x) *out++ = row[x / 8] & 0x80 >> x % 8 ? 0 : 255;
    }
    return grey;
}

static void write_png(const char* name, image page)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.png", folder, name);
    png_image png = {.version = PNG_IMAGE_VERSION,
                     .width = page.width,
                     .height = page.height,
                     .format = page.is_1bit ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB,
                     .flags = PNG_IMAGE_FLAG_FAST};
    uint8_t* grey = page.is_1bit ? bits_as_grey(page) : NULL;
    /* A row stride of 0 tells libpng that rows are packed, which holds for both the grey copy and
       a colour image. */
    if (!png_image_write_to_file(&png, path, 0, grey ? grey : page.data, 0, NULL)) fail(path, png.message);
    free(grey);
    /* The 29 blanks put the path two columns past the 27 that a line of report normally fills. */
    printf("%29s%s\n", "", path);
}

static double now_ms(void)
{
    /* The monotonic clock does not jump when the system time is set. */
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static void report(const char* step, double start)
{
    printf("%-16s%8.1f ms\n", step, now_ms() - start);
}

/* The binariser pulls the page through a callback, row by row. */
typedef struct {
    image page;
    size_t y;
} row_cursor;

static int32_t read_row(void* context, int32_t next, uint8_t* line)
{
    row_cursor* cursor = context;
    /* A colour page is read twice, so a next of 0 must rewind the cursor. */
    cursor->y = next ? cursor->y + 1 : 0;
    /* The stride of a colour image is exactly the 3 * width bytes that the reader has to deliver. */
    memcpy(line, cursor->page.data + cursor->y * cursor->page.stride, cursor->page.stride);
    return 0;
}

static image binarise(image page)
{
    const double start = now_ms();
    const image bits = new_image(page.height, page.width, 1);
    row_cursor cursor = {page, 0};
    bi_handle* handle = bi_setup(read_row);
    /* RGB serves as the page kind here, and is also the bytes of a pixel. A null handle makes this
       call fail, so one check covers the setup too. */
    check(bi_gradl_do(handle, &cursor, RGB, page.width, 0, page.width, 0, page.height, bits.data),
          "binarising");
    bi_upset(handle);
    report("binarise", start);
    return bits;
}

static image deskew(image bits)
{
    int32_t angle, denominator, height, width;
    double start = now_ms();
    /* Measuring comes first because it also gives the height and width that the deskewed image
       needs. */
    check(
        skbitmap_mem(bits.data, bits.height, bits.width, bits.stride, &angle, &denominator, &height, &width),
        "measuring the skew");
    report("measure skew", start);
    /* With a denominator of 512, an angle of 20 is a slope of about 2.2 degrees, rising to the
       right. */
    printf("%29sthe lines rise by %d in %d\n", "", angle, denominator);

    start = now_ms();
    const image level = new_image(height, width, 1);
    check(skrotbmp_mem(angle, denominator, bits.data, bits.height, bits.width, bits.stride, level.data,
                       level.height, level.width, level.stride, NULL),
          "deskewing");
    report("deskew", start);
    return level;
}

static void despeckle(image bits)
{
    const double start = now_ms();
    /* Erases components of up to 12 pixels, but spares those within 7 rows and columns of a larger
       one, such as dots and accents. */
    check(despeckl_c_mem(bits.data, bits.height, bits.width, bits.stride, SPECKLE_PIXELS, SPECKLE_DISTANCE),
          "despeckling");
    report("despeckle", start);
}

static void remove_lines(image bits)
{
    const double start = now_ms();
    lrm_handle* handle = lrm_init_mem(bits.data, bits.height, bits.width, bits.stride);
    /* The bitwise or runs both passes and stays negative when either returns -1. A logical or
       would skip the second pass after a failure and turn the -1 into 1, which check accepts. */
    check(lrm_do_horz(handle) | lrm_do_vert(handle), "removing the lines");
    lrm_exit(handle);
    report("remove lines", start);
}

static void split_into_layers(image page)
{
    const image mask = new_image(page.height, page.width, 1);
    /* Rounding up keeps each layer at least one pixel wide and high: a width of 10 gives 3 here
       and 4 for the paper. */
    const image ink = new_image((page.height + 3) / 4, (page.width + 3) / 4, 0);
    const image paper = new_image((page.height + 2) / 3, (page.width + 2) / 3, 0);

    const double start = now_ms();
    mrc_handle* handle = mrc_setup();
    /* The null binarisation lets the library make its own, so its row length of 0 is not used. */
    check(mrc_do_segment(handle, RGB, page.data, NULL, page.height, page.width, 0, mask.data, mask.height,
                         mask.width, mask.stride, ink.data, ink.height, ink.width, paper.data, paper.height,
                         paper.width),
          "splitting into layers");
    mrc_upset(handle);
    report("MRC layers", start);

    write_png("mrc-mask", mask);
    write_png("mrc-foreground", ink);
    write_png("mrc-background", paper);
    free(mask.data);
    free(ink.data);
    free(paper.data);
}

int main(int argc, char** argv)
{
    if (argc != 3) fail("usage", "clean_page PAGE.png FOLDER");
    folder = argv[2];
    const image page = read_png(argv[1]);
    printf("%s, %d x %d pixels\n", argv[1], page.width, page.height);

    const image bits = binarise(page);
    write_png("1-binarised", bits);
    const image level = deskew(bits);
    write_png("2-deskewed", level);
    /* This step and the next edit level in place, so each state is written out before the
       following step changes it. */
    despeckle(level);
    write_png("3-despeckled", level);
    remove_lines(level);
    write_png("4-without-lines", level);
    /* Works on the page as scanned, so the layers are not deskewed and need not line up with
       level. */
    split_into_layers(page);

    free(level.data);
    free(bits.data);
    free(page.data);
    return EXIT_SUCCESS;
}
