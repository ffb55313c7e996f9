#include "kept_picture.h"

#include <algorithm>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace zel::composition {
namespace {

// Larger files are read anew for every composition rather than held in memory twice.
constexpr off_t max_kept_file = 64 * 1024 * 1024;

// Reads the rest of fd into bytes, which has the file's size; false unless that is all of it
// (a file that grew or shrank while it was read is not the one measured).
bool read_exactly(int fd, std::string& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    char more = 0;
    return ::read(fd, &more, 1) == 0;
}

// The whole content of the regular file at path. A pipe or a device named like a picture is
// not opened for waiting and not read, and a file too large to hold is not read: neither is
// ever kept.
bool file_bytes(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool whole = false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= max_kept_file) {
        try {
            bytes.resize(static_cast<std::size_t>(info.st_size));
            whole = read_exactly(fd, bytes);
        } catch (const std::bad_alloc&) {
            whole = false;
        }
    }
    ::close(fd);
    return whole;
}

} // namespace

bool KeptPicture::holds(const std::string& path, const std::string& bytes, int cols, int rows,
                        int angle) const {
    return !m_pixels.empty() && path == m_path && cols == m_cols && rows == m_rows &&
           angle == m_angle && bytes == m_bytes;
}

bool KeptPicture::read(_pixel** pixels, const std::string& path, int cols, int rows, int angle) {
    // The file is read into the same buffers step after step, so that a step allocates no
    // fresh memory for it.
    const bool known = file_bytes(path, m_read);
    if (known && holds(path, m_read, cols, rows, angle)) {
        for (int r = 0; r < rows; ++r)
            std::copy_n(m_pixels.begin() + std::ptrdiff_t{r} * cols, cols, pixels[r]);
        return true;
    }
    m_pixels.clear();
    if (fget_set_pixels(pixels, path.c_str(), cols, rows, angle) != 1)
        return false;
    // Kept only when the file still holds the bytes it was known by, so that what is kept is
    // never a picture read from other bytes than its key.
    if (!known || !file_bytes(path, m_bytes) || m_bytes != m_read)
        return true;
    try {
        m_path = path;
        m_cols = cols;
        m_rows = rows;
        m_angle = angle;
        m_pixels.resize(static_cast<std::size_t>(cols) * rows);
        for (int r = 0; r < rows; ++r)
            std::copy_n(pixels[r], cols, m_pixels.begin() + std::ptrdiff_t{r} * cols);
    } catch (const std::bad_alloc&) {
        m_pixels.clear(); // nothing kept; the picture read stands
    }
    return true;
}

} // namespace zel::composition
