#pragma once
// Turning a picture by whole degrees, for reading it at an angle.

#include "picture_size.h"
#include "pixel_buffer.h"

#include <memory>

namespace zel::imaging {

// A picture to be turned: its lines from the top, framed all round by one pixel of the colour
// that the turn opens, so that a sample near the picture's edge blends with that colour as
// Magick's rotation blends it with its background.
class FramedPicture {
public:
    // Throws std::bad_alloc when the pixels cannot be allocated.
    FramedPicture(PictureSize size, _pixel opened);

    PictureSize size() const { return m_size; }
    _pixel opened() const { return m_opened; }
    // Line y from the top: size().cols pixels, to be filled by the caller.
    _pixel* line(int y) { return &m_pixels[index(y, 0)]; }
    const _pixel* line(int y) const { return &m_pixels[index(y, 0)]; }
    // The framed picture from the frame's top left pixel on, frameCols() pixels to a line.
    const _pixel* frame() const { return m_pixels.get(); }
    int frameCols() const { return m_size.cols + 2; }

private:
    std::size_t index(int y, int x) const {
        return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(frameCols()) +
               static_cast<std::size_t>(x + 1);
    }

    PictureSize m_size;
    _pixel m_opened;
    std::unique_ptr<_pixel[]> m_pixels;
};

struct TurnedPicture {
    PictureSize size;
    PixelBuffer pixels;
};

// picture turned clockwise by angle degrees, laid out as Magick's rotation lays it out: a
// quarter turn moves whole pixels; any other angle turns the picture about its centre onto the
// smallest box of whole pixels around it and resamples it bilinearly, the corners the turn
// opens taking the opened colour. Throws std::bad_alloc when the pixels cannot be allocated.
TurnedPicture turn_picture(const FramedPicture& picture, int angle);

} // namespace zel::imaging
