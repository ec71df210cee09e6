/*
 * Lists calls of the library's one-bit exports, each with a function that prepares it on a Host
 * and returns a Call to run it. The Host makes the page and the outputs with a chosen row length
 * and, if asked, random bytes, and keeps their first state so that restore can bring it back
 * between runs. After a run, results gathers the notes and the pixels without their padding, while
 * padding_faults compares the padding with what each image's After demands. Buffers and lasting
 * handles belong to the Host, so a Call must not outlive it.
 */
#include "tests/support/one_bit_exports.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "talmir.h"
#include "tests/support/random.h"

namespace talmir::test {

// An image handed to the library, with what it takes to reset and judge it. The Host owns both
// this record and the pixels that view points to.
struct Host::Image {
    Bitmap view;
    // Can exceed height * stride, as the room for a quarter turn does.
    size_t size;
    After after;
    ConstBitmap content;          ///< What its pixels start as; empty for an output.
    std::vector<uint8_t> before;  ///< Every byte as it was made, with random rows.
};

namespace {

// Asks for at least one byte, so that an empty image still has a real address. The block comes
// from calloc and has to go back through std::free.
uint8_t* zeroed(size_t size)
{
    void* block = std::calloc(std::max<size_t>(size, 1), 1);
    if (!block) throw std::bad_alloc();
    return static_cast<uint8_t*>(block);
}

/// The bits of byte `i` of a row that lie beyond `width` pixels.
uint8_t padding_bits(int width, ptrdiff_t i)
{
    // For 10 pixels byte 0 gives 0, byte 1 gives 0xFF >> 2 = 0x3F and byte 2 gives 0xFF. For 16
    // pixels byte 2 is the first of pure padding.
    const ptrdiff_t full = width / 8;
    if (i < full) return 0;
    return i == full ? static_cast<uint8_t>(0xFF >> (width % 8)) : 0xFF;
}

/// Copies the pixels of `content` into `view`, keeping the padding bits of `view`.
void put_pixels(ConstBitmap content, Bitmap view)
{
    for (int y = 0; y < view.height; ++y) {
        for (ptrdiff_t i = 0; i < view.row_bytes(); ++i) {
            const uint8_t pad = padding_bits(view.width, i);
            // Pixel bits come from the content and padding bits from the view, so drawing never
            // disturbs the padding that is checked later.
            view.row(y)[i] = static_cast<uint8_t>((content.row(y)[i] & ~pad) | (view.row(y)[i] & pad));
        }
    }
}

}  // namespace

Host::Host(ConstBitmap content, RowLength rows, bool words, int64_t longest)
    : content_(content), rows_(rows), words_(words), longest_(longest), random_(rows.seed)
{}

Host::~Host()
{
    // Handles go first, and the latest before the earlier ones, because they may still refer to
    // the images and buffers freed below.
    for (auto it = releases_.rbegin(); it != releases_.rend(); ++it) (*it)();
    for (Image* image : images_) {
        std::free(image->view.data);
        delete image;
    }
    for (const Bytes& bytes : bytes_) std::free(bytes.data);
    std::free(tight_.data);
}

// Works out the row length for images whose export does not dictate one. A fixed rows_.bytes is
// raised to what the pixels need; otherwise the need is multiplied and extended.
ptrdiff_t Host::stride_for(int width) const
{
    const ptrdiff_t needed = words_ ? word_stride(width) : bytes_for(width);
    int64_t stride =
        rows_.bytes ? std::max<int64_t>(rows_.bytes, needed) : needed * rows_.times + rows_.extra;
    // The limit is applied after the requested length and so overrides it. Rounding down to words
    // keeps within it: 65535 becomes 65532, and a need of 16 taken twice with 3 extra becomes 35,
    // then 32.
    stride = std::min(stride, longest_);
    return words_ ? stride / 4 * 4 : stride;
}

// All images are made here, in four steps whose order matters: zeroed memory, random bytes,
// clearing as fill asks, then the content. The image joins images_ at once, so that the destructor
// frees it.
Host::Image& Host::make(ConstBitmap content, int height, int width, ptrdiff_t stride, size_t size, Fill fill,
                        After after)
{
    auto* image = new Image{{zeroed(size), height, width, stride}, size, after, content, {}};
    images_.push_back(image);
    Bitmap view = image->view;
    if (rows_.random) {
        // Each image takes the next seed, so that their bytes differ from one another but repeat
        // when the images are made in the same order.
        Random random(random_++);
        std::generate_n(view.data, size, [&] { return random.byte(); });
        for (int y = 0; fill != Fill::any && y < height; ++y) {
            // Fill::any keeps the random padding, Fill::white clears it to the end of the row, and
            // Fill::white_word clears it only up to word_stride, leaving the bytes beyond random.
            const ptrdiff_t end = fill == Fill::white ? stride : word_stride(width);
            for (ptrdiff_t i = 0; i < end; ++i)
                view.row(y)[i] &= static_cast<uint8_t>(~padding_bits(width, i));
        }
    }
    // Has to follow the filling, which would overwrite the pixels. An output has no content, so
    // under random rows its pixels start random as well.
    if (content.data) put_pixels(content, view);
    // Without random rows this stays empty, which padding_faults takes to mean that the padding
    // began as 0.
    if (rows_.random) image->before.assign(view.data, view.data + size);
    return *image;
}

// Only the first call makes the page; later ones return the same view and ignore their arguments.
// Make the page before any output that uses After::as_page, because padding_faults takes the first
// image for the page.
Bitmap Host::page(Fill fill, After after)
{
    if (!page_.data) page_ = input(content_, fill, after);
    return page_;
}

Bitmap Host::input(ConstBitmap content, Fill fill, After after)
{
    const ptrdiff_t stride = stride_for(content.width);
    return make(content, content.height, content.width, stride, size_t(content.height) * stride, fill, after)
        .view;
}

Bitmap Host::output(int height, int width, After after)
{
    const ptrdiff_t stride = stride_for(width);
    return output(height, width, stride, size_t(height) * stride, after);
}

// For exports that dictate the row length or the room of their output, where stride_for must not
// choose.
Bitmap Host::output(int height, int width, ptrdiff_t stride, size_t size, After after)
{
    return make({}, height, width, stride, size, Fill::any, after).view;
}

// With noted set the block is an output that results includes; otherwise it is an input that the
// caller fills once. restore leaves these blocks alone, so a Call must not count on finding them
// zeroed.
uint8_t* Host::bytes(size_t size, bool noted)
{
    bytes_.push_back({zeroed(size), size, noted});
    return bytes_.back().data;
}

// The content in rows of word_stride with white padding, made once. It is not among the images, so
// neither results nor padding_faults looks at it, and what is computed from it does not depend on
// the row length under test.
Bitmap Host::tight_copy()
{
    if (!tight_.data) {
        tight_ = {zeroed(content_.height * word_stride(content_.width)), content_.height, content_.width,
                  word_stride(content_.width)};
        put_pixels(content_, tight_);
    }
    return tight_;
}

// Run this between two runs of a Call: many exports change the page itself, and the notes of the
// last run would otherwise pile up.
void Host::restore()
{
    notes_.clear();
    for (Image* image : images_) {
        if (!image->before.empty()) {
            std::copy(image->before.begin(), image->before.end(), image->view.data);
        } else if (image->content.data) {
            // Without random rows only the pixels of inputs are drawn again; their padding and the
            // outputs stay as the last run left them.
            put_pixels(image->content, image->view);
        }
    }
}

// Lists the notes, then the images in the order they were made, then the noted blocks. Two lists
// can be compared only if both hosts made the same things in the same order.
std::vector<int64_t> Host::results() const
{
    std::vector<int64_t> results = notes_;
    for (const Image* image : images_) {
        const Bitmap view = image->view;
        for (int y = 0; y < view.height; ++y) {
            for (ptrdiff_t i = 0; i < view.row_bytes(); ++i) {
                // Padding is masked out and bytes past the pixels are skipped, so that runs with
                // different row lengths can give equal lists.
                results.push_back(view.row(y)[i] & ~padding_bits(view.width, i));
            }
        }
    }
    for (const Bytes& bytes : bytes_) {
        if (bytes.noted) results.insert(results.end(), bytes.data, bytes.data + bytes.size);
    }
    return results;
}

// Reports at most the first fault of each image, since sound ends both loops.
std::vector<std::string> Host::padding_faults() const
{
    std::vector<std::string> faults;
    const Image* page = images_.empty() ? nullptr : images_.front();
    for (size_t n = 0; n < images_.size(); ++n) {
        const Image& image = *images_[n];
        const Bitmap view = image.view;
        const auto before = [&](const Image& of, ptrdiff_t at) -> uint8_t {
            return of.before.empty() ? 0 : of.before[at];
        };
        bool sound = true;
        for (int y = 0; y < view.height && sound; ++y) {
            // Starts at the last byte that holds pixels, because it may hold padding too: with 10
            // pixels, the low six bits of byte 1.
            for (ptrdiff_t i = view.row_bytes() - 1; i < view.stride && sound; ++i) {
                const uint8_t pad = padding_bits(view.width, i);
                const ptrdiff_t at = y * view.stride + i;
                const uint8_t now = view.data[at] & pad, was = before(image, at) & pad;
                switch (image.after) {
                    case After::kept:
                        sound = now == was;
                        break;
                    case After::white:
                        sound = now == 0;
                        break;
                    case After::as_page:
                        // Looks at the same offset in the page, so the image needs the page's row
                        // length and no more rows than it has.
                        sound = now == (before(*page, at) & pad);
                        break;
                    case After::loses:
                        // Padding bits may turn from 1 to 0 but not from 0 to 1. If 0x3F was
                        // there, 0x0F passes; if 0x0F was there, 0x3F is a fault.
                        sound = (now & ~was) == 0;
                        break;
                    case After::unchecked:
                        break;
                }
                if (!sound) {
                    faults.push_back("image " + std::to_string(n) + " row " + std::to_string(y) + " byte " +
                                     std::to_string(i));
                }
            }
        }
    }
    return faults;
}

namespace {

using Call = std::function<int()>;

// The blocks come from calloc, which aligns their start well enough for 32-bit words.
const uint32_t* words_of(const uint8_t* bytes)
{
    return reinterpret_cast<const uint32_t*>(bytes);
}

/// The first size of a scaled or turned page, then the second.
Bitmap scaled_output(Host& host, Bitmap page)
{
    // A quarter larger each way, rounded down: 100 becomes 125 and 3 stays 3. The lower bound of 1
    // keeps an empty page from asking for an empty output.
    return host.output(std::max(page.height * 5 / 4, 1), std::max(page.width * 5 / 4, 1), After::white);
}

// One body for the exports with and without a thread count: the count, if given, goes last.
template <auto scale, class... Threads>
Call scale_bitonal(Host& host, Threads... threads)
{
    const Bitmap page = host.page(), dst = scaled_output(host, page);
    // The views are copied into the call and the host is referred to, so that each run uses the
    // same buffers and notes in the same host.
    return [=, &host] {
        return host.note(scale(page.data, page.height, page.width, page.stride, dst.data, dst.height,
                               dst.width, dst.stride, threads...));
    };
}

// The slope is in 512ths, so 48 means 0.09375. The output's size is asked for while preparing, and
// only the deskewing itself is run and noted.
template <auto deskew>
Call deskew_bitonal(Host& host, int slope)
{
    const Bitmap page = host.page();
    int32_t height = 0, width = 0;
    skrotbmp_dim(slope, 512, page.height, page.width, &height, &width);
    const Bitmap dst = host.output(height, width, After::white);
    return [=, &host] {
        return host.note(deskew(slope, 512, page.data, page.height, page.width, page.stride, dst.data,
                                dst.height, dst.width, dst.stride, nullptr));
    };
}

/// A quarter turn writes `width` rows of the turned row length, into room for eight times the source's.
size_t room_to_turn(Bitmap page, bool quarter)
{
    // With a stride of 16 and turned rows of 8 bytes this is 8 * 16 * 8 = 1024 bytes: one turned
    // row for each of the 128 bits of a source row, padding included.
    return quarter ? size_t(8) * page.stride * word_stride(page.height) : page.size_bytes();
}

/// A half turn keeps the row length, which then is no result.
int64_t turned_stride(Bitmap page, bool quarter, int32_t stride)
{
    // A kept row length differs from host to host and would make equal results look different, so
    // only whether it was kept is noted, as 1 or 0.
    return quarter ? stride : stride == page.stride;
}

Bitmap turned_output(Host& host, Bitmap page, bool quarter)
{
    const size_t room = room_to_turn(page, quarter);
    // The half turn gets the page's own row length and not one from stride_for, because the export
    // is given no stride for its output.
    if (!quarter) return host.output(page.height, page.width, page.stride, room, After::white);
    return host.output(page.width, page.height, word_stride(page.height), room, After::white);
}

template <auto turn>
Call turn_bitonal(Host& host, bool quarter)
{
    const Bitmap page = host.page(), dst = turned_output(host, page, quarter);
    const auto room = static_cast<int32_t>(room_to_turn(page, quarter));
    return [=, &host] {
        int32_t stride = 0;
        // The width comes before the height here; qim_rotate_bitmap takes them the other way
        // round.
        const int status = turn(page.data, page.width, page.height, page.stride, dst.data, room, &stride);
        return host.note(status, turned_stride(page, quarter, stride));
    };
}

Call turn_by_mode(Host& host, int mode)
{
    // Mode 2 is the half turn, the others are quarter turns.
    const Bitmap page = host.page(), dst = turned_output(host, page, mode != 2);
    const auto room = static_cast<int32_t>(room_to_turn(page, mode != 2));
    return [=, &host] {
        int32_t stride = 0;
        const int status =
            qim_rotate_bitmap(mode, page.data, page.height, page.width, page.stride, dst.data, room, &stride);
        return host.note(status, turned_stride(page, mode != 2, stride));
    };
}

Call rotate_freely(Host& host, double angle)
{
    const Bitmap page = host.page();
    uint32_t height = 0, width = 0;
    rotate_image_dim(angle, page.height, page.width, &height, &width);
    // At 90 degrees the output gets rows of word_stride; at other angles the host chooses their
    // length. The exact comparison works because the table passes 90 itself.
    const bool quarter = angle == 90;
    const Bitmap dst =
        quarter ? host.output(height, width, word_stride(width), height * word_stride(width), After::white)
                : host.output(height, width, After::white);
    return [=, &host] {
        return host.note(rotate_bitonal(angle, page.data, page.height, page.width, page.stride, dst.data,
                                        dst.height, dst.width, dst.stride));
    };
}

// Notes each speckle it is shown, so that results also compares what the export told its callback,
// and in which order.
int32_t judge_speckle(void* host, uint32_t height, uint32_t width, uint32_t pixels)
{
    static_cast<Host*>(host)->note(height, width, pixels);
    return pixels <= 8;
}

// There is no output to make: the page is changed in place, and results reads it there.
template <auto despeckle, class... Settings>
Call despeckle_page(Host& host, Settings... settings)
{
    const Bitmap page = host.page();
    return [=, &host] {
        return host.note(despeckle(page.data, page.height, page.width, page.stride, settings...));
    };
}

Call remove_lines_with_handle(Host& host)
{
    const Bitmap page = host.page();
    return [=, &host] {
        // Made and released inside the call, so that each run starts with a fresh handle on the
        // restored page.
        lrm_handle* handle = lrm_init_mem(page.data, page.height, page.width, page.stride);
        if (!handle) return -1;
        // The lesser status is kept, so that a negative one from either direction is not hidden by
        // the other's success.
        const int status = host.note(std::min(lrm_do_horz(handle), lrm_do_vert(handle)));
        return std::min(status, lrm_exit(handle));
    };
}

// Both exports share one signature, so the same settings serve for horizontal and vertical lines.
template <auto remove>
Call remove_thin_lines(Host& host)
{
    const Bitmap page = host.page();
    return [=, &host] {
        return host.note(remove(page.data, page.height, page.width, page.stride, 8, 128, 3, 32, 3, 1));
    };
}

Call extract_underlines(Host& host)
{
    // Every bit of a row is a pixel here, so the output has no padding.
    const Bitmap src = host.page();
    // Eight pixels for each byte of the stride, so that results compares whole rows. They
    // therefore depend on the row length.
    const Bitmap dst = host.output(src.height, static_cast<int>(src.stride * 8), src.stride, src.size_bytes(),
                                   After::unchecked);
    const uint32_t x_end = std::min(src.width, 32766);
    return [=, &host] {
        return host.note(
            extract_underline(0, 0, 50, 40, 12, 1, src.data, dst.data, src.height, src.stride, 0, x_end));
    };
}

Call crop_border(Host& host, uint32_t colour)
{
    const Bitmap page = host.page();
    // cropbmp takes a single row length, so the output must share the page's. After::as_page
    // relies on the same match.
    const Bitmap dst = host.output(page.height, page.width, page.stride, page.size_bytes(), After::as_page);
    return [=, &host] {
        return host.note(cropbmp(colour, page.data, page.height, page.width, page.stride, dst.data));
    };
}

// The count is noted first, so a differing number of regions shows as well as a differing box. The
// variables start at 0, which gives a definite note even when the export fills in nothing.
void note_regions(Host& host, const mcrop_handle* handle)
{
    for (int i = 0, count = host.note(mcrop_nbr(handle)); i < count; ++i) {
        uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, pixels = 0;
        host.ask([&] { return mcrop_rect(handle, i, &x0, &x1, &y0, &y1, &pixels); }, x0, x1, y0, y1, pixels);
    }
}

Call find_regions(Host& host)
{
    const Bitmap page = host.page();
    return [=, &host] {
        mcrop_handle* handle = mcrop_set(0, page.data, page.height, page.width, page.stride);
        if (!handle) return -1;
        note_regions(host, handle);
        return mcrop_upset(handle);
    };
}

/// Copies out the region of most pixels, found on a tight copy.
Call copy_region(Host& host)
{
    const Bitmap tight = host.tight_copy();
    // Finding the regions belongs to the preparation, and the handle lasts until the host goes.
    // Only the copying in mcrop_bmp meets the row length under test.
    mcrop_handle* handle = mcrop_set(0, tight.data, tight.height, tight.width, tight.stride);
    host.on_exit([handle] { mcrop_upset(handle); });
    // If no region has any pixels, this box of one pixel keeps the output from being empty.
    uint32_t best = 0, most = 0, box[4] = {0, 1, 0, 1};
    for (int i = 0, count = mcrop_nbr(handle); i < count; ++i) {
        uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, pixels = 0;
        mcrop_rect(handle, i, &x0, &x1, &y0, &y1, &pixels);
        // The strict comparison keeps the first of several regions of equal size. The box ends are
        // exclusive, as the output's size below is their plain difference.
        if (pixels > most) best = i, most = pixels, box[0] = x0, box[1] = x1, box[2] = y0, box[3] = y1;
    }
    const Bitmap page = host.page();
    const Bitmap dst = host.output(box[3] - box[2], box[1] - box[0], After::white);
    return [=, &host] {
        // The source's stride comes before its width here, unlike in the other mcrop calls.
        return host.note(mcrop_bmp(handle, best, page.data, page.height, page.stride, page.width, dst.data,
                                   dst.height, dst.width, dst.stride));
    };
}

Call fill_holes(Host& host)
{
    const Bitmap page = host.page();
    return [=, &host] { return host.note(mcrop_fill(0, page.data, page.height, page.width, page.stride)); };
}

Call trace_polygons(Host& host)
{
    const Bitmap page = host.page();
    return [=, &host] {
        polyg_handle* handle = polyg_set(0, page.data, page.height, page.width, page.stride);
        if (!handle) return -1;
        for (int zone = 0, count = host.note(polyg_nbr(handle)); zone < count; ++zone) {
            uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, sides = 0, y = 0, from = 0, to = 0;
            host.ask([&] { return polyg_zone(handle, zone, &x0, &x1, &y0, &y1, &sides); }, x0, x1, y0, y1,
                     sides);
            // The first side needs polyg_get_first and the rest polyg_get_next, so the sides have
            // to be read in order and without gaps.
            for (uint32_t side = 0; side < sides; ++side) {
                host.ask(
                    [&] { return (side ? polyg_get_next : polyg_get_first)(handle, zone, &y, &from, &to); },
                    y, from, to);
            }
        }
        return polyg_upset(handle);
    };
}

// Walks each symbol and, within it, each instance, until a negative number ends the list. The
// numbers are noted along with sizes and positions, so a change of order shows too.
void note_symbols(Host& host, const tm_handle* handle)
{
    uint32_t symbols = 0, instances = 0;
    host.ask([&] { return tm_get_nsymbols(handle, &symbols); }, symbols);
    host.ask([&] { return tm_get_ninstances(handle, &instances); }, instances);
    for (int symbol = tm_get_symbol_first(handle); symbol >= 0; symbol = tm_get_symbol_next(handle, symbol)) {
        uint32_t height = 0, width = 0;
        host.ask([&] { return tm_get_symbol_dim(handle, symbol, &height, &width); }, symbol, height, width);
        for (int instance = tm_get_symbol_first_instance(handle, symbol); instance >= 0;
             instance = tm_get_instance_next_in_symbol(handle, instance)) {
            uint32_t x = 0, y = 0;
            host.ask([&] { return tm_get_instance_position(handle, instance, &x, &y); }, instance, x, y);
        }
    }
}

// One handle for the life of the host, shared by all runs of a Call and released by on_exit.
tm_handle* symbol_handle(Host& host)
{
    tm_handle* handle = tm_setup();
    host.on_exit([handle] { tm_upset(handle); });
    return handle;
}

Call match_symbols(Host& host)
{
    tm_handle* handle = symbol_handle(host);
    // Fill::any leaves random bits in the padding, and After::loses lets the export clear them but
    // not set new ones.
    const Bitmap page = host.page(Fill::any, After::loses);
    return [=, &host] {
        const int status = host.note(tm_do(handle, page.data, page.height, page.width, page.stride));
        note_symbols(host, handle);
        return status;
    };
}

/// Draws every instance again, by the symbols found on a tight copy, over the page.
Call add_symbols(Host& host)
{
    tm_handle* handle = symbol_handle(host);
    const Bitmap tight = host.tight_copy();
    // The search is done once, on the tight copy, so that the runs share one set of symbols and
    // only the drawing meets the row length under test.
    tm_do(handle, tight.data, tight.height, tight.width, tight.stride);
    const Bitmap page = host.page();
    return [=, &host] {
        // Starting from 0, the lowest status of all drawings is kept, so one failure among many
        // successes still shows.
        int status = 0;
        for (int symbol = tm_get_symbol_first(handle); symbol >= 0;
             symbol = tm_get_symbol_next(handle, symbol)) {
            for (int instance = tm_get_symbol_first_instance(handle, symbol); instance >= 0;
                 instance = tm_get_instance_next_in_symbol(handle, instance)) {
                uint32_t x = 0, y = 0;
                tm_get_instance_position(handle, instance, &x, &y);
                status = std::min(status, tm_add_symbol_bitmap(handle, symbol, x, y, page.data, page.height,
                                                               page.width, page.stride));
            }
        }
        return host.note(status);
    };
}

Call enhance(Host& host)
{
    const Bitmap page = host.page(Fill::any, After::loses);
    return [=, &host] { return host.note(ienhance(page.data, page.height, page.width, page.stride)); };
}

/// Looks for a piece of the page's left edge, which matches at least once.
Call find_pattern(Host& host)
{
    const Bitmap page = host.page(Fill::white_word);
    const ConstBitmap tight = host.tight_copy();
    // Takes up to 24 rows from a third of the way down the rows left over: on a page of 100 rows,
    // top is 76 / 3 = 25 and rows 25 to 48 are used.
    const int height = std::min(page.height, 24), top = (page.height - height) / 3;
    // Cut from the tight copy, then made an input of its own, so that the pattern gets the host's
    // row length and padding as well.
    const Bitmap pattern =
        host.input(tight.part({0, std::min(page.width, 40), top, top + height}), Fill::white_word);
    return [=, &host] {
        patm_handle* handle = patm_init(words_of(page.data), page.height, page.width, page.stride);
        if (!handle) return -1;
        patm_set_pattern(handle, words_of(pattern.data), pattern.height, pattern.width, pattern.stride);
        uint16_t count = 0;
        const int status = host.note(patm_do(handle));
        // Asked for before the loop, which relies on count; it stays 0 if the export writes
        // nothing.
        host.ask([&] { return patm_get_nb_match(handle, &count); }, count);
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            host.ask([&] { return patm_get_match(handle, i, &x0, &x1, &y0, &y1); }, x0, x1, y0, y1);
        }
        return std::min(status, patm_exit(handle));
    };
}

/// A grey page from the bits, and layers of half its size. With `one_bit`, the page in loose rows is the
/// binarisation; without, only the mask has them.
Call segment(Host& host, bool one_bit)
{
    const ConstBitmap bits = host.tight_copy();
    const int height = bits.height, width = bits.width;
    uint8_t* grey = host.bytes(size_t(height) * width, false);
    for (int y = 0; y < height; ++y) {
        // A set bit becomes the dark grey 20 and a clear one the light 230. The leftmost pixel is
        // the highest bit: x = 10 reads byte 1 with the mask 0x20.
        for (int x = 0; x < width; ++x) grey[y * width + x] = bits.row(y)[x / 8] & (0x80 >> x % 8) ? 20 : 230;
    }
    const Bitmap binarised = one_bit ? host.page(Fill::white, After::white) : Bitmap{};
    const Bitmap mask = host.output(height, width, After::white);
    const int fg_height = std::max(height / 2, 1), fg_width = std::max(width / 2, 1);
    // The two layers are noted as results, while the grey page above is only an input.
    uint8_t* fg = host.bytes(size_t(fg_height) * fg_width, true);
    uint8_t* bg = host.bytes(size_t(fg_height) * fg_width, true);
    // Set up once and used by each run, then released with the host.
    mrc_handle* handle = mrc_setup();
    host.on_exit([handle] { mrc_upset(handle); });
    return [=, &host] {
        return host.note(mrc_do_segment(handle, 1, grey, binarised.data, height, width, binarised.stride,
                                        mask.data, mask.height, mask.width, mask.stride, fg, fg_height,
                                        fg_width, bg, fg_height, fg_width));
    };
}

Call recompose(Host& host)
{
    const Bitmap mask = host.page();
    const int fg_height = std::max(mask.height / 3, 1), fg_width = std::max(mask.width / 3, 1);
    uint8_t* fg = host.bytes(size_t(fg_height) * fg_width, false);
    uint8_t* bg = host.bytes(size_t(fg_height) * fg_width, false);
    // Both patterns wrap at 256 yet never agree at the same i, as 7i = 255 - i would need 8i to be
    // odd. A pixel taken from the wrong layer therefore shows.
    for (int i = 0; i < fg_height * fg_width; ++i)
        fg[i] = static_cast<uint8_t>(i * 7), bg[i] = static_cast<uint8_t>(255 - i);
    uint8_t* page = host.bytes(size_t(mask.height) * mask.width, true);
    return [=, &host] {
        return host.note(mrc_recompose(1, mask.data, mask.height, mask.width, mask.stride, fg, fg_height,
                                       fg_width, bg, fg_height, fg_width, page));
    };
}

// The row length limit for the entries below that name it.
constexpr int64_t u16 = UINT16_MAX;
constexpr const char* maps_by_rows = "its count maps have columns by the row length";
constexpr const char* every_bit = "every bit of a row is a pixel";
constexpr const char* whole_rows = "it clears isolated pixels along whole rows, all but their last byte";

// A suffix after a slash tells apart entries for one export with different settings. An entry that
// names a Compare value also gives the reason for it as its last string.
const OneBitExport table[] = {
    {"skbitmap_mem",
     [](Host& host) -> Call {
         const Bitmap page = host.page();
         return [=, &host] {
             int32_t angle = 0, denominator = 0, height = 0, width = 0;
             // This export makes no image, so its four answers and the page are all there is to
             // compare.
             return host.ask(
                 [&] {
                     return skbitmap_mem(page.data, page.height, page.width, page.stride, &angle,
                                         &denominator, &height, &width);
                 },
                 angle, denominator, height, width);
         };
     },
     true, INT32_MAX, Compare::rows, maps_by_rows},
    {"skrotbmp_mem/12", [](Host& host) { return deskew_bitonal<skrotbmp_mem>(host, 12); }, true, u16},
    {"skrotbmp_mem/48", [](Host& host) { return deskew_bitonal<skrotbmp_mem>(host, 48); }, true, u16},
    {"skrotbmp_b_mem/12", [](Host& host) { return deskew_bitonal<skrotbmp_b_mem>(host, 12); }, true, u16},
    {"qim_rotate_090", [](Host& host) { return turn_bitonal<qim_rotate_090>(host, true); }, true},
    {"qim_rotate_180", [](Host& host) { return turn_bitonal<qim_rotate_180>(host, false); }, true},
    {"qim_rotate_270", [](Host& host) { return turn_bitonal<qim_rotate_270>(host, true); }, true},
    {"qim_rotate_bitmap/1", [](Host& host) { return turn_by_mode(host, 1); }, true},
    {"bicubic_bitonal", [](Host& host) { return scale_bitonal<bicubic_bitonal>(host); }, true},
    {"bicubic_bitonal_with_threads",
     [](Host& host) { return scale_bitonal<bicubic_bitonal_with_threads>(host, 3); }, true},
    {"bilinear_bitonal", [](Host& host) { return scale_bitonal<bilinear_bitonal>(host); }, true},
    {"rotate_bitonal/7.5", [](Host& host) { return rotate_freely(host, 7.5); }, true},
    {"rotate_bitonal/90", [](Host& host) { return rotate_freely(host, 90); }, true},
    {"despeckl_mem", [](Host& host) { return despeckle_page<despeckl_mem>(host, 8u); }, false, u16},
    {"despeckl_c_mem", [](Host& host) { return despeckle_page<despeckl_c_mem>(host, 8u, 4u); }},
    {"despeckl_cb_mem",
     [](Host& host) {
         // The host is also the callback's context, so judge_speckle notes in the host that runs
         // the call.
         return despeckle_page<despeckl_cb_mem>(host, judge_speckle, static_cast<void*>(&host));
     },
     false, u16},
    {"despeckl_ccb_mem",
     [](Host& host) {
         return despeckle_page<despeckl_ccb_mem>(host, judge_speckle, static_cast<void*>(&host), 3u);
     }},
    {"despeckl_selective",
     [](Host& host) { return despeckle_page<despeckl_selective>(host, uint16_t{300}, 8u, int32_t{15}); }},
    {"pre_tva", [](Host& host) { return despeckle_page<pre_tva>(host, 64u, uint16_t{3}); }},
    {"lrm_init_mem..lrm_exit", remove_lines_with_handle, false, u16},
    {"linerm_h", remove_thin_lines<linerm_h>},
    {"linerm_v", remove_thin_lines<linerm_v>},
    {"extract_underline", extract_underlines, false, INT32_MAX, Compare::none, every_bit},
    {"cropbmp", [](Host& host) { return crop_border(host, 0); }},
    {"cropbmp/white", [](Host& host) { return crop_border(host, 1); }},
    {"mcrop_set", find_regions},
    {"mcrop_bmp", copy_region},
    {"mcrop_fill", fill_holes},
    {"polyg_set", trace_polygons},
    {"tm_do", match_symbols, false, INT32_MAX, Compare::none, whole_rows},
    {"tm_add_symbol_bitmap", add_symbols},
    {"ienhance", enhance, false, INT32_MAX, Compare::none, whole_rows},
    {"patm_init..patm_do", find_pattern, true, u16},
    {"mrc_do_segment/one_bit", [](Host& host) { return segment(host, true); }, true, INT32_MAX, Compare::wide,
     "the filters of its mask stage reach into the padding, and spare the last byte of a row"},
    {"mrc_do_segment/mask", [](Host& host) { return segment(host, false); }, true},
    {"mrc_recompose", recompose},
};

}  // namespace

std::span<const OneBitExport> one_bit_exports()
{
    return table;
}

}  // namespace talmir::test
