// Every export that takes a 1-bit image with a row length, each called as a host calls it on a view of a
// page. A benchmark measures what long rows cost them, and a test that long rows and set padding bits change
// none of their results.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/raster/views.h"

namespace talmir::test {

/// How long the rows of every 1-bit image of a call are, and what their padding holds beforehand.
struct RowLength {
    int64_t bytes = 0;  ///< Rows of this length, when not 0: at least what the image needs, and at most what
                        ///< the export takes.
    int times = 1;      ///< Otherwise this many times the bytes that the image needs,
    int extra = 0;      ///< and this many more.
    bool random = false;  ///< Padding and output bytes are random; otherwise zero, and left untouched.
    uint32_t seed = 1;
};

/// What the padding of an input holds, as far as the export asks it to.
enum class Fill {
    any,         ///< Anything.
    white_word,  ///< White in the 32-bit word that holds the last pixel, because that is read whole.
    white,       ///< White, because the bits beyond the width count as neighbours.
};

/// What an image's padding holds afterwards, by the header.
enum class After {
    kept,       ///< What it held before.
    white,      ///< Nothing.
    as_page,    ///< The padding of the page.
    loses,      ///< Some of what it held before.
    unchecked,  ///< Anything the export writes.
};

/// The buffers and the results of one call, with every 1-bit image in rows of one chosen length. All
/// buffers come from calloc, so that a row length of megabytes costs only the memory that is touched.
class Host {
public:
    Host(ConstBitmap content, RowLength rows, bool words, int64_t longest);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The page in such rows, made at the first call.
    Bitmap page(Fill fill = Fill::any, After after = After::kept);
    /// Another input, such as a pattern, in such rows.
    Bitmap input(ConstBitmap content, Fill fill = Fill::any, After after = After::kept);
    /// An output in such rows.
    Bitmap output(int height, int width, After after);
    /// An output whose row length and size the export sets.
    Bitmap output(int height, int width, ptrdiff_t stride, size_t size, After after);
    /// Bytes without rows, for grey pages and layers, copied into the results.
    uint8_t* bytes(size_t size, bool noted);
    /// The page in tight rows, which nobody looks at afterwards.
    Bitmap tight_copy();
    /// Runs when the host goes, to release a handle.
    void on_exit(std::function<void()> release) { releases_.push_back(std::move(release)); }

    /// Adds values to the results, and returns the first.
    template <class Value, class... Values>
    Value note(Value value, Values... values)
    {
        notes_.push_back(static_cast<int64_t>(value));
        (notes_.push_back(static_cast<int64_t>(values)), ...);
        return value;
    }

    /// Calls `call`, and notes its result and then the answers that it wrote.
    template <class Call, class... Answers>
    auto ask(Call call, const Answers&... answers)
    {
        const auto result = call();
        note(result, answers...);
        return result;
    }

    /// Puts every image back as it was made, and forgets the notes.
    void restore();
    /// The notes, then the pixels of every image and the noted bytes, in the order in which they were made.
    std::vector<int64_t> results() const;
    /// Each image whose padding is not as `After` says.
    std::vector<std::string> padding_faults() const;

private:
    struct Image;
    Image& make(ConstBitmap content, int height, int width, ptrdiff_t stride, size_t size, Fill fill,
                After after);
    ptrdiff_t stride_for(int width) const;

    ConstBitmap content_;
    RowLength rows_;
    bool words_;
    int64_t longest_;
    uint32_t random_;
    std::vector<Image*> images_;
    struct Bytes {
        uint8_t* data;
        size_t size;
        bool noted;
    };
    std::vector<Bytes> bytes_;
    std::vector<int64_t> notes_;
    std::vector<std::function<void()>> releases_;
    Bitmap page_;
    Bitmap tight_;
};

/// How a test compares the results of a view of loose rows.
enum class Compare {
    tight,  ///< With those of a tight copy.
    rows,   ///< With those of the same row length and clear padding.
    wide,   ///< With those of rows of `wide_rows` more bytes than needed, where they are as long.
    none,   ///< Not at all, because padding bits are pixels: only the padding rules are checked.
};

constexpr int wide_rows = 8;

struct OneBitExport {
    const char* name;
    /// Prepares a call on the host's page, and returns it. The call returns the export's status.
    std::function<int()> (*prepare)(Host& host);
    bool words = false;           ///< Row lengths are multiples of 4.
    int64_t longest = INT32_MAX;  ///< The longest row that the export takes.
    Compare compare = Compare::tight;
    const char* why = "";  ///< Why a view is not compared with a tight copy.
};

std::span<const OneBitExport> one_bit_exports();

}  // namespace talmir::test
