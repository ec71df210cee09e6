/* talmir: prepares scanned pages for OCR and archiving.
 *
 * Images. The caller owns every image and describes it by a pointer, a height in rows, a width in pixels
 * and a row length in bytes. A 1-bit image has its leftmost pixel in the most significant bit, and a set
 * bit is black. A grey image has a byte a pixel, 0 being black. A colour image has three bytes a pixel.
 * No byte outside the buffers so described is read or written.
 *
 * Results. Unless its comment says otherwise, a function returns 0 for success and -1 for failure. A null
 * pointer that the call would use, a negative size (an unsigned one of 2^31 or more counts as negative), a
 * row length too short for the width, or a size beyond the family's limit fails before any pixel is
 * written. When memory runs out a call fails, and leaks nothing. No C++ exception leaves the library.
 *
 * Threads. The library keeps no state but the allocation hooks, so any number of threads may work on
 * separate pages and handles. Threads of its own exist only during a call that was asked to use them.
 */
#ifndef TALMIR_H
#define TALMIR_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define TALMIR_API __attribute__((visibility("default")))
#else
#define TALMIR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ----------------------------------------------------------------------------------------------------------
 * Identity and memory
 * ------------------------------------------------------------------------------------------------------- */

/** "version of library: 15.3.44.20". The three identity texts are constant and belong to the library. */
TALMIR_API const char* talmir_get_version_number(void);
/** "git branch: " and the name of the source branch. */
TALMIR_API const char* talmir_get_branch_name(void);
/** "git sha: " and the 40 hexadecimal digits of the source revision. */
TALMIR_API const char* talmir_get_sha(void);

/* Allocation hooks. Every heap block of the library comes from the malloc hook and goes back through the
 * free hook that is installed at that time. A hook receives the default routine as its last argument and
 * may pass the request on to it. An allocating hook refuses by returning null; a free hook never receives
 * null. Blocks must be aligned as malloc aligns them.
 *
 * The hooks are process-wide and not locked: install them while no thread is inside the library and no
 * handle or MRC layer is alive. They are also called on the library's worker threads, several at a time.
 * Passing null to a setter restores the default. */
typedef void* (*talmir_malloc_hook)(size_t size, void* (*default_malloc)(size_t size));
typedef void (*talmir_free_hook)(void* block, void (*default_free)(void* block));
typedef void* (*talmir_realloc_hook)(void* block, size_t size,
                                     void* (*default_realloc)(void* block, size_t size));
typedef void* (*talmir_aligned_malloc_hook)(size_t size, size_t alignment,
                                            void* (*default_malloc)(size_t size, size_t alignment));

TALMIR_API void talmir_redefine_malloc(talmir_malloc_hook hook);
TALMIR_API void talmir_redefine_free(talmir_free_hook hook);

/* No function of this header reaches the hooks below. The default GPU routines allocate nothing. */
TALMIR_API void talmir_redefine_realloc(talmir_realloc_hook hook);
TALMIR_API void talmir_redefine_aligned_malloc(talmir_aligned_malloc_hook hook);
TALMIR_API void talmir_redefine_aligned_free(talmir_free_hook hook);
TALMIR_API void talmir_redefine_gpu_malloc(talmir_malloc_hook hook);
TALMIR_API void talmir_redefine_gpu_free(talmir_free_hook hook);

/* ----------------------------------------------------------------------------------------------------------
 * Binarisation
 * ------------------------------------------------------------------------------------------------------- */

/* Turns grey and colour pages into 1-bit pages, by one of three methods:
 *
 *   threshold   one level for the whole zone, given or found by Otsu's method;
 *   gradient    local levels taken at the edges of the strokes: the method of choice for OCR;
 *   edge-block  a level for each block of 4 x 4 pixels, from the edges around it: faster and coarser.
 *
 * Page. A run pulls the page through the host's row reader. `image` is passed to the reader as it is and
 * may be null. `kind` is 1 for grey, 2 for blue-green-red and 3 for red-green-blue pixels; `width` is the
 * number of pixels of a row. The zone is columns x0 .. x1 - 1 of rows y0 .. y1 - 1; it must not be empty,
 * and must lie within `width`. Sizes are not limited to 16 bits.
 *
 * Colour becomes grey as (19595 R + 38470 G + 7471 B) >> 16, except that a pixel whose channels lie 85 or
 * more apart is never brighter than 200, so that yellow ink survives.
 *
 * Bitmap. It receives y1 - y0 rows of (x1 - x0 + 31) / 32 * 4 bytes; the bits beyond the zone are 0. After
 * a lack of memory its content is undefined.
 *
 * A handle has no lock, and runs write to it: use it on one thread at a time. The host's callbacks are
 * called only on the calling thread. */
typedef struct bi_handle bi_handle;

/** Writes a whole row (`width` or 3 * `width` bytes) to `line`: row 0 when `next` is 0, else the row after
 * the last one delivered. The result is ignored. A run reads rows 0 .. y1 - 1 once for a grey page, twice
 * for a colour page, and once more for the colour dropout. */
typedef int32_t (*bi_line_reader)(void* image, int32_t next, uint8_t* line);

/** Receives a copy of the three bytes of a pixel that came out black, in the page's channel order. A result
 * of exactly 1 makes the pixel white. */
typedef int32_t (*bi_dropout_callback)(void* context, const uint8_t* pixel);

typedef struct bi_image_source {
    uint64_t reserved[3];  /**< Never read. */
    const uint8_t* pixels; /**< As for bi_set_image_pointer. */
} bi_image_source;

/** A handle with the default settings, or null. `reader` may be null when no run needs it. */
TALMIR_API bi_handle* bi_setup(bi_line_reader reader);
/** Releases the handle. Returns 0, also for null. */
TALMIR_API int32_t bi_upset(bi_handle* handle);

/** The 3 x 3 pre-filter: 0 (default) is off; otherwise a pixel weighs about 256 - `value` times as much as
 * each neighbour, so 255 smooths most and 248 is usual. It is skipped for a zone of one row or column, and
 * when no two adjacent pixels differ by more than 112.
 *
 * Beware: every threshold or gradient run first raises a non-zero value by 2, up to 255, and leaves it so
 * in the handle, even when it then refuses its zone or cannot read it. Set it anew before each run. */
TALMIR_API int32_t bi_set_smooth(bi_handle* handle, uint8_t value);
/** Non-zero: where the pre-filter runs, halftoned areas are first found and blurred; a zone of 2^31 pixels
 * or more then fails. Default 0. */
TALMIR_API int32_t bi_set_undithering(bi_handle* handle, uint8_t value);
/** Threshold method: pixels below `value` are black. 0 selects Otsu's level, and the pixels at or below it
 * are black. Default 128. */
TALMIR_API int32_t bi_set_thresh(bi_handle* handle, uint8_t value);
/** The contrast, in grey levels, that makes an edge; lower values keep fainter strokes. Default 40. Above
 * 246 the gradient method finds no edges, and only the black levels count. */
TALMIR_API int32_t bi_set_delta1(bi_handle* handle, uint8_t value);
/** The contrast down to which an edge is followed (gradient), or that the pixels around it must span
 * (edge-block). Default 32. */
TALMIR_API int32_t bi_set_delta2(bi_handle* handle, uint8_t value);
/** Sets delta1 to `value`, at least 1, and delta2 to 8 less, or below 16 to the half, rounded up. */
TALMIR_API int32_t bi_set_contrast(bi_handle* handle, uint8_t value);
/** Areas darker than this are black although they have no edges. Default 0. The gradient method scales both
 * black levels so that 128 stands for the page's middle grey, and ignores black2 while black1 is 0. */
TALMIR_API int32_t bi_set_black1(bi_handle* handle, uint8_t value);
/** Pixels darker than this are always black. Default 0. */
TALMIR_API int32_t bi_set_black2(bi_handle* handle, uint8_t value);
/** Sets black1 to `value` and black2 to three quarters of it, rounded down. */
TALMIR_API int32_t bi_set_brightness(bi_handle* handle, uint8_t value);
/** Gradient method: areas without edges take the mean of the levels around them (non-zero), or the least
 * (0, default). */
TALMIR_API int32_t bi_set_fill_mean(bi_handle* handle, uint8_t value);
/** Gradient method: non-zero looks for the edges in a smoothed copy of the page. Default 0. */
TALMIR_API int32_t bi_set_internal_gaussian_smoothing(bi_handle* handle, uint8_t value);
/** Gradient method, for faint pages: 1 stretches the gradients up to four times, 2 lowers delta1 and delta2
 * by that factor instead. 0 (default) and all other values do neither. */
