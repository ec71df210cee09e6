/*
 * Opens a font face through FreeType, sizes it, and reads font-wide measures from its SFNT tables.
 * `open_face` yields a face only after size and character map are set, so a `FaceInfo` never holds
 * a half-prepared one. The substitution data is then made from that face. The metric getters look
 * up their table at each call and copy the values out.
 */
#include "common/text/fonts/face_info.h"

#include FT_TRUETYPE_TABLES_H

#include <boost/filesystem/operations.hpp>

namespace common {
namespace {

const char* why_not_opened(FT_Error error, const Path& path)
{
    // FreeType takes a directory for a file of an unknown format.
    if (error == FT_Err_Unknown_File_Format && !boost::filesystem::is_directory(path)) {
        return "the font file could be opened and read, but it appearsthat its font format is unsupported";
    }
    return "the font file could not be opened or read, or is simply broken \n"
           "note that we do not support unicode path names on windows";
}

// `Table` must be the struct that FreeType defines for `tag`, as the cast is not checked. The
// table belongs to the face, so the reference must not outlive it.
template <class Table>
const Table& sfnt_table(FT_Face face, FT_Sfnt_Tag tag, const std::string& name)
{
    const void* table = FT_Get_Sfnt_Table(face, tag);
    if (!table) throw "error in free type library: \nthe font has no " + name + " table";
    return *static_cast<const Table*>(table);
}

}  // namespace

OwnedFace open_face(FT_Library library, const FontFile& file, uint32_t size, uint32_t dpi)
{
    const std::string path = file.path.string();
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, path.c_str(), file.face_index, &face)) {
        throw "error in file " + path + "\nerror in free type library: \n" + why_not_opened(error, file.path);
    }
    // The face gets its owner before the next calls, which can fail, so that their throws release
    // it.
    OwnedFace owned(face);
    // FreeType takes the size in 1/64 of a point, hence the factor. A width of 0 means the same as
    // the height.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6{size} * subpixels, dpi, dpi)) {
        throw "error in free type library: \nproblem setting font size";
    }
    // Later lookups with `FT_Get_Char_Index` pass Unicode values, which needs this map to be the
    // active one.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) {
        throw "error in free type library: \nproblem selecting unicode char map \nfont name: " + path;
    }
    return owned;
}

FaceInfo::FaceInfo(FT_Library library, GSUB_driver& driver, const FontFile& file, uint32_t size, uint32_t dpi)
    : face_(open_face(library, file, size, dpi))
{
    // This stays in the body because it needs an open face. `substitutions_` is declared before
    // `face_`, so an initializer for it would run while `face_` does not exist yet.
    set_gsub_driver(driver);
}

HeadMetrics FaceInfo::get_head_metrics() const
{
    const auto& head = sfnt_table<TT_Header>(face(), FT_SFNT_HEAD, "head");
    return {head.Units_Per_EM, head.xMin, head.yMin, head.xMax, head.yMax};
}

Os2Metrics FaceInfo::get_os2_metrics() const
{
    const auto& os2 = sfnt_table<TT_OS2>(face(), FT_SFNT_OS2, "OS/2");
    return {os2.sxHeight, os2.sCapHeight, os2.usWinAscent, os2.usWinDescent};
}

PostMetrics FaceInfo::get_post_metrics() const
{
    const auto& post = sfnt_table<TT_Postscript>(face(), FT_SFNT_POST, "post");
    return {static_cast<int16_t>(post.italicAngle), post.underlinePosition, post.underlineThickness};
}

}  // namespace common
