#pragma once
// A contact sheet of generated caricatures: per portrait its pictures side by side (the photo,
// the line drawing and the coloured caricature, or crops of them), several portraits to a row.

#include <zel/imaging.h>

#include <string>
#include <vector>

namespace zelgen {

// One portrait's pictures, each cols x rows, row 0 at the top.
struct SheetEntry {
    int cols = 0;
    int rows = 0;
    std::vector<std::vector<_pixel>> pictures;
};

// A line drawing (1 white, 0 ink) as a picture in black and white.
std::vector<_pixel> drawing_pixels(const std::vector<unsigned char>& drawing);

// Writes a line drawing of cols x rows (1 white, 0 ink) as a black-and-white PNG picture. Throws
// on a write failure.
void write_drawing(const std::string& path, int cols, int rows,
                   const std::vector<unsigned char>& drawing);

// Writes the entries as a PNG picture (a palette of 256 colours), perRow portraits to a row,
// each picture scaled to cell pixels high; every entry has as many pictures as the first.
// Throws on a write failure.
void write_contact_sheet(const std::string& path, const std::vector<SheetEntry>& entries,
                         int perRow, int cell);

} // namespace zelgen