TALMIR_API int32_t bi_set_normalize_magnitude(bi_handle* handle, uint8_t value);
/** Edge-block method: moves each level by `value` / 128 standard deviations of its edge pixels, normally
 * towards bolder strokes. Read as a signed byte: 128 .. 255 move it the other way. Default 0. */
TALMIR_API int32_t bi_set_sigma(bi_handle* handle, uint8_t value);
/** Only stored; no run reads it. Default 0. */
TALMIR_API int32_t bi_set_satur(bi_handle* handle, uint8_t value);
/** The number of threads, 1 (default) or more. With 2 or more:
 * - a page of kind 3 is converted from the image pointer, which must then be set, and not through the reader;
 * - the gradient method cuts the zone into that many bands, unless they would be lower than 16 rows. Bands
 *   are binarised on their own, with fill_mean, internal_gaussian_smoothing and normalize_magnitude off, so
 *   the bitmap depends on the count. */
TALMIR_API int32_t bi_set_nb_threads(bi_handle* handle, int32_t count);
/** The red-green-blue page for threaded runs, from row 0 on, in rows of exactly 3 * `width` bytes. It is
 * not copied. A null handle is ignored. */
TALMIR_API void bi_set_image_pointer(bi_handle* handle, const uint8_t* pixels);
/** Colour dropout ends each run on a colour page while both `callback` and `context` are non-null. It always
 * needs the reader: without one the run fails before it writes the bitmap. */
TALMIR_API int32_t bi_set_dropout(bi_handle* handle, bi_dropout_callback callback, void* context);
/** Keeps a copy of the UTF-8 text `folder`; nothing is ever written there. Null or malformed text fails and
 * leaves the old folder. */
TALMIR_API int32_t bi_set_debug_folder(bi_handle* handle, const char* folder);

