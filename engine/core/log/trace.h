// Writers of trace blocks. Each appends to the logger's trace stream; the bitmap dumps then flush it.
#pragma once

#include "engine/core/log/logger.h"
#include "engine/core/raster/views.h"

namespace talmir {

// A dump shows black as "*" and white as ".", with numbered rows and columns. It returns what the flush does.
int32_t log_bitmap_bytes(QimLogger& logger, ConstBitmap bitmap);
int32_t log_bitmap_rect(QimLogger& logger, ConstBitmap bitmap, Rect rect);
/// For rows of 32-bit integers whose most significant bit is the leftmost pixel.
int32_t bitmap_log(QimLogger& logger, const uint32_t* words, int rows, int width);

/// Appends `text` as UTF-8 that is fit for an XML element. Returns -1, and appends nothing, when it is
/// longer than 1024 units.
int32_t wide_to_utf8_stack(QimLogger& logger, std::u16string_view text);

/// The entity for "&", "<" or ">"; empty for any other unit.
std::string_view xml_escape_char(char16_t unit);

/// One to three bytes. A surrogate is encoded on its own.
std::string utf8_encode_unit(char16_t unit);

/// Decodes the sequence at the start of a terminated text, and returns its length; 0 when it is malformed,
/// overlong or longer than three bytes.
int utf8_decode_unit(const char* text, char16_t& unit);

}  // namespace talmir
