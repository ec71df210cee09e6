// An open face at one size, with its substitution data.
#pragma once

#include "common/text/fonts/font_key.h"
#include "common/text/fonts/gsub_driver.h"

namespace common {

/// Opens the face with an em of `size` points and its Unicode character map. Throws a `const char*` when the
/// size is refused, and a `std::string` for any other failure.
OwnedFace open_face(FT_Library library, const FontFile& file, uint32_t size, uint32_t dpi);

inline bool face_has_char(char16_t c, FT_Face face)
{
    return FT_Get_Char_Index(face, c) != 0;
}

// The values of three SFNT tables, in font units.

struct HeadMetrics {
    uint16_t units_per_em;
    int16_t x_min, y_min, x_max, y_max;
};

struct Os2Metrics {
    int16_t x_height, cap_height;
    uint16_t win_ascent, win_descent;
};

struct PostMetrics {
    int16_t italic_angle_low_bits;  ///< Of a 16.16 number of degrees, so only its fraction.
    int16_t underline_position, underline_thickness;
};

class FaceInfo {
public:
    FaceInfo(FT_Library library, GSUB_driver& driver, const FontFile& file, uint32_t size, uint32_t dpi);

    FT_Face face() const { return face_.get(); }
    GSUB_driver_FaceInfo& substitutions() const { return *substitutions_; }
    void set_gsub_driver(GSUB_driver& driver) { substitutions_ = driver.make_face_info(face()); }

    // Each throws a `std::string` when the font lacks the table.
    HeadMetrics get_head_metrics() const;
    Os2Metrics get_os2_metrics() const;
    PostMetrics get_post_metrics() const;

private:
    boost::shared_ptr<GSUB_driver_FaceInfo> substitutions_;
    OwnedFace face_;
};

}  // namespace common
