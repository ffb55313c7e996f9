/*
 * Serializes a pixel array as an uncompressed 24-bit BMP file. The whole 54-byte header (a 14-byte
 * file header followed by a 40-byte information header) is built in memory first. Pixel lines are
 * then written in array order, one reused line buffer at a time, and each line is padded to a
 * multiple of four bytes.
 */
#include "bmp_write.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zel::imaging {
namespace {

// Appends the low bytes of value in little-endian order, as every BMP header field is stored.
void put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

bool write_bmp(const std::string& path, _pixel** arr, int cols, int rows) {
    // Rounds 3 bytes a pixel up to a multiple of 4: with cols 5, 15 bytes become 16.
    const std::uint32_t stride = (3 * static_cast<std::uint32_t>(cols) + 3) / 4 * 4;
    const std::uint32_t data = stride * static_cast<std::uint32_t>(rows);
    std::vector<unsigned char> header;
    header.push_back('B');
    header.push_back('M');
    // The total file size is the headers plus the padded lines; 5 x 2 gives 54 + 32 = 86.
    put(header, 54 + data, 4);
    put(header, 0, 4);  // reserved
    put(header, 54, 4); // pixels follow the headers
    put(header, 40, 4);
    put(header, static_cast<std::uint32_t>(cols), 4);
    put(header, static_cast<std::uint32_t>(rows), 4); // positive: bottom line first
    put(header, 1, 2);                                // planes
    put(header, 24, 2);                               // bits a pixel
    put(header, 0, 4);                                // no compression
    put(header, data, 4);
    for (int field = 0; field < 4; ++field)
        put(header, 0, 4); // resolutions and palette counts
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // The buffer starts zeroed and only its first 3 * cols bytes are overwritten, so the padding
    // stays zero on every line.
    std::vector<unsigned char> line(stride, 0);
    for (int r = 0; r < rows && written; ++r) {
        for (int x = 0; x < cols; ++x) {
            // BMP keeps each pixel's samples as blue, green, red.
            line[3 * static_cast<std::size_t>(x)] = arr[r][x].b;
            line[3 * static_cast<std::size_t>(x) + 1] = arr[r][x].g;
            line[3 * static_cast<std::size_t>(x) + 2] = arr[r][x].r;
        }
        written = std::fwrite(line.data(), 1, stride, file) == stride;
    }
    // fclose runs even after a failed write, and its own failure also counts as an unwritten file.
    return std::fclose(file) == 0 && written;
}

} // namespace zel::imaging
