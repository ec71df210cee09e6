// The work is done at the size of the page, or at that of the mask when that is larger both ways. A smoothed
// grey copy is binarised, the mask is chosen from the result, and the colour layers are built around the
// mask.
#include "engine/segment/mrc/segmentation.h"

#include "engine/segment/mrc/binarisation.h"
#include "engine/segment/mrc/layers/layers.h"
#include "engine/segment/mrc/mask/mask.h"
#include "engine/segment/mrc/mask/morphology.h"
#include "engine/segment/mrc/unfilled.h"

namespace talmir {
namespace {

constexpr int64_t max_enlargement = 2;
/// The filters count the padding of a 1-bit row as pixels, and those in an `int`.
constexpr ptrdiff_t max_one_bit_stride = INT_MAX / 8;
/// The mask stage works on whole rows, but its filters reach only a pixel or two past the width. Further out
/// the padding, which the host keeps white, stays white in every work image, or black throughout in an
/// inverted one, and the mask is white there. So of rows longer than their words and this many bytes, only
/// those bytes are worked on, in a copy.
constexpr ptrdiff_t padding_worked_on = 8;

/// The settings that a run derives from those of its handle.
struct Tuning {
    explicit Tuning(const mrc_handle& handle)
        : smooth(handle.smooth),
          contrast{handle.min_contrast, handle.factor_photo, handle.factor_background,
                   handle.factor_foreground, handle.factor_mask},
          selects_text(contrast.factor_photo != 0 && contrast.weighs_unevenness()),
          fill_local(handle.fill_foreground_local != 0 || !selects_text)
    {}

    /// An enlarged page is taken as a scan of a lower resolution. Its edges are soft already, so it is
    /// smoothed less and its sharpness counts for more.
    void allow_for_enlargement(Rect page, Rect enlarged)
    {
        constexpr int full_dpi = 300, low_dpi = 200;
        const int dpi = (page.height() + page.width()) * full_dpi / (enlarged.height() + enlarged.width());
        if (contrast.factor_photo) contrast.factor_photo += (full_dpi - dpi) * 25 / 2;
        if (smooth) smooth += dpi > low_dpi ? (full_dpi - dpi) / 50 : 2 + (low_dpi - dpi) * 16 / 50;
    }

    int smooth;
    ContrastLimits contrast;
    bool selects_text;  ///< Otherwise the mask is the binarisation.
    bool fill_local;
};

bool enlarges(const Segmentation& job)
{
    return job.mask.height > job.one_bit.height && job.mask.width > job.one_bit.width;
}

void check_sizes(const Segmentation& job)
{
    const Bitmap& page = job.one_bit;
    const LayerBuffer& mask = job.mask;
    for (const LayerBuffer* layer : {&job.foreground, &job.background}) {
        require(layer->height >= 1 && layer->height <= std::min(page.height, mask.height));
        require(layer->width >= 1 && layer->width <= std::min(page.width, mask.width));
    }
    require(mask.height <= max_enlargement * page.height && mask.width <= max_enlargement * page.width);
    require(job.mask_stride >= word_stride(mask.width));
    require(!page.data || page.stride >= word_stride(page.width));
    if (enlarges(job)) {
        require(std::max(mask.height, mask.width) <= max_coordinate);
    } else {
        require(std::max(page.height, page.width) <= max_coordinate);
        require(!page.data || page.stride <= max_one_bit_stride);
    }
}

template <int Channels>
Plane<8 * Channels> enlarged_page(ConstPixels<Channels> page, int height, int width, int threads)
{
    constexpr auto scale = Channels == 1 ? bicubic_grey_with_threads : bicubic_rgb_o_with_threads;
    Plane<8 * Channels> large(height, width);
    require_ok(scale(page.data, page.height, page.width, page.stride, large.data, height, width, large.stride,
                     threads));
    return large;
}

/// The first `bytes` of each row.
template <class Byte>
View<Byte, 1> leading_bytes(View<Byte, 1> bitmap, ptrdiff_t bytes)
{
    return {bitmap.data, bitmap.height, static_cast<int>(bytes * 8), bitmap.stride};
}

/// The stages that run at the working size, which is that of `page`.
template <int Channels>
class Stages {
public:
    Stages(const mrc_handle& handle, const Tuning& tuning, ConstPixels<Channels> page, Segmentation& job)
        : handle_(handle), tuning_(tuning), page_(page), job_(job)
    {}

