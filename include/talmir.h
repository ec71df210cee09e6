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
/** Non-zero: where the pre-filter runs, halftoned areas are first found and blurred. Default 0. */
TALMIR_API int32_t bi_set_undithering(bi_handle* handle, uint8_t value);
/** Threshold method: pixels below `value` are black. 0 selects Otsu's level. Default 128. */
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
 * needs the reader. */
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
/** The gradient method on a whole page. `resolution`, in dots per inch, only sizes the undithering. */
TALMIR_API int32_t bi_gradl_do_with_resolution(bi_handle* handle, void* image, int32_t kind, int32_t height,
                                               int32_t width, int32_t resolution, uint8_t* bitmap);
/** The gradient method on `height` rows of exactly `width` grey bytes: no reader, pre-filter or dropout. An
 * empty page succeeds. */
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

/** Delivers the grey zone that a run would binarise, in rows of x1 - x0 bytes: its first `grey_size` bytes,
 * at most all. `smooth` is used as given, not raised. A page of kind 3 with 2 or more `threads` is read from
 * `source`, which may otherwise be null, and any other through `reader`. A failure leaves `grey` untouched.
 */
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
 * failure the destination is untouched. The `_with_threads` forms take a count of at least 1, start at most
 * 64 threads, and give the same bytes for every count.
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

/* ----------------------------------------------------------------------------------------------------------
 * Borders, regions and polygons
 * ------------------------------------------------------------------------------------------------------- */

/* ----------------------------------------------------------------------------------------------------------
 * MRC segmentation
 * ------------------------------------------------------------------------------------------------------- */

/* ----------------------------------------------------------------------------------------------------------
 * Pattern matching
 * ------------------------------------------------------------------------------------------------------- */

/* ----------------------------------------------------------------------------------------------------------
 * Symbol matching and enhancement
 * ------------------------------------------------------------------------------------------------------- */

/* ----------------------------------------------------------------------------------------------------------
 * Zone extraction
 * ------------------------------------------------------------------------------------------------------- */

#ifdef __cplusplus
}
#endif

#endif /* TALMIR_H */