/* Each stores its setting in `*value`. */
TALMIR_API int32_t bi_get_smooth(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_thresh(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_delta1(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_delta2(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_black1(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_black2(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_satur(const bi_handle* handle, uint8_t* value);
TALMIR_API int32_t bi_get_sigma(const bi_handle* handle, uint8_t* value);

/** The threshold method. */
TALMIR_API int32_t bi_thresh_do(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0,
                                int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);
/** The gradient method, on a page taken to have 300 dots per inch. */
TALMIR_API int32_t bi_gradl_do(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0,
                               int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);
/** bi_set_debug_folder and, unless that fails, bi_gradl_do. */
TALMIR_API int32_t bi_gradl_do_debug(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0,
                                     int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap, const char* folder);
/** The gradient method on a whole page; the bitmap has `height` rows. `resolution`, in dots per inch, only
 * sizes the window in which undithering looks for halftones: 65 pixels from 300 on, 33 from 150, else 17. */
TALMIR_API int32_t bi_gradl_do_with_resolution(bi_handle* handle, void* image, int32_t kind, int32_t height,
                                               int32_t width, int32_t resolution, uint8_t* bitmap);
/** The gradient method on `height` rows of exactly `width` grey bytes, into `height` rows of
 * (width + 31) / 32 * 4 bytes: no reader, pre-filter or dropout, but smooth is raised all the same. An empty
 * page succeeds. */
TALMIR_API int32_t bi_grey_gradl_do(bi_handle* handle, const uint8_t* grey, int32_t height, int32_t width,
                                    uint8_t* bitmap);
/** The edge-block method; it does not raise smooth. A zone of fewer than 13 rows or columns is cut at Otsu's
 * level instead. */
TALMIR_API int32_t bi_gradl_do_sobel(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0,
                                     int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);

/* Runs without a handle, on one thread. `mode` 0 filters nothing, 1 sets smooth to 248, and any other value
 * adds undithering. The bi_gradl pair uses a brightness of 128; all else is at its default. */
TALMIR_API int32_t bi_thresh(int32_t mode, uint8_t threshold, bi_line_reader reader, void* image,
                             int32_t kind, int32_t width, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                             uint8_t* bitmap);
TALMIR_API int32_t bi_thresh_dropout(int32_t mode, uint8_t threshold, bi_line_reader reader, void* image,
                                     bi_dropout_callback callback, void* context, int32_t kind, int32_t width,
                                     int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);
TALMIR_API int32_t bi_gradl(int32_t mode, bi_line_reader reader, void* image, int32_t kind, int32_t width,
                            int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);
TALMIR_API int32_t bi_gradl_dropout(int32_t mode, bi_line_reader reader, void* image,
                                    bi_dropout_callback callback, void* context, int32_t kind, int32_t width,
                                    int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap);

/** Delivers the grey zone that a run would binarise, in rows of x1 - x0 bytes: its first `grey_size` bytes.
 * A `grey_size` beyond the zone's fails. `smooth` and `undithering` act as the settings of those names, and
 * `smooth` is used as given, not raised; `resolution` as in bi_gradl_do_with_resolution. A page of kind 3
 * with 2 or more `threads` is read from `source`, which may otherwise be null, on at most as many threads as
 * the zone has rows; any other page is read through `reader`. A failure leaves `grey` untouched. */
TALMIR_API int32_t bi_color2greybuf(uint8_t smooth, bi_line_reader reader, void* image,
                                    const bi_image_source* source, int32_t kind, int32_t width,
                                    int32_t resolution, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                    uint8_t* grey, int32_t grey_size, int32_t threads, uint8_t undithering);

/* ----------------------------------------------------------------------------------------------------------
 * Skew, deskew and rotation by right angles
 * ------------------------------------------------------------------------------------------------------- */

/* Skew is a slope, `angle` / `denominator`; a positive one means that the lines of the page rise to the
 * right. The detectors give -95 to 95 over 512 (about 10.5 degrees either way). The slope of a page without
 * content means nothing. The deskew functions round a slope towards zero to a whole number over 512, and
 * fail when that is beyond -96 to 96 or the denominator is 0. */

/** Measures the skew of a 1-bit page, and gives the size that skrotbmp_mem needs for its result.
 * `bytes_per_line` must be a multiple of 4. Bad arguments leave all four results unwritten; when memory runs
 * out the slope is 0 / 512 and the size unwritten. */
TALMIR_API int32_t skbitmap_mem(const uint8_t* bits, int32_t height, int32_t width, int32_t bytes_per_line,
                                int32_t* angle, int32_t* denominator, int32_t* out_height,
                                int32_t* out_width);

/** Fills `row` with `width` pixels: of the page's first row when `flag` is 0, of the next row when it is 1.
 * The result is ignored. */
typedef int32_t (*sk_row_reader)(void* context, int32_t flag, uint8_t* row, int32_t width);

/** Measures the skew of a page whose `type` is 1 (grey), 2 (B, G, R) or 3 (R, G, B). The page is read twice
 * from the top, on the calling thread: height / 2 x 2 rows, then height / 16 x 16 rows. A page of one even
 * tone has the slope 0. Failures leave the slope as in skbitmap_mem. */
TALMIR_API int32_t sk_color_mem(sk_row_reader reader, void* context, int32_t type, int32_t height,
                                int32_t width, int32_t* angle, int32_t* denominator);

/** Called on the calling thread with `done` from 0 up to `total`; a value may come twice. Wherever one is
 * taken it may be null. */
typedef void (*skrot_progress_callback)(uint32_t done, uint32_t total);

/** The size that skrotbmp_mem needs for its result. `slope` is always over 512: the second argument is
 * ignored, and is no denominator. A failure writes nothing. */
TALMIR_API int32_t skrotbmp_dim(int32_t slope, int32_t ignored, int32_t height, int32_t width,
                                int32_t* out_height, int32_t* out_width);

/** Deskews a 1-bit page into the top left of `dst`, which must not overlap it, and makes all other bytes of
 * `dst` white. Up to a slope of 32 / 512, each connected shape that is lower and narrower than 512 / slope
 * pixels moves whole, undistorted; everything else is sheared. A slope of 0 copies whole bytes, and with an
 * `angle` of 0 and a `dst` of the same size and row length, all padding too, whatever the denominator.
 *
 * Returns -2 when a row length is below (its width + 31) / 32 x 4 or `dst` is smaller than skrotbmp_dim
 * says. With a slope other than 0, no size or row length may exceed 65535; up to 32 / 512, the page's height
 * and width may not exceed 32766, nor the deskewed width 32768. Only running out of memory leaves `dst`
 * partly written. */
TALMIR_API int32_t skrotbmp_mem(int32_t angle, int32_t denominator, const uint8_t* src, int32_t height,
                                int32_t width, int32_t src_bytes_per_line, uint8_t* dst, int32_t dst_height,
                                int32_t dst_width, int32_t dst_bytes_per_line,
                                skrot_progress_callback progress);

/** The same for a page whose ink is its clear bits: `dst` receives the deskewed complement of `src`, with
 * clear bits around it. */
TALMIR_API int32_t skrotbmp_b_mem(int32_t angle, int32_t denominator, const uint8_t* src, int32_t height,
                                  int32_t width, int32_t src_bytes_per_line, uint8_t* dst, int32_t dst_height,
                                  int32_t dst_width, int32_t dst_bytes_per_line,
                                  skrot_progress_callback progress);

/** The size that skrotimg_mem needs for its result; it can differ a little between a slope and its
 * opposite. An `angle` of 0 gives the page's size, whatever the denominator. A bad slope gives 0 x 0 and -1.
 */
TALMIR_API int32_t skrotdim(int32_t angle, int32_t denominator, int32_t height, int32_t width,
                            int32_t* out_height, int32_t* out_width);

/** Deskews a grey or colour page in place, with interpolation. `buffer` has room for out_height x out_width
 * pixels, at least the size that skrotdim gives. On entry it begins with `height` rows of `width` pixels; on
 * return its rows have `out_width` pixels. Neither has row padding. The corners that the rotation uncovers
 * get the one pixel at `background`, but any room beyond skrotdim's size gets zero bytes.
 *
 * A pixel is 1, 3 or 4 channels of a byte each, or 2 bytes: three channels of 5 bits, high byte first, under
 * a top bit that interpolation clears. An `angle` of 0 with an unchanged size succeeds at once, whatever the
 * other arguments. The progress total is 4. A failure leaves the buffer as it was. */
TALMIR_API int32_t skrotimg_bg_mem(int32_t angle, int32_t denominator, int32_t bytes_per_pixel,
                                   uint8_t* buffer, int32_t height, int32_t width, const uint8_t* background,
                                   int32_t out_height, int32_t out_width, skrot_progress_callback progress);

/** The same with a background of 0xFF bytes. */
TALMIR_API int32_t skrotimg_mem(int32_t angle, int32_t denominator, int32_t bytes_per_pixel, uint8_t* buffer,
                                int32_t height, int32_t width, int32_t out_height, int32_t out_width,
                                skrot_progress_callback progress);

/** Turns a 1-bit page clockwise by 90, 180 or 270 degrees into `dst`, which must not overlap it. Note that
 * the width comes first. `bytes_per_line` must be a multiple of 4. The row length of the result goes to
 * `out_bytes_per_line`, and its padding bits are white.
 *
 * A half turn keeps the row length and needs a `dst_size` of height x bytes_per_line. A quarter turn makes
 * `width` rows of (height + 31) / 32 x 4 bytes, but needs a `dst_size` of 8 x bytes_per_line such rows; what
 * those beyond the first `width` hold afterwards is unspecified. */
TALMIR_API int32_t qim_rotate_090(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                                  uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line);
TALMIR_API int32_t qim_rotate_180(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                                  uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line);
TALMIR_API int32_t qim_rotate_270(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                                  uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line);

/** The same by `mode`: 1 is a quarter turn counter-clockwise, 2 a half turn, 3 a quarter turn clockwise.
 * Here the height comes first. Any other mode does nothing, writes nothing and returns 0. */
TALMIR_API int32_t qim_rotate_bitmap(int32_t mode, const uint8_t* src, int32_t height, int32_t width,
                                     int32_t bytes_per_line, uint8_t* dst, int32_t dst_size,
                                     int32_t* out_bytes_per_line);

/** Turns a page of pixels of one or more bytes by `mode` 1, 2 or 3, as above; any other mode fails. Neither
 * page has row padding: each takes height x width x bytes_per_pixel bytes, and they must not overlap. The
 * size of the result goes to `out_height` and `out_width`. */
TALMIR_API int32_t qim_rotate_color(int32_t mode, int32_t bytes_per_pixel, const uint8_t* src, int32_t height,
                                    int32_t width, uint8_t* dst, int32_t* out_height, int32_t* out_width);

/* ----------------------------------------------------------------------------------------------------------
 * Scaling, rotation by any angle and perspective
 * ------------------------------------------------------------------------------------------------------- */

/* Scaling to any size. Rows are scaled first, then columns, and each pass truncates to a byte. Pixel i of
 * the destination lies at i * source size / destination size, without a half-pixel offset, and samples
 * beyond an edge repeat the edge. A reduction samples and does not average. Along an axis whose new size is
 * 2, 3/2 or 4/3 of the old one, rounded down, the first of these ratios that fits is used exactly, in
 * integers; other axes are scaled in double precision.
 *
 * An empty destination gives 0 and is left alone; an empty source for any other destination fails. After a
 * failure the destination is untouched. The `_with_threads` forms take a count of at least 1, use at most
 * 64 threads, the caller's among them, and give the same bytes for every count.
 *
 * The bicubic filter is the Catmull-Rom spline. Between the samples b and c of a, b, c, d it gives
 *     ((((3b - 3c + d - a) t + (2a - 5b + 4c - d)) t + (c - a)) t + 2b) / 2, clamped to 0 .. 255.
 * The bilinear filter gives c t + (1 - t) b; in double precision that can be one below a flat level. */

/** Grey pages. The bytes of a destination row beyond its width stay as they are. */
TALMIR_API int32_t bicubic_grey(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);
TALMIR_API int32_t bicubic_grey_with_threads(const uint8_t* src, int32_t height, int32_t width,
                                             int32_t stride, uint8_t* dst, int32_t dst_height,
                                             int32_t dst_width, int32_t dst_stride, int32_t threads);
TALMIR_API int32_t bilinear_grey(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                 uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);

/** 1-bit pages, scaled as grey; levels up to 128 become black. Both row lengths are at least
 * (width + 31) / 32 * 4. Whole destination rows are written, white beyond the width. */
TALMIR_API int32_t bicubic_bitonal(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                   uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);
TALMIR_API int32_t bicubic_bitonal_with_threads(const uint8_t* src, int32_t height, int32_t width,
                                                int32_t stride, uint8_t* dst, int32_t dst_height,
                                                int32_t dst_width, int32_t dst_stride, int32_t threads);
TALMIR_API int32_t bilinear_bitonal(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                    uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);

/** R, G, B pages, scaled as planes of Y, Cr and Cb, so that even a flat colour may move by a few levels.
 * The bytes of a destination row beyond its width stay as they are. */
TALMIR_API int32_t bicubic_rgb(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                               uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);
TALMIR_API int32_t bicubic_rgb_with_threads(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                            uint8_t* dst, int32_t dst_height, int32_t dst_width,
                                            int32_t dst_stride, int32_t threads);
TALMIR_API int32_t bilinear_rgb(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);

/** The same with the bicubic filter for Y and the bilinear one for Cr and Cb. */
TALMIR_API int32_t bicubic_rgb_o(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                 uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);
TALMIR_API int32_t bicubic_rgb_o_with_threads(const uint8_t* src, int32_t height, int32_t width,
                                              int32_t stride, uint8_t* dst, int32_t dst_height,
                                              int32_t dst_width, int32_t dst_stride, int32_t threads);

/* Rotation by any angle, in degrees, clockwise as displayed, with -360 < angle < 360. Source and destination
 * must not overlap.
 *
 * A multiple of 90 degrees is an exact copy, and the destination must have the turned height and width. At
 * 0 degrees it must also have the source's row length, and the rows are copied with their padding.
 *
 * At any other angle the destination may have any size: the centres of the two pages coincide, and what does
 * not fit is cut off. A pixel is interpolated between the four source pixels around its place, taken to the
 * nearest 1/16 of a pixel. A place counts as outside unless all four are in the source. */

/** The size of the upright box around the rotated page, rounded down. */
TALMIR_API int32_t rotate_image_dim(double angle, int32_t height, int32_t width, uint32_t* out_height,
                                    uint32_t* out_width);

/** Rotates a 1-bit page. A pixel is black when more than half of its weight is. Places outside the source
 * become white, and so, except at 0 degrees, does the padding of the destination's rows. Both row lengths are
 * at least (width + 31) / 32 * 4. For a quarter or a half turn the source's must be a multiple of 4, and the
 * destination's must be exactly that least length (quarter turn) or the source's (half turn). */
TALMIR_API int32_t rotate_bitonal(double angle, const uint8_t* src, int32_t height, int32_t width,
                                  int32_t stride, uint8_t* dst, int32_t dst_height, int32_t dst_width,
                                  int32_t dst_stride);

/** Rotates pixels of 1, 3 or 4 bytes, each byte on its own, rounding to nearest. Places outside the source
 * get the one pixel at `background`. Multiples of 90 degrees take any pixel size from 1 and do not read
 * `background`. Except at 0 degrees, the bytes of a destination row beyond its width stay as they are. */
TALMIR_API int32_t rotate_color(double angle, int32_t bytes_per_pixel, const uint8_t* background,
                                const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride);

/* Perspective. The outline of a photographed page is four corners (x, y) in source pixels, in the order top
 * left, top right, bottom right, bottom left. */

/** Puts four corners into that order, in place. Top left is the higher of the two leftmost (the one further
 * left when they are level), and the others follow clockwise around it. The outline is not judged. */
TALMIR_API int32_t check_points_order(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t* x2,
                                      int32_t* y2, int32_t* x3, int32_t* y3);

/** Proposes a size for the straightened page: the means of the opposite sides, with lengths and means
 * rounded down. Fails when either exceeds INT32_MAX. */
TALMIR_API int32_t give_appropriate_height_and_width(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                     int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                                     int32_t* out_height, int32_t* out_width);

/** Maps the outline onto the whole destination by a projective transform. Both pages are R, G, B with rows
 * of exactly 3 * width bytes, and must not overlap; note that widths come before heights.
 *
 * THE SOURCE IS OVERWRITTEN: on success, also with an empty destination, its pixels hold Y, Cr, Cb. Y is
 * sampled with the bicubic filter, and Cr and Cb with the bilinear one. Near the edges of the source, and
 * beyond them, a pixel of the source is taken without interpolation.
 *
 * The call fails, with both pages untouched, for an outline that is neither strictly convex nor a
 * parallelogram, and for an empty source with a destination that is not empty. */
TALMIR_API int32_t perspective_transformation_color(uint8_t* src, uint8_t* dst, int32_t width, int32_t height,
                                                    int32_t dst_width, int32_t dst_height, int32_t x0,
                                                    int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                                                    int32_t y2, int32_t x3, int32_t y3);

/* ----------------------------------------------------------------------------------------------------------
 * Despeckle, lines and underlines
 * ------------------------------------------------------------------------------------------------------- */

/* These functions edit a 1-bit page in place, except extract_underline. A row needs (width + 7) / 8 bytes,
 * and the bits after the width stay as they are. A page of height or width 0 succeeds. After a failure the
 * page is as it came, unless a comment says otherwise.
 *
 * A component is a set of black pixels that are connected through sides or corners. The despeckl_ functions
 * and pre_tva take heights and widths up to 32766. */

/** Erases every component of at most max_pixels pixels. The memory that it needs does not grow with the
 * height. After a failure some of the speckles may be gone. */
TALMIR_API int32_t despeckl_mem(uint8_t* bits, uint16_t height, uint16_t width, uint16_t bytes_per_line,
                                uint32_t max_pixels);
/** The same, but spares a speckle that comes within distance + 1 rows and columns of a larger component,
 * such as the dot of an i. With a distance of 0 it is despeckl_mem, and spares none. No distance is too
 * large: one of 2^31 or more reaches across the whole page. */
TALMIR_API int32_t despeckl_c_mem(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                                  uint32_t max_pixels, uint32_t distance);

/** Judges a component by the size of its bounding box and its pixel count: 1 erases it, and any other answer
 * keeps it. It is called on the caller's thread, for the components in the order of their last rows. Those
 * that end on one row come in the order of their first runs; where parts that began separately meet, the
 * whole takes the place of the part on the left. */
typedef int32_t (*despeckle_filter_callback)(void* context, uint32_t height, uint32_t width,
                                             uint32_t pixel_count);

/** Asks filter once about each component. After a failure some of the rejected ones may be gone. */
TALMIR_API int32_t despeckl_cb_mem(uint8_t* bits, uint16_t height, uint16_t width, uint16_t bytes_per_line,
                                   despeckle_filter_callback filter, void* context);
/** The same when distance is 0. Otherwise filter is then asked a second time, about each component of the
 * page with the survivors grown by distance on all sides. A pixel stays when either round keeps it. */
TALMIR_API int32_t despeckl_ccb_mem(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                                    despeckle_filter_callback filter, void* context, uint32_t distance);

/** Despeckles only the speckled regions of the page: those where a window of 65 x 65 pixels has more than
 * level / 150 colour changes a pixel, along its rows and along its columns. 15 is a usual level, and from 150
 * on nothing is speckled. A component is cut at the edge of a region, and its part inside is erased when that
 * has at most max_pixels. A page of 32 pixels or less either way stays as it is. resolution has no effect. */
TALMIR_API int32_t despeckl_selective(uint8_t* bits, uint32_t height, uint32_t width, int32_t bytes_per_line,
                                      uint16_t resolution, uint32_t max_pixels, int32_t level);

/** Erases the components that are taller than max_height, or have fewer pixels than min_density times the
 * longer side of their bounding box. Gaps of one pixel within a row count as black for this, but stay white.
 * A max_height above 32767 sets no limit. A min_density of 32768 or more counts as negative and, like 0,
 * erases nothing. */
TALMIR_API int32_t pre_tva(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                           uint32_t max_height, uint16_t min_density);

/* Line removal with a handle: lrm_init_mem, any setters, lrm_do_horz and lrm_do_vert as often as wanted, and
 * lrm_exit. */
typedef struct lrm_handle lrm_handle;

/** A handle with the default settings and the whole page as its zone, or null, also for a null page or too
 * short a row. The page is not copied: it must stay valid for the lrm_do_ calls. */
TALMIR_API lrm_handle* lrm_init_mem(uint8_t* page, uint16_t height, uint16_t width, uint16_t bytes_per_line);
/** Limits the work to columns x0 .. x1 - 1 of rows y0 .. y1 - 1; nothing outside is measured or changed.
 * Fails, keeping the old zone, when the rectangle is empty or reaches beyond the page. */
TALMIR_API int32_t lrm_set_zone(lrm_handle* handle, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1);

/* Six settings for each direction, in pixels, with their defaults. Every value is accepted.
 *   min_length    128  The shortest run that is a line. With 0 every run is one.
 *   max_thickness  16  Runs across the direction that are at least this long stay: crossing strokes and thick
 *                      bars. With 0 everything stays.
 *   max_gap         2  Shorter gaps do not interrupt a line.
 *   dilate          1  How far a line may waver to either side.
 *   clean_x         1  The columns that are also erased to the left and right of a line.
 *   clean_y         1  The rows that are also erased above and below it.
 * Beside a vertical line dilate + clean_x columns are cleared on each side. The margin of a horizontal line
 * is measured from the black pixels within dilate rows of it. */
TALMIR_API int32_t lrm_set_horz_min_length(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_horz_max_thickness(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_horz_max_gap(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_horz_dilate(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_horz_clean_x(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_horz_clean_y(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_min_length(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_max_thickness(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_max_gap(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_dilate(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_clean_x(lrm_handle* handle, uint16_t value);
TALMIR_API int32_t lrm_set_vert_clean_y(lrm_handle* handle, uint16_t value);

/** These remove the horizontal, or the vertical, lines of the zone with the settings of the moment. */
TALMIR_API int32_t lrm_do_horz(lrm_handle* handle);
TALMIR_API int32_t lrm_do_vert(lrm_handle* handle);
/** Frees the handle, and leaves the page alone. */
TALMIR_API int32_t lrm_exit(lrm_handle* handle);

/** These remove thin horizontal, or vertical, lines from the whole page.
 *
 * Solid areas are set aside first: runs of at least solid_min_length that stack up to max_thickness across
 * gaps shorter than solid_max_gap. In the rest, a line is a run of at least min_length once gaps shorter than
 * max_gap are closed. Whatever is thinner than max_thickness is erased within dilate pixels of a line, but
 * comes back where it joins a stroke across a gap shorter than max_thickness. A length of 2^31 or more acts
 * like 0. */
TALMIR_API int32_t linerm_h(uint8_t* page, uint32_t height, int32_t width, uint32_t bytes_per_line,
                            uint32_t max_thickness, uint32_t min_length, uint32_t max_gap,
                            uint32_t solid_min_length, uint32_t solid_max_gap, uint32_t dilate);
TALMIR_API int32_t linerm_v(uint8_t* page, uint32_t height, int32_t width, uint32_t bytes_per_line,
                            uint32_t max_thickness, uint32_t min_length, uint32_t max_gap,
                            uint32_t solid_min_length, uint32_t solid_max_gap, uint32_t dilate);

/** Copies the horizontal (direction 0) or vertical (any other) line segments of src to dst, and returns how
 * many columns, or rows, they cover; or -1, and dst may then hold anything. src and dst are separate buffers
 * of height x bytes_per_line bytes, and every bit of a row counts as a pixel.
 *
 * A pixel reaches dst when it lies in a run of at least cross_length along the direction, which may waver by
 * dilation to either side, and in no run of line_length or more across it. Then, in columns x_start ..
 * x_end - 1 only, the components that extend further than limit along the direction are the segments, and the
 * others are erased. A length or limit of 2^31 or more acts like 0.
 *
 * With colour 1 the components are white, and short ones are blackened; higher colours count the same
 * segments but erase nothing. Fails when height or x_end is above 32766, x_start is above x_end, x_end is
 * beyond the row, or there are more than 100000 segments. */
TALMIR_API int32_t extract_underline(uint32_t colour, uint32_t direction, uint32_t limit,
                                     uint32_t cross_length, uint32_t line_length, uint32_t dilation,
                                     const uint8_t* src, uint8_t* dst, uint32_t height,
                                     uint32_t bytes_per_line, uint32_t x_start, uint32_t x_end);

/* ----------------------------------------------------------------------------------------------------------
 * Borders, regions and polygons
 * ------------------------------------------------------------------------------------------------------- */

/* A colour argument selects the pixels of a 1-bit page that a function works on: 0 the black ones, any other
 * value the white ones. A 1-bit row needs (width + 7) / 8 bytes. A page of height or width 0 succeeds. A
 * call that fails has written nothing. */

/** Copies a 1-bit page without its border: the runs of the colour that are linked to an edge, through sides
 * or corners, get the other colour. Links are followed once down the page and then once up, so what can only
 * be reached by turning down again stays. destination has height x bytes_per_line bytes, all of which are
 * written; the call fails when it overlaps source. */
TALMIR_API int32_t cropbmp(uint32_t colour, const uint8_t* source, uint32_t height, uint32_t width,
                           int32_t bytes_per_line, uint8_t* destination);

/** Paints the dark surround of a page white, in place, and finds the content. type is 1 for grey, 2 for BGR,
 * 3 for RGB, and 4 for four bytes a pixel: one that is left alone, then RGB. Any other type fails.
 *
 * A row needs width x the pixel's bytes. The grey value of a colour pixel is (299 red + 587 green + 114 blue)
 * / 1000, truncated. The surround starts at edge pixels whose grey value is below dark_threshold, and grows
 * into pixels below grow_threshold that differ from their neighbours by less than max_step; all three compare
 * as signed. Also painted are 8 pixels around it and a frame: 8 pixels at the top and left, 9 at the bottom
 * and right.
 *
 * x0, x1, y0 and y1 receive the first and the LAST column and row that have unpainted pixels; a row needs
 * eight of them from a multiple of 8 on. When no row has, they receive width / 2, width / 2 + 1, height / 2
 * and height / 2 + 1. A page under 24 pixels either way is not painted, and gives 0, width, 0 and height. */
TALMIR_API int32_t cropimg(uint8_t* image, uint32_t type, uint32_t height, uint32_t width,
                           int32_t bytes_per_line, uint32_t dark_threshold, uint32_t grow_threshold,
                           uint32_t max_step, uint32_t* x0, uint32_t* x1, int32_t* y0, uint32_t* y1);

/* To the next four functions a height or width of 0 or below is an empty page, not a failure. The colour
 * ones take the row length in PIXELS of three bytes, and keep the bytes in the image's order. */

/** Walks in from both ends of every row and column to the first pixel that is not pure white, and writes the
 * truncated mean of those pixels to the three bytes of out: black when there is none. */
TALMIR_API int32_t cropcolor_get(uint8_t* out, const uint8_t* image, uint32_t height, int32_t width,
                                 uint32_t stride_in_pixels);
/** The same for a grey page and one byte, but the first and last rows are not walked, the walks to the right
 * leave out the first and last columns, and the answer is 255 when there is none. */
TALMIR_API int32_t cropgrey_get(uint8_t* out, const uint8_t* image, int32_t height, int32_t width,
                                int32_t bytes_per_line);
/** These replace every pixel that equals from by to, in place. */
TALMIR_API int32_t cropcolor_replace(const uint8_t* from, const uint8_t* to, uint8_t* image, int32_t height,
                                     int32_t width, uint32_t stride_in_pixels);
TALMIR_API int32_t cropgrey_replace(uint8_t from, uint8_t to, uint8_t* image, int32_t height, int32_t width,
                                    int32_t bytes_per_line);

/* Regions: the components of a 1-bit page, connected through sides or corners. They are numbered from 0 in
 * the order of their last rows. Those that end on one row come in the order of their first runs; where parts
 * that began separately meet, the whole takes the place of the part on the left. From 32000 components on,
 * single pixels are dropped, and then ever larger components to stay below 100000; later ones take their
 * numbers. Several threads may read one handle. */
typedef struct mcrop_handle mcrop_handle;

/** Finds the regions of a page of up to 32766 pixels either way, or returns null. The page is not kept. */
TALMIR_API mcrop_handle* mcrop_set(uint32_t colour, const uint8_t* bits, uint32_t height, uint32_t width,
                                   uint32_t bytes_per_line);
/** The number of regions, or -1. */
TALMIR_API int32_t mcrop_nbr(const mcrop_handle* handle);
/** A region's bounding box, columns x0 .. x1 - 1 of rows y0 .. y1 - 1, and its number of pixels. */
TALMIR_API int32_t mcrop_rect(const mcrop_handle* handle, uint32_t index, uint32_t* x0, uint32_t* x1,
                              uint32_t* y0, uint32_t* y1, uint32_t* pixels);
/** Clears all dst_height x dst_bytes_per_line bytes of dst, and copies the bits that src has under the region
 * so that its box lands in the top left corner. Fails when the box does not fit either image. Note that the
 * source's row length comes BEFORE its width. */
TALMIR_API int32_t mcrop_bmp(const mcrop_handle* handle, uint32_t index, const uint8_t* src,
                             uint32_t src_height, uint32_t src_bytes_per_line, uint32_t src_width,
                             uint8_t* dst, uint32_t dst_height, uint32_t dst_width,
                             uint32_t dst_bytes_per_line);
/** The same for pixels of any number of bytes, except that dst is not cleared: what the region does not cover
 * stays as it is. Here both widths come before their row lengths, which must hold width x bytes_per_pixel. */
TALMIR_API int32_t mcrop_img(const mcrop_handle* handle, uint32_t bytes_per_pixel, uint32_t index,
                             const uint8_t* src, uint32_t src_height, uint32_t src_width,
                             uint32_t src_bytes_per_line, uint8_t* dst, uint32_t dst_height,
                             uint32_t dst_width, uint32_t dst_bytes_per_line);
/** Frees the handle. */
TALMIR_API int32_t mcrop_upset(mcrop_handle* handle);

/** Fills the holes of the shapes of a 1-bit page, in place. A sweep fills each gap between two runs of a row
 * that one run of the row before covers, as that row was filled. A gap is filled on the page when both the
 * sweep from the top and the one from the bottom fill it. */
TALMIR_API int32_t mcrop_fill(uint32_t colour, uint8_t* bits, uint32_t height, uint32_t width,
                              uint32_t bytes_per_line);

/* Polygons: the outer outlines of the regions that mcrop_set would find, without their holes. The region
 * that ends lowest comes first, and of those that end on one row, the one that began last. Parts that meet
 * only at a corner are separate zones when the lower one is on the right, and one zone when it is on the
 * left; the zones of one region come in the order of their first sides, from the top and then from the left.
 *
 * Coordinates name pixel corners: the pixel at (x, y) reaches from (x, y) to (x + 1, y + 1). An outline is
 * given by its horizontal sides, each of which starts in the column where the one before it ends. The first
 * is the topmost, and runs from right to left. */
typedef struct polyg_handle polyg_handle;

/** Traces a page of up to 32766 pixels either way, or returns null. The page is not kept. */
TALMIR_API polyg_handle* polyg_set(uint32_t colour, const uint8_t* bits, uint32_t height, uint32_t width,
                                   uint32_t bytes_per_line);
/** The number of zones, or -1. They are numbered from 0. */
TALMIR_API int32_t polyg_nbr(const polyg_handle* handle);
/** A zone's bounding box and its number of horizontal sides. */
TALMIR_API int32_t polyg_zone(const polyg_handle* handle, uint32_t zone, uint32_t* x0, uint32_t* x1,
                              uint32_t* y0, uint32_t* y1, uint32_t* count);
/** These give a zone's first side, and each further one. polyg_get_next returns -1 after the last side, and
 * before any polyg_get_first. Each zone keeps its own place in the handle, so only one thread may walk it. */
TALMIR_API int32_t polyg_get_first(polyg_handle* handle, uint32_t zone, uint32_t* y, uint32_t* x_from,
                                   uint32_t* x_to);
TALMIR_API int32_t polyg_get_next(polyg_handle* handle, uint32_t zone, uint32_t* y, uint32_t* x_from,
                                  uint32_t* x_to);
/** Frees the handle. */
TALMIR_API int32_t polyg_upset(polyg_handle* handle);

/* ----------------------------------------------------------------------------------------------------------
 * MRC segmentation
 * ------------------------------------------------------------------------------------------------------- */

/* Mixed raster content: a page is split into a 1-bit mask of its text and line art, a foreground layer that
 * gives those pixels their colour, and a background layer for all others. Both colour layers are smooth, so
 * they can be kept small and compressed hard. The default lengths suit 300 dpi.
 *
 * A handle holds settings only. Any number of threads may run on one handle at once, as long as none of them
 * changes or releases it. */
typedef struct mrc_handle mrc_handle;

/** A handle with the default settings, or null. The two functions are the same. */
TALMIR_API mrc_handle* mrc_setup(void);
TALMIR_API mrc_handle* mrc_setup_mem(void);
/** Releases a handle, but no layer. Null is ignored. */
TALMIR_API void mrc_upset(mrc_handle* handle);

/** How the grey copy of the page is smoothed. Each of a pixel's eight neighbours weighs about 1 / (value +
 * 8), so 1 smooths most; 0 does not smooth. Default 6. */
TALMIR_API int32_t mrc_set_smooth(mrc_handle* handle, uint8_t value);
/** 0, the default, binarises by the gradient method, and 2 or more by the edge-block method. The value 1 is
 * refused. */
TALMIR_API int32_t mrc_set_binarize_method(mrc_handle* handle, uint8_t value);
/** The black level of the binarisation, as in bi_set_brightness. Default 0. */
TALMIR_API int32_t mrc_set_brightness(mrc_handle* handle, uint8_t value);
/** The contrast level of the binarisation; its second level is 8 less, and at least 0. Default 40. */
TALMIR_API int32_t mrc_set_contrast(mrc_handle* handle, uint8_t value);

/* The shapes that can enter the mask. */

/** Unless 0, light text on dark areas is looked for too. Default 1. */
TALMIR_API int32_t mrc_set_inverted_text(mrc_handle* handle, uint8_t value);
/** A component that is at least this many pixels high and wide is no text, and a thin horizontal or vertical
 * line of this length is line art. 0 stands for the page's longer side, and looks for no lines. Default 128.
 */
TALMIR_API int32_t mrc_set_max_height(mrc_handle* handle, uint16_t value);
/** A component that holds a black square of value / 2 * 2 + 1 pixels each way is no text; below 2, only
 * lines are left. Default 16. */
TALMIR_API int32_t mrc_set_max_thickness(mrc_handle* handle, uint16_t value);
/** A component of at most this many pixels stays out of the mask. Unless it is 0, isolated pixels are first
 * removed from the binarisation. Default 4. */
TALMIR_API int32_t mrc_set_min_pixels(mrc_handle* handle, uint8_t value);

/* The test that tells text from picture. A component stays out of the mask when it differs from its
 * surroundings by less than min_contrast grey levels, or when
 *     factor_background B + factor_foreground F + 1000 factor_mask E > factor_photo S.
 * B and F are the grey variances around it and inside it, each times its pixel count; E counts its edge
 * pixels; S sums the squared grey steps at its pixels. So a higher factor_photo admits more, and the other
 * three admit less. A min_contrast of 0 turns the whole test off. With factor_photo 0, or the other three
 * all 0, not even shapes are looked at, and the mask is the binarisation.
 *
 * The defaults are 32 for min_contrast, 128 for factor_mask and 1000 for the other factors. */
TALMIR_API int32_t mrc_set_min_contrast(mrc_handle* handle, uint8_t value);
TALMIR_API int32_t mrc_set_factor_photo(mrc_handle* handle, uint16_t value);
TALMIR_API int32_t mrc_set_factor_foreground(mrc_handle* handle, uint16_t value);
TALMIR_API int32_t mrc_set_factor_background(mrc_handle* handle, uint16_t value);
TALMIR_API int32_t mrc_set_factor_mask(mrc_handle* handle, uint16_t value);

/** With 1, the default, the foreground follows the colours under the mask from place to place. With 0 each
 * component has one colour, unless the mask is the plain binarisation. Other values are refused. */
TALMIR_API int32_t mrc_set_fill_foreground_local(mrc_handle* handle, uint16_t value);

/** Is shown the mask at the working size, on the calling thread, before the colour layers are built. It is
 * not called when each component gets one colour. Its result is ignored; an exception fails the run.
 *
 * The mask comes in the rows of the binarisation, and `stride` is their length: one_bit_stride when the
 * host's one_bit is used, and (width + 31) / 32 * 4 for the library's own. A mask delivered in that layout is
 * shown where it lies. Otherwise, when one_bit_stride is more than (width + 31) / 32 * 4 + 8, the run takes
 * height x one_bit_stride bytes, zeroed, for the callback alone: 64 rows of 1 MiB take 64 MiB, and 64 rows
 * near 2^28 bytes long take 16 GiB. When that memory is refused, the run returns -1. */
typedef int32_t (*mrc_mask_callback)(void* context, const uint8_t* mask, uint32_t height, uint32_t width,
                                     uint32_t stride);
/** Null, the default, removes the callback. */
TALMIR_API int32_t mrc_set_fnct_callback_mask(mrc_handle* handle, mrc_mask_callback callback, void* context);

/** Segments a page. `type` is 1 for grey or 3 for R, G, B, and is also the bytes of a pixel. The page and
 * both colour layers have no gap between their rows, so a layer takes type * its height * its width bytes.
 * All mask_height * mask_stride bytes of the mask are written.
 *
 * Every size is at least 1. The mask is at most twice as high and as wide as the page, and a colour layer no
 * higher or wider than either. The foreground has no more detail than half the page's size gives, unless each
 * component has one colour. A 1-bit row length is at least (width + 31) / 32 * 4.
 *
 * The working size is the page's. Only for a mask that is both higher and wider is the page first enlarged to
 * it; factor_photo and smooth then count as higher, unless they are 0. Any other mask is resized at the end.
 * The working size is at most 32766 each way.
 *
 * `one_bit` is null, or a binarisation of the page to use in place of the library's, with a row length below
 * 2^28. IT IS EDITED: its isolated pixels are removed (see mrc_set_min_pixels), unless the factors make the
 * mask the plain binarisation. Keep the bits beyond its width white: they count as neighbours, and such a
 * plain mask may inherit them. An enlarging run checks its row length and otherwise ignores it.
 *
 * `threads` serves the enlargement alone, and must then be at least 1; the layers do not depend on it. After
 * a failure for lack of memory the layers may be partly written. */
TALMIR_API int32_t mrc_do_segment(const mrc_handle* handle, int32_t type, const uint8_t* page,
                                  uint8_t* one_bit, int32_t height, int32_t width, int32_t one_bit_stride,
                                  uint8_t* mask, int32_t mask_height, int32_t mask_width, int32_t mask_stride,
                                  uint8_t* foreground, int32_t fg_height, int32_t fg_width,
                                  uint8_t* background, int32_t bg_height, int32_t bg_width);
TALMIR_API int32_t mrc_do_segment_with_threads(const mrc_handle* handle, int32_t type, const uint8_t* page,
                                               uint8_t* one_bit, int32_t height, int32_t width,
                                               int32_t one_bit_stride, uint8_t* mask, int32_t mask_height,
                                               int32_t mask_width, int32_t mask_stride, uint8_t* foreground,
                                               int32_t fg_height, int32_t fg_width, uint8_t* background,
                                               int32_t bg_height, int32_t bg_width, int32_t threads);

/** The same, but the library allocates the three layers; release each with mrc_free_image. A wrong type or a
 * null argument leaves the three pointers as they are, and any other failure makes them null. */
TALMIR_API int32_t mrc_do_segment_mem(const mrc_handle* handle, int32_t type, const uint8_t* page,
                                      uint8_t* one_bit, int32_t height, int32_t width, int32_t one_bit_stride,
                                      uint8_t** mask, int32_t mask_height, int32_t mask_width,
                                      int32_t mask_stride, uint8_t** foreground, int32_t fg_height,
                                      int32_t fg_width, uint8_t** background, int32_t bg_height,
                                      int32_t bg_width);
TALMIR_API int32_t mrc_do_segment_mem_with_threads(const mrc_handle* handle, int32_t type,
                                                   const uint8_t* page, uint8_t* one_bit, int32_t height,
                                                   int32_t width, int32_t one_bit_stride, uint8_t** mask,
                                                   int32_t mask_height, int32_t mask_width,
                                                   int32_t mask_stride, uint8_t** foreground,
                                                   int32_t fg_height, int32_t fg_width, uint8_t** background,
                                                   int32_t bg_height, int32_t bg_width, int32_t threads);
/** Releases one such layer and returns 0. The handle is not used; either argument may be null. */
TALMIR_API int32_t mrc_free_image(const mrc_handle* handle, uint8_t* layer);

/** Puts a page together again, at the size of the mask and with no gap between its rows. Pixel (x, y) is
 * pixel (x * layer width / mask_width, y * layer height / mask_height) of the foreground where the mask is
 * black, and of the background elsewhere. A pixel has one byte for type 1, and three for any other type.
 *
 * The layers may have any size from 1 x 1, and mask_stride is at least (mask_width + 7) / 8. A mask_height
 * below 1 or a mask_width of 0 returns 0 at once. */
TALMIR_API int32_t mrc_recompose(int32_t type, const uint8_t* mask, int32_t mask_height, int32_t mask_width,
                                 int32_t mask_stride, const uint8_t* foreground, int32_t fg_height,
                                 int32_t fg_width, const uint8_t* background, int32_t bg_height,
                                 int32_t bg_width, uint8_t* page);

/* ----------------------------------------------------------------------------------------------------------
 * Pattern matching
 * ------------------------------------------------------------------------------------------------------- */

/* Finds where a small 1-bit pattern occurs in a zone of a 1-bit page. A position of the pattern's top left
 * corner matches when it passes two tests. Forward: the thinned pattern lies inside the dilated page.
 * Backward: under the pattern, the thinned page lies inside the dilated pattern. The defaults forgive a shift
 * by one pixel, so one occurrence usually matches at several adjacent positions; they make one match.
 *
 * The page and the pattern are laid out in bytes like any 1-bit image, with rows of whole 32-bit words. They
 * are only read, may overlap, and must be valid whenever patm_do runs. The words that hold the zone are read
 * whole, so keep the page's padding white. */
typedef struct patm_handle patm_handle;

/** Returns a handle whose zone is the whole page, or null. bytes_per_line is a multiple of 4. A null page is
 * accepted here and fails in patm_do. */
TALMIR_API patm_handle* patm_init(const uint32_t* page, uint16_t height, uint16_t width,
                                  uint16_t bytes_per_line);
/** Releases the handle. */
TALMIR_API int32_t patm_exit(patm_handle* handle);

/** The pattern may be neither higher nor wider than the page, and bytes_per_line is a multiple of 4. A null
 * or empty pattern is accepted here and fails in patm_do. */
TALMIR_API int32_t patm_set_pattern(patm_handle* handle, const uint32_t* pattern, uint16_t height,
                                    uint16_t width, uint16_t bytes_per_line);
/** Searches columns x0 to x1 - 1 and rows y0 to y1 - 1, a non-empty part of the page. The whole pattern must
 * lie inside; a zone that is not both wider and higher than the pattern has no match. */
TALMIR_API int32_t patm_set_zone(patm_handle* handle, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1);
/** By how many pixels the page grows for the forward test. Default 1. */
TALMIR_API int32_t patm_set_forward_dilate(patm_handle* handle, uint16_t count);
/** By how many pixels the pattern grows for the backward test. Default 1. */
TALMIR_API int32_t patm_set_backward_dilate(patm_handle* handle, uint16_t count);
/** How many layers of pixels the pattern loses at most for the forward test. Default 1. */
TALMIR_API int32_t patm_set_forward_thin(patm_handle* handle, uint16_t count);
/** How many layers the page loses at most for the backward test. Default 1. The last x0 % 32 columns of the
 * zone are not thinned. */
TALMIR_API int32_t patm_set_backward_thin(patm_handle* handle, uint16_t count);
/** How many pixels may be missing, in percent of the pattern's black pixels: 0 (default) to 100. The search
 * is many times faster with 0. */
TALMIR_API int32_t patm_set_forward_match(patm_handle* handle, uint8_t percent);
/** How many pixels may be extra, on the same scale. Default 0; 100 switches the backward test off. */
TALMIR_API int32_t patm_set_backward_match(patm_handle* handle, uint8_t percent);
/** Tests the pattern in tiles of this size; 0 (default) is the pattern's own. The width is rounded up to a
 * multiple of 32, so that a width above 65504 becomes 0. Each tile has the tolerances of the whole pattern
 * and may lie one pixel beside the tile before it, which suits a distorted page. The positions found are
 * those at which the last tile fits. */
TALMIR_API int32_t patm_set_tile(patm_handle* handle, uint16_t rows, uint16_t width);
/** When not 0, other shapes may reach into the pattern's first and last column. Default 0. */
TALMIR_API int32_t patm_set_kerning(patm_handle* handle, uint16_t flag);
/** The most matches to report. Default 2. The search ends at the first position of match number `count`, so
 * that match, and any beside it, may cover only a part of its range. */
TALMIR_API int32_t patm_set_max(patm_handle* handle, uint16_t count);

/** Searches, and replaces the handle's matches. After a failure the three getters fail too. */
TALMIR_API int32_t patm_do(patm_handle* handle);
/** The number of matches. Fails unless the last patm_do succeeded. */
TALMIR_API int32_t patm_get_nb_match(const patm_handle* handle, uint16_t* count);
/** The page columns and rows, both ends included, over which the pattern's top left corner ranges in match
 * `index`. Matches are numbered from 0, in the reading order of their first positions. */
TALMIR_API int32_t patm_get_match(const patm_handle* handle, uint16_t index, uint16_t* x_left,
                                  uint16_t* x_right, uint16_t* y_top, uint16_t* y_bottom);
/** Gives three zeros, because patm_do does not weigh its matches. Fails unless the last patm_do succeeded. */
TALMIR_API int32_t patm_get_weight(const patm_handle* handle, uint32_t* a, uint32_t* b, uint32_t* c);

/* ----------------------------------------------------------------------------------------------------------
 * Symbol matching and enhancement
 * ------------------------------------------------------------------------------------------------------- */

/* Groups the 8-connected components of a 1-bit page, the instances, into symbols of like shape. One instance
 * of each symbol, its representative, stands for all. Pages have up to 32766 rows and columns, and every row
 * has its full length, the last too.
 *
 * Replacing instances by their representative is LOSSY. Different glyphs that look alike, such as a small 6
 * and 8, can fall into one symbol, and one is then drawn cleanly in place of the other. Do not use it where
 * the page must remain a faithful record.
 *
 * Symbols and instances are named by indices, which need not be consecutive and last until the next tm_do.
 * The queries return -1 before the first tm_do, and for an index that names nothing. */
typedef struct tm_handle tm_handle;

/** Returns a handle with the default settings, or null. */
TALMIR_API tm_handle* tm_setup(void);
/** The same as tm_setup. */
TALMIR_API tm_handle* tm_setup_mem(void);
/** Releases the handle and its results. */
TALMIR_API int32_t tm_upset(tm_handle* handle);

/* The next three settings are signed: a value of 32768 or more acts as that value less 65536. */
/** How alike two shapes must be. Default 75; 50 is lenient, and from 100 on nothing matches. */
TALMIR_API int32_t tm_set_threshold(tm_handle* handle, uint16_t value);
/** An instance has more pixels than this. Default 1. From 1 on, tm_do also CLEARS the isolated pixels of the
 * page, padding included, except in the first and last row and the first and last byte of each row. */
TALMIR_API int32_t tm_set_min_pixels(tm_handle* handle, uint16_t value);
/** A component at least this wide and this high is no instance. Default 32767. */
TALMIR_API int32_t tm_set_max_dim(tm_handle* handle, uint16_t value);
/** When not 0, symbols of one instance are left out, with that instance. Default 0. */
TALMIR_API int32_t tm_set_no_singleton(tm_handle* handle, uint16_t value);
/** When not 0, tm_do ERASES the instances that it reports from the page. Default 0. */
TALMIR_API int32_t tm_set_instances_removal(tm_handle* handle, uint16_t value);

/** Finds the symbols of the page, whose rows are bytes_per_line bytes apart, and edits it in place as the
 * settings say. On a crowded page the smallest components are left out: single pixels from 32000 instances
 * on, and whatever keeps them below 100000. After a failure the handle has no symbols, and the page may have
 * lost its isolated pixels but nothing else. */
TALMIR_API int32_t tm_do(tm_handle* handle, uint8_t* bits, uint32_t height, uint32_t width,
                         uint32_t bytes_per_line);

/** The number of symbols that the last tm_do found. */
TALMIR_API int32_t tm_get_nsymbols(const tm_handle* handle, uint32_t* count);
/** The number of instances in those symbols. */
TALMIR_API int32_t tm_get_ninstances(const tm_handle* handle, uint32_t* count);
/** Returns the first symbol, or -1. Symbols come roughly by falling number of instances. */
TALMIR_API int32_t tm_get_symbol_first(const tm_handle* handle);
/** Returns the symbol after `symbol`, or -1. */
TALMIR_API int32_t tm_get_symbol_next(const tm_handle* handle, int32_t symbol);
/** Returns the symbol's first instance, which is its representative. */
TALMIR_API int32_t tm_get_symbol_first_instance(const tm_handle* handle, int32_t symbol);
/** Returns the next instance of the same symbol, or -1. */
TALMIR_API int32_t tm_get_instance_next_in_symbol(const tm_handle* handle, int32_t instance);
/** Where the top left corner of the representative's box goes to cover the instance. The box then lies inside
 * the page. */
TALMIR_API int32_t tm_get_instance_position(const tm_handle* handle, int32_t instance, uint32_t* x,
                                            uint32_t* y);
/** The size of the representative's box, in pixels. */
TALMIR_API int32_t tm_get_symbol_dim(const tm_handle* handle, int32_t symbol, uint32_t* height,
                                     uint32_t* width);
/** Adds the black pixels of the symbol's representative to any page, with the top left corner of its box at
 * (x, y). What falls outside the page is dropped. */
TALMIR_API int32_t tm_add_symbol_bitmap(const tm_handle* handle, int32_t symbol, uint32_t x, uint32_t y,
                                        uint8_t* bits, uint32_t height, uint32_t width,
                                        uint32_t bytes_per_line);

/** Evens out printed text in place: clears isolated pixels as tm_do does, and redraws every component as the
 * representative of its symbol. This is LOSSY, and can put one similar glyph in place of another. Components
 * of up to 2 pixels, and those at least 300 pixels wide and high, stay. After a failure the page may have
 * lost its isolated pixels but nothing else. */
TALMIR_API int32_t ienhance(uint8_t* bits, uint32_t height, uint32_t width, uint32_t bytes_per_line);

/* ----------------------------------------------------------------------------------------------------------
 * Zone extraction
 * ------------------------------------------------------------------------------------------------------- */

/* Copies rectilinear zones out of a page of any pixel format, traces their outlines and cuts them into
 * rectangles. The library touches no image itself: it passes the host's pointers on to the host's callbacks,
 * on the calling thread. A callback must not change or release the handle.
 *
 * Coordinates lie between pixels: a box holds columns x_min to x_max - 1 and rows y_min to y_max - 1. A zone
 * is given by its horizontal sides. From the top down, each side switches the columns between its ends into
 * or out of the zone, so a rectangle takes two sides.
 *
 * Whatever copies, traces or cuts a zone first makes its checks, and then tidies the zone for good: sides of
 * no length go, a side that starts where the one added before it ends is joined to it, and the box shrinks to
 * what is left. A zone that loses all its sides has the box (32767, 0, 32767, 0). */
typedef struct xtr_handle xtr_handle;

/** Stores the pixel of the page `src` in *pixel. The result is ignored. */
typedef int32_t (*xtr_get_pixel_callback)(void* src, uint16_t y, uint16_t x, uint32_t* pixel);
/** Stores a pixel in the output `out`. The result is ignored. */
typedef int32_t (*xtr_put_pixel_callback)(void* out, uint16_t y, uint16_t x, uint32_t pixel);
/** Receives n points as x, y pairs, which last until it returns. A negative result fails the call. */
typedef int32_t (*xtr_copy_polygon_callback)(void* arg, void* src, const uint32_t* points, uint32_t n);

/** Returns a handle without zones; null when src is null or memory runs out. A callback may be null, and then
 * the calls that need it fail. Note that the width comes before the height. */
TALMIR_API xtr_handle* xtr_init_mem(void* src, xtr_get_pixel_callback get_pixel,
                                    xtr_put_pixel_callback put_pixel, xtr_copy_polygon_callback copy_polygon,
                                    uint16_t width, uint16_t height);
/** The same as xtr_init_mem. */
TALMIR_API xtr_handle* xtr_init(void* src, xtr_get_pixel_callback get_pixel, xtr_put_pixel_callback put_pixel,
                                xtr_copy_polygon_callback copy_polygon, uint16_t width, uint16_t height);
/** Releases the handle. */
TALMIR_API int32_t xtr_exit(xtr_handle* handle);

/** Returns the index of a new zone, counting from 0, or -1. Until it has a side its box is (0, 0, 0, 0). */
TALMIR_API int32_t xtr_add_zone(xtr_handle* handle);
/** Adds the side from x0 to x1, in either direction, on row y. No value may exceed the page's size or 32767.
 */
TALMIR_API int32_t xtr_add_side(xtr_handle* handle, uint32_t zone, uint16_t y, uint16_t x0, uint16_t x1);
/** The box around the zone's sides. */
TALMIR_API int32_t xtr_get_zone_coord(const xtr_handle* handle, uint32_t zone, uint16_t* x_min,
                                      uint16_t* x_max, uint16_t* y_min, uint16_t* y_max);
/** The box around the boxes of all zones. Fails when there is none. */
TALMIR_API int32_t xtr_get_zones_coord(const xtr_handle* handle, uint16_t* x_min, uint16_t* x_max,
                                       uint16_t* y_min, uint16_t* y_max);

/** Copies the zone's pixels in reading order, with one get_pixel and one put_pixel each. The corner of the
 * box that xtr_get_zone_coord gives before the call goes to (0, 0). Fails when that box has no width or
 * exceeds the output. */
TALMIR_API int32_t xtr_do_zone(xtr_handle* handle, uint32_t zone, void* out, uint16_t out_width,
                               uint16_t out_height);
/** The same for one zone after the other, with the box of xtr_get_zones_coord. Without zones it does nothing
 * and succeeds. When memory runs out, a part may have been copied. */
TALMIR_API int32_t xtr_do_zones(xtr_handle* handle, void* out, uint16_t out_width, uint16_t out_height);
/** Hands copy_polygon the zone's outline, two points for each side, starting at x1 of the leftmost top side.
 * Points on the right or lower edge of the box are moved onto the last pixel inside, but not below 0. Fails
 * when the zone has no sides, or when they do not form one outline, as with a hole. */
TALMIR_API int32_t xtr_copy_zone(xtr_handle* handle, uint32_t zone, void* arg);

/** Cuts every zone into rectangles, one for each stretch of rows over which a span keeps its columns, and
 * appends them to those of earlier calls. A rectangle also grows into a zone that continues it exactly. Fails
 * at the first zone whose box has no width; the rectangles made until then stay. */
TALMIR_API int32_t xtr_div_rect(xtr_handle* handle);
/** Returns the index of the first rectangle, or -1. */
TALMIR_API int32_t xtr_get_rzone_first(const xtr_handle* handle);
/** Returns the index of the rectangle after `index`, or -1. */
TALMIR_API int32_t xtr_get_rzone_next(const xtr_handle* handle, int32_t index);
/** The box of a rectangle. */
TALMIR_API int32_t xtr_get_rzone_coord(const xtr_handle* handle, uint32_t index, uint16_t* x_min,
                                       uint16_t* x_max, uint16_t* y_min, uint16_t* y_max);
/** Copies a rectangle as xtr_do_zone copies a zone. */
TALMIR_API int32_t xtr_do_rzone(const xtr_handle* handle, uint32_t index, void* out, uint16_t out_width,
                                uint16_t out_height);
/** Hands copy_polygon (x_max, y_min), (x_max, y_max), (x_min, y_max) and (x_min, y_min) of a rectangle,
 * unmoved. */
TALMIR_API int32_t xtr_copy_rzone(const xtr_handle* handle, uint32_t index, void* arg);

#ifdef __cplusplus
}
#endif

#endif /* TALMIR_H */