    /// Without pixels in `one_bit`, the page is binarised.
    void run(Bitmap one_bit)
    {
        find_mask(one_bit);
        require_ok(mrc_build_layers<Channels>(handle_, tuning_.fill_local, page_, mask_, shown_, foreground(),
                                              job_.background.pixels<Channels>()));
        if (!in_place_) require_ok(rescale_bitonal_fixed(mask_, delivered_mask()));
    }

private:
    Bitmap delivered_mask() { return job_.mask.view<1>(job_.mask_stride); }
    Pixels<Channels> foreground() { return job_.foreground.pixels<Channels>(); }

    void find_mask(Bitmap one_bit)
    {
        const GreyPlane grey = grey_copy(page_, tuning_.smooth);
        const BitPlane own_one_bit = one_bit.data ? BitPlane() : binarised(handle_, grey);
        if (!one_bit.data) one_bit = own_one_bit;
        in_place_ = same_layout(one_bit, {nullptr, job_.mask.height, job_.mask.width, job_.mask_stride});

        const ptrdiff_t worked_on = std::min(one_bit.stride, word_stride(one_bit.width) + padding_worked_on);
        BitPlane narrow;
        if (worked_on < one_bit.stride) {
            narrow = BitPlane(one_bit.height, one_bit.width, worked_on);
            copy_rows(leading_bytes(one_bit.read_only(), worked_on), with_padding(narrow.view()));
        }
        const Bitmap work = narrow.data ? narrow.view() : one_bit;
        if (narrow.data || !in_place_) own_mask_ = BitPlane::blank_like(work);
        mask_ = own_mask_.data ? own_mask_.view() : delivered_mask();
        if (job_.foreground.exists() || !tuning_.fill_local) fill_rows(foreground(), unfilled);

        if (tuning_.selects_text) {
            require_ok(mrc_compute_mask(handle_, tuning_.contrast, grey, work, mask_, foreground_painter()));
            if (narrow.data) copy_rows(with_padding(narrow.read_only()), leading_bytes(one_bit, worked_on));
        } else {
            std::memmove(mask_.data, work.data, work.size_bytes());
        }
        shown_ = mask_;
        if (narrow.data) widen_mask(one_bit);
    }

    /// The working mask of a narrow copy, in rows as long as the binarisation's wherever such rows are seen:
    /// in the delivered mask, when it has their layout, and by the host's callback, which is told the row
    /// length too. White stands beyond the copy, except that a plain mask takes all of the binarisation.
    void widen_mask(ConstBitmap long_rows)
    {
        const bool shown = handle_.mask_callback != nullptr && tuning_.fill_local;
        if (!in_place_ && !shown) return;
        if (!in_place_) wide_mask_ = BitPlane(long_rows.height, long_rows.width, long_rows.stride);
        const Bitmap wide = in_place_ ? delivered_mask() : wide_mask_.view();
        if (!tuning_.selects_text) {
            std::memmove(wide.data, long_rows.data, long_rows.size_bytes());
        } else {
            for (int y = 0; y < wide.height; ++y) {
                std::copy_n(mask_.row(y), mask_.stride, wide.row(y));
                std::fill(wide.row(y) + mask_.stride, wide.row(y) + wide.stride, 0);
            }
        }
        shown_ = wide;
    }

    ComponentPainter foreground_painter()
    {
        return tuning_.fill_local ? ComponentPainter() : mean_colour_painter<Channels>(page_, foreground());
    }

    const mrc_handle& handle_;
    const Tuning& tuning_;
    ConstPixels<Channels> page_;
    Segmentation& job_;
    bool in_place_ = false;  ///< The delivered mask has the size and row length of the binarisation.
    BitPlane own_mask_;      ///< Unless the mask is delivered in place, and its rows are short.
    BitPlane wide_mask_;     ///< Only for a callback, when the mask is neither in place nor in short rows.
    Bitmap mask_;            ///< Where the mask is worked out.
    ConstBitmap shown_;      ///< The same pixels, as the host's callback is shown them.
};

template <int Channels>
void segment(const mrc_handle& handle, Segmentation& job)
{
    const ConstPixels<Channels> page{job.page, job.one_bit.height, job.one_bit.width,
                                     Channels * job.one_bit.width};
    Tuning tuning(handle);
    if (!enlarges(job)) return Stages<Channels>(handle, tuning, page, job).run(job.one_bit);

    const auto large = enlarged_page<Channels>(page, job.mask.height, job.mask.width, job.threads);
    tuning.allow_for_enlargement(page.bounds(), large.bounds());
    Stages<Channels>(handle, tuning, large, job).run({});
}

}  // namespace

void segment_page(const mrc_handle& handle, Segmentation& job)
{
    check_sizes(job);
    job.channels == 1 ? segment<1>(handle, job) : segment<3>(handle, job);
}

}  // namespace talmir
