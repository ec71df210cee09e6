// The read-only file device under the streams that read resource files.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/iostreams/categories.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdio>
#include <ios>

namespace boost::iostreams {

/// Owns a file, which may be null.
class FileAutoClose {
public:
    FileAutoClose() = default;
    FileAutoClose(const FileAutoClose&) = delete;
    FileAutoClose& operator=(const FileAutoClose&) = delete;
    ~FileAutoClose()
    {
        if (file) std::fclose(file);
    }

    std::FILE* file = nullptr;
};

void delete_file_auto_close(FileAutoClose* holder);

template <class Char>
class easy_file_source;

/// Copies share the open file, and the last of them closes it. Unless the mode is binary, CR LF is read as
/// LF.
template <>
class easy_file_source<char> {
public:
    using char_type = char;
    using category = source_tag;

    /// A relative path starts from the initial working directory. Throws a `const char*` for a mode that
    /// writes, and a `std::string` when the file does not open.
    explicit easy_file_source(const filesystem::path& path, std::ios_base::openmode mode = std::ios_base::in)
    {
        open_easy_file_source(path, mode);
    }

    /// Returns the number of bytes delivered, which is 0 only at the end. A read error throws a
    /// `std::string`.
    std::streamsize read(char* destination, std::streamsize count);

private:
    void open_easy_file_source(const filesystem::path& path, std::ios_base::openmode mode);

    shared_ptr<FileAutoClose> holder_;
    filesystem::path path_;
    bool text_mode_ = true;
};

}  // namespace boost::iostreams
