#pragma once
// Magick's zoom worked on the library's own pixels, for a picture the library made itself (a
// turned one): handing it to Magick first would cost as much again as the zoom.

#include "picture_size.h"
#include "zel/imaging.h"

namespace zel::imaging {

// Zooms picture (from, row 0 at the bottom) to exactly `to` into out, which holds it, as
// Magick's zoom makes it: the same filter (Lanczos when the picture shrinks, Mitchell when it
// grows), the same weights, order of the two directions and rounding to 16 bits between them,
// so that the pixels are Magick's own, but for a rare one a level off. Throws std::bad_alloc
// when its buffers cannot be allocated.
void zoom_pixels(_pixel** picture, PictureSize from, _pixel** out, PictureSize to);

} // namespace zel::imaging
