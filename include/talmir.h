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
