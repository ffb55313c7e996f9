// A bilinear turn costs a few milliseconds where Magick's rotation, which resamples every pixel
// through an elliptical filter, took some 150 for a head of 720 x 960; read to the head's size
// on the canvas, the two differ by at most three levels in a channel.

#include "picture_turn.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace zel::imaging {
namespace {

static_assert(std::endian::native == std::endian::little, "r must be the low byte of the word");

TurnedPicture quarter_turn(const FramedPicture& picture, int quarters) {
    const int cols = picture.size().cols;
    const int rows = picture.size().rows;
    const bool sideways = quarters % 2 == 1;
    const PictureSize size{sideways ? rows : cols, sideways ? cols : rows};
    TurnedPicture out{size, PixelBuffer(size.cols, size.rows)};
    _pixel** turned = out.pixels.rows();
    // x from the left and y from the top, in the picture and in the turned picture alike.
    for (int y = 0; y < rows; ++y) {
        const _pixel* line = picture.line(y);
        for (int x = 0; x < cols; ++x) {
            int tx = x;
            int ty = y;
            switch (quarters) {
            case 1:
                tx = rows - 1 - y;
                ty = x;
                break;
            case 2:
                tx = cols - 1 - x;
                ty = rows - 1 - y;
                break;
            case 3:
                tx = y;
                ty = cols - 1 - x;
                break;
            }
            turned[size.rows - 1 - ty][tx] = line[x];
        }
    }
    return out;
}

// a + (b - a) * f / 256 in each byte of two pixels held as words (0 <= f <= 256), rounded: the
// red and blue bytes, then the green and spare bytes, each in a 16-bit lane of its own.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    constexpr std::uint32_t lanes = 0x00ff00ffu;
    constexpr std::uint32_t half = 0x00800080u;
    const std::uint32_t rb = (((a & lanes) * (256 - f) + (b & lanes) * f + half) >> 8) & lanes;
    const std::uint32_t ga =
        ((((a >> 8) & lanes) * (256 - f) + ((b >> 8) & lanes) * f + half) >> 8) & lanes;
    return rb | ga << 8;
}

std::uint32_t word_of(const _pixel& p) {
    std::uint32_t w = 0;
    std::memcpy(&w, &p, sizeof w);
    return w;
}

TurnedPicture resampled_turn(const FramedPicture& picture, int angle) {
    const int cols = picture.size().cols;
    const int rows = picture.size().rows;
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Pixel edges at whole numbers, y downward (so that a positive angle turns clockwise), the
    // turn about the picture's centre, the box from Magick's rule for its best fit.
    const double cx = cols / 2.0;
    const double cy = rows / 2.0;
    const double halfWidth = std::abs(c) * cx + std::abs(s) * cy;
    const double halfHeight = std::abs(s) * cx + std::abs(c) * cy;
    const double left = std::floor(cx - halfWidth - 0.5);
    const double top = std::floor(cy - halfHeight - 0.5);
    const PictureSize size{static_cast<int>(std::ceil(cx + halfWidth - left + 0.5)),
                           static_cast<int>(std::ceil(cy + halfHeight - top + 0.5))};

    // Positions in 1/65536 of a pixel, weights in 1/256.
    constexpr double unit = 65536.0;
    const std::int64_t stepU = std::llround(c * unit);
    const std::int64_t stepV = std::llround(-s * unit);
    const int frameCols = picture.frameCols();
    const auto limitU = static_cast<std::uint64_t>(cols + 1) << 16;
    const auto limitV = static_cast<std::uint64_t>(rows + 1) << 16;
    const _pixel* framed = picture.frame();
    TurnedPicture out{size, PixelBuffer(size.cols, size.rows)};
    for (int j = 0; j < size.rows; ++j) {
        _pixel* line = out.pixels.rows()[size.rows - 1 - j];
        // Where the centre of the line's first pixel comes from, in framed pixels (a centre at
        // whole numbers); the others follow in steps along the line.
        const double dx = left + 0.5 - cx;
        const double dy = top + j + 0.5 - cy;
        std::int64_t u = std::llround((c * dx + s * dy + cx + 0.5) * unit);
        std::int64_t v = std::llround((-s * dx + c * dy + cy + 0.5) * unit);
        for (int i = 0; i < size.cols; ++i, u += stepU, v += stepV) {
            if (static_cast<std::uint64_t>(u) >= limitU || static_cast<std::uint64_t>(v) >= limitV) {
                line[i] = picture.opened();
                continue;
            }
            const _pixel* a = framed + static_cast<std::size_t>(v >> 16) * frameCols +
                              static_cast<std::size_t>(u >> 16);
            const _pixel* b = a + frameCols;
            const std::uint32_t a0 = word_of(a[0]), a1 = word_of(a[1]);
            const std::uint32_t b0 = word_of(b[0]), b1 = word_of(b[1]);
            // Most of a head is one flat colour, which blends into itself.
            std::uint32_t w = a0;
            if (a1 != a0 || b0 != a0 || b1 != a0) {
                const auto fx = static_cast<std::uint32_t>(u >> 8) & 0xff;
                const auto fy = static_cast<std::uint32_t>(v >> 8) & 0xff;
                w = blend(blend(a0, a1, fx), blend(b0, b1, fx), fy);
            }
            std::memcpy(&line[i], &w, sizeof w);
        }
    }
    return out;
}

} // namespace

FramedPicture::FramedPicture(PictureSize size, _pixel opened)
    : m_size(size), m_opened(opened),
      m_pixels(new _pixel[static_cast<std::size_t>(size.cols + 2) * (size.rows + 2)]) {
    // Only the frame is painted: the caller fills every line.
    std::fill_n(m_pixels.get(), frameCols(), opened);
    for (int y = 0; y < size.rows; ++y) {
        m_pixels[index(y, -1)] = opened;
        m_pixels[index(y, size.cols)] = opened;
    }
    std::fill_n(&m_pixels[index(size.rows, -1)], frameCols(), opened);
}

TurnedPicture turn_picture(const FramedPicture& picture, int angle) {
    if (angle % 90 == 0)
        return quarter_turn(picture, (angle / 90 % 4 + 4) % 4);
    return resampled_turn(picture, angle);
}

} // namespace zel::imaging
