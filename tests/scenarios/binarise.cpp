// Scenarios of binarisation.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

/// A page behind a reader, a zone of it, and room for the zone's bitmap.
struct Job {
    // The feed's depth depends on kind, so kind must stay declared before feed: members are
    // initialised in the order of their declaration.
    explicit Job(Trial& trial)
        : kind(trial.between(1, 3)), feed{trial, trial.page(trial.size(), kind == 1 ? 8 : 24, Rows::packed)}
    {
        std::tie(x0, x1) = trial.range(feed.page.width);
        std::tie(y0, y1) = trial.range(feed.page.height);
        // The right edge may leave the page or fall left of x0, but not below 0, while the last
        // row stays within the page. The bitmap comes last, so that its size follows the limits
        // which the call receives.
        x1 = std::max(trial.roughly(x1), 0);
        y1 = std::min(y1, feed.page.height);
        bitmap = trial.blank({y1 - y0, x1 - x0}, 1, Rows::words).data;
    }

    /// Calls an export whose parameters end with the kind, the width, the zone and the bitmap.
    template <class Function, class... Arguments>
    void run(Function function, Arguments... arguments)
    {
        feed.trial.call(function, arguments..., kind, feed.page.width, x0, x1, y0, y1, bitmap);
    }

    int kind;
    RowFeed feed;
    int x0, x1, y0, y1;
    uint8_t* bitmap;
};

// Marks a pixel whose first byte exceeds its second. The bytes are noted too, which makes the
// pixels handed to the callback part of the trial's record.
int32_t drop_reds(void* trial, const uint8_t* pixel)
{
    static_cast<Trial*>(trial)->note_bytes(pixel, 3);
    return pixel[0] > pixel[1];
}

// Gives one of two fixed names or, when the trial misbehaves, four arbitrary bytes. These may be
// malformed UTF-8, or hold a zero that shortens the name.
const char* any_folder(Trial& trial)
{
    if (!trial.misbehaves(50)) {
        return trial.pick({"", "a folder with a rather long name/\xC3\xA9\xF0\x9F\x93\x84"});
    }
    auto* text = reinterpret_cast<char*>(trial.buffer(5));
    std::generate_n(text, 4, [&] { return trial.byte(); });
    // generate_n fills only the first four of the five bytes.
    text[4] = '\0';
    return text;
}

// The setters are grouped by the range of values drawn for them. Each list needs functions of one
// type, since auto deduces a single type for the loop.
void configure(Trial& trial, bi_handle* handle)
{
    for (const auto setter : {bi_set_undithering, bi_set_fill_mean, bi_set_internal_gaussian_smoothing,
                              bi_set_normalize_magnitude}) {
        trial.maybe_set(setter, handle, 0, 2);
    }
    for (const auto setter : {bi_set_contrast, bi_set_delta1, bi_set_delta2}) {
        trial.maybe_set(setter, handle, 0, 60);
    }
    for (const auto setter : {bi_set_smooth, bi_set_thresh, bi_set_brightness, bi_set_black1, bi_set_black2,
                              bi_set_sigma, bi_set_satur}) {
        trial.maybe_set(setter, handle, 0, 255);
    }
    trial.call(bi_set_nb_threads, handle, trial.threads());
    if (trial.chance(25)) trial.call(bi_set_dropout, handle, drop_reds, &trial);
    if (trial.chance(10)) trial.call(bi_set_debug_folder, handle, any_folder(trial));
}

void run_any_method(Trial& trial, bi_handle* handle)
{
    Job job(trial);
    const Image page = job.feed.page;
    // A lambda, so that a bitmap for the whole page is made only in the cases that ignore the
    // zone.
    const auto whole_bitmap = [&] { return trial.blank(page.size(), 1, Rows::words).data; };
    // Set before every run, because each job has a page of its own and the handle would otherwise
    // keep the pointer of the previous one.
    bi_set_image_pointer(handle, trial.misbehaves() ? nullptr : page.data);
    switch (trial.between(0, 5)) {
        case 0:
            trial.call(bi_gradl_do_debug, handle, &job.feed, job.kind, page.width, job.x0, job.x1, job.y0,
                       job.y1, job.bitmap, any_folder(trial));
            break;
        case 1:
            trial.call(bi_gradl_do_with_resolution, handle, &job.feed, job.kind, page.height, page.width,
                       trial.setting<int32_t>(0, 1200), whole_bitmap());
            break;
        case 2:
            trial.call(bi_grey_gradl_do, handle, page.data, page.height, page.width, whole_bitmap());
            break;
        // Takes the numbers from 3 up, so the methods that share one parameter list are drawn more
        // often than the special ones.
        default:
            job.run(trial.pick({bi_thresh_do, bi_gradl_do, bi_gradl_do_sobel}), handle, &job.feed);
    }
}

}  // namespace

void binarise_with_handle(Trial& trial)
{
    bi_handle* handle = trial.call(bi_setup, RowFeed::read);
    configure(trial, handle);
    // A second run uses the same handle with a new page, kind and zone, so anything left over from
    // the first can show in its results.
    for (int runs = trial.pick({1, 1, 2}); runs > 0; --runs) run_any_method(trial, handle);
    // Asked after the runs, so the record also shows whether a run has changed a setting.
    for (const auto getter : {bi_get_smooth, bi_get_thresh, bi_get_delta1, bi_get_delta2, bi_get_black1,
                              bi_get_black2, bi_get_satur, bi_get_sigma}) {
        trial.ask(getter, handle);
    }
    trial.note(bi_upset(handle));
}

// Makes a single call with its settings as arguments. The dropout variants also take the callback
// and the trial that it notes into.
void binarise_without_handle(Trial& trial)
{
    Job job(trial);
    const int mode = trial.between(0, 2);
    switch (trial.between(0, 3)) {
        case 0:
            return job.run(bi_thresh, mode, trial.byte(), RowFeed::read, &job.feed);
        case 1:
            return job.run(bi_thresh_dropout, mode, trial.byte(), RowFeed::read, &job.feed, drop_reds,
                           &trial);
        case 2:
            return job.run(bi_gradl, mode, RowFeed::read, &job.feed);
        default:
            return job.run(bi_gradl_dropout, mode, RowFeed::read, &job.feed, drop_reds, &trial);
    }
}

void deliver_grey(Trial& trial)
{
    Job job(trial);
    const bi_image_source source{{}, job.feed.page.data};
    // Widened before multiplying, so a large zone cannot overflow int. The product is negative
    // when x1 lies left of x0: 10 rows from column 5 to 3 give -20, which the clamp below turns
    // into 0.
    const int64_t pixels = int64_t{job.y1 - job.y0} * (job.x1 - job.x0);
    // The size is drawn from the pixel count and then varied, so the buffer may be smaller than
    // the zone needs. The call receives the same size as the buffer.
    const int size = trial.roughly(trial.range(std::clamp<int64_t>(pixels, 0, INT_MAX)).second);
    trial.call(bi_color2greybuf, trial.pick({0, 1, 248, 255}), RowFeed::read, &job.feed, &source, job.kind,
               job.feed.page.width, trial.setting<int32_t>(0, 1200), job.x0, job.x1, job.y0, job.y1,
               trial.buffer(size), size, trial.threads(), trial.chance(50));
}

}  // namespace talmir::test
