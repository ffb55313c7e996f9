#pragma once
// A picture of the library's own written as a plain BMP work file, without handing it to
// Magick: its encoder would first need the picture in its own form, which for a turned head
// costs more than turning it.

#include "zel/imaging.h"

#include <string>

namespace zel::imaging {

// Writes arr (cols x rows, row 0 at the bottom) to path as an uncompressed 24-bit BMP with a
// 40-byte information header, as Magick writes "BMP3". False when the file cannot be written.
bool write_bmp(const std::string& path, _pixel** arr, int cols, int rows);

} // namespace zel::imaging
