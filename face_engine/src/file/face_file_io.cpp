/*
 * Builds .zel file paths from names, reports the sizes of regular files, and reads or writes whole
 * files as byte strings. read_face_file uses the fstat size only to refuse a file early and to
 * reserve space, and it enforces kMaxFaceFileBytes on the bytes actually read. write_whole_file
 * fails if either the write or the close fails. The functions return 0 on success, -10 when
 * opening, reading or writing fails, and -11 when a file is too large.
 */
#include "file/face_file_io.h"

#include "file/face_file_limits.h"

#include <zel/common/file_names.h>
#include <zel/face_engine.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace zel::engine {
namespace {

// Lets the unique_ptr close the stream on every return path of read_face_file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string zel_file_name(std::string_view name) {
    std::string path(name);
    path += ".zel";
    return path;
}

// A name whose extension is "zel" in any case is kept as given; otherwise .zel is appended to what
// without_file_extension returns.
std::string face_file_path(const char* name) {
    return zel::same_without_case(zel::file_extension(name), "zel")
               ? std::string(name)
               : zel_file_name(zel::without_file_extension(name));
}

// Returns -1 when stat fails or the path is not a regular file, such as a directory.
long long file_size(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

int read_face_file(const std::string& path, std::string& text) {
    text.clear();
    File in(std::fopen(path.c_str(), "rb"));
    if (!in)
        return -10;
    struct stat st {};
    // When fstat fails or reports size 0, there is no early refusal; the bound in the loop still
    // applies.
    if (::fstat(::fileno(in.get()), &st) == 0 && st.st_size > 0) {
        if (static_cast<unsigned long long>(st.st_size) > kMaxFaceFileBytes)
            return -11;
        text.reserve(static_cast<std::size_t>(st.st_size));
    }
    // The size is only a hint (a pipe, a file that grows): the bound holds for what is read.
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        // The check runs before appending, so text never passes the cap, and it is cleared so the
        // caller gets no partial content.
        if (text.size() + got > kMaxFaceFileBytes) {
            text.clear();
            return -11;
        }
        text.append(chunk, got);
    }
    if (std::ferror(in.get())) {
        text.clear();
        return -10;
    }
    return 0;
}

int write_whole_file(const std::string& path, std::string_view data) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return -10;
    const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // fclose is checked because buffered data may only be flushed there.
    const bool closed = std::fclose(out) == 0;
    return written && closed ? 0 : -10;
}

} // namespace zel::engine
