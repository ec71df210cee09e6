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
 * such as the dot of an i. With a distance of 0 it is despeckl_mem, and spares none. */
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
 * A min_density of 32768 or more counts as negative and, like 0, erases nothing. */
TALMIR_API int32_t pre_tva(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                           uint32_t max_height, uint16_t min_density);

/* Line removal with a handle: lrm_init_mem, any setters, lrm_do_horz and lrm_do_vert as often as wanted, and
 * lrm_exit. */
typedef struct lrm_handle lrm_handle;

/** A handle with the default settings and the whole page as its zone, or null. The page is not copied: it
 * must stay valid for the lrm_do_ calls. */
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
 * 3 for RGB, and 4 for four bytes a pixel: one that is left alone, then RGB.
 *
 * The surround starts at edge pixels whose grey value is below dark_threshold, and grows into pixels below
 * grow_threshold that differ from their neighbours by less than max_step; all three compare as signed. Also
 * painted are 8 pixels around it and a frame: 8 pixels at the top and left, 9 at the bottom and right.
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
 * the order of their last rows. From 32000 components on, single pixels are dropped, and then ever larger
 * components to stay below 100000; later ones take their numbers. Several threads may read one handle. */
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
 * stays as it is. */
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
 * that ends lowest comes first. Parts that meet only at a corner are separate zones when the lower one is on
 * the right, and one zone when it is on the left.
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
