#include "common/text/resources/file_source.h"

#include "common/image/util/system_info.h"
#include "common/text/resources/paths.h"

namespace boost::iostreams {
namespace {

int peek_byte(std::FILE* file)
{
    return std::ungetc(std::getc(file), file);
}

/// Drops the CR of each CR LF from the bytes just read from `file`, and returns how many are left.
size_t fold_line_ends(char* bytes, size_t count, std::FILE* file)
{
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (bytes[i] != '\r' || (last ? peek_byte(file) : bytes[i + 1]) != '\n') {
            bytes[kept++] = bytes[i];
        } else if (last) {
            // The LF takes the place of its CR, so that a read of one byte does not look like the end.
            bytes[kept++] = static_cast<char>(std::getc(file));
        }
    }
    return kept;
}

}  // namespace

void delete_file_auto_close(FileAutoClose* holder)
{
    delete holder;
}

void easy_file_source<char>::open_easy_file_source(const filesystem::path& path, std::ios_base::openmode mode)
{
    if (mode & std::ios_base::out) {
        throw "ifstream can not be used to write files, please use ofstream instead.";
    }
    text_mode_ = !(mode & std::ios_base::binary);
    path_ = common::absolute_from_start(path);
    holder_.reset(new FileAutoClose, delete_file_auto_close);
    holder_->file = common::open_file_wide(path_, text_mode_ ? "r" : "rb");
    if (!holder_->file) throw "creation of easy_file_sink failed for file: " + path_.string();
}

std::streamsize easy_file_source<char>::read(char* destination, std::streamsize count)
{
    size_t delivered = std::fread(destination, 1, count, holder_->file);
    if (text_mode_) delivered = fold_line_ends(destination, delivered, holder_->file);
    if (std::ferror(holder_->file)) throw "error while reading file: " + path_.string();
    return static_cast<std::streamsize>(delivered);
}

}  // namespace boost::iostreams
