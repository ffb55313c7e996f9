/*
 * Writes line drawings and contact sheets through Magick++. picture packs the r, g and b fields of
 * _pixel into an interleaved byte buffer that both writers use. A sheet lays the portraits out in
 * a grid, with kPortraitGap around and between portraits and kGap between one portrait's pictures.
 * Each picture is scaled to cell pixels high before being drawn onto a white canvas and saved as a
 * palette PNG.
 */
#include "contact_sheet.h"

#include <Magick++.h>

#include <algorithm>

namespace zelgen {
namespace {

constexpr int kGap = 6;
constexpr int kPortraitGap = 18;

// pixels must hold cols * rows entries, row by row from the top. The fourth field of _pixel is not
// copied.
Magick::Image picture(int cols, int rows, const std::vector<_pixel>& pixels) {
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const _pixel& p : pixels) {
        rgb.push_back(p.r);
        rgb.push_back(p.g);
        rgb.push_back(p.b);
    }
    return Magick::Image(static_cast<std::size_t>(cols), static_cast<std::size_t>(rows), "RGB",
                         Magick::CharPixel, rgb.data());
}

} // namespace

std::vector<_pixel> drawing_pixels(const std::vector<unsigned char>& drawing) {
    std::vector<_pixel> out;
    out.reserve(drawing.size());
    for (const unsigned char b : drawing) {
        // Any nonzero byte becomes white and 0 becomes black.
        const unsigned char v = b != 0 ? 255 : 0;
        out.push_back({v, v, v, 0});
    }
    return out;
}

void write_drawing(const std::string& path, int cols, int rows,
                   const std::vector<unsigned char>& drawing) {
    Magick::Image image = picture(cols, rows, drawing_pixels(drawing));
    // Bilevel stores one bit per pixel.
    image.type(Magick::BilevelType);
    image.magick("PNG");
    image.write(path);
}

void write_contact_sheet(const std::string& path, const std::vector<SheetEntry>& entries,
                         int perRow, int cell) {
    if (entries.empty())
        return;
    // Columns are capped by perRow and by the number of entries, and the row count is rounded up.
    // Example: 7 entries with perRow 3 give 3 columns and 3 rows.
    const int columns = std::min<int>(perRow, static_cast<int>(entries.size()));
    const int lines = (static_cast<int>(entries.size()) + columns - 1) / columns;
    // Cells as tall as cell, as wide as the first photo's shape asks.
    const int cellWidth = std::max(1, cell * entries.front().cols / entries.front().rows);
    const int count = static_cast<int>(entries.front().pictures.size());
    // Example: 3 pictures of width 150 with kGap 6 give 462 pixels.
    const int portraitWidth = count * cellWidth + (count - 1) * kGap;
    const int width = columns * portraitWidth + (columns + 1) * kPortraitGap;
    const int height = lines * cell + (lines + 1) * kPortraitGap;
    Magick::Image sheet(
        Magick::Geometry(static_cast<std::size_t>(width), static_cast<std::size_t>(height)),
        Magick::Color("white"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        const int x0 =
            kPortraitGap + static_cast<int>(i % columns) * (portraitWidth + kPortraitGap);
        const int y0 = kPortraitGap + static_cast<int>(i / columns) * (cell + kPortraitGap);
        // An entry with fewer pictures than the first leaves its remaining cells white; pictures
        // beyond the first entry's count are not drawn.
        for (int k = 0; k < count && k < static_cast<int>(e.pictures.size()); ++k) {
            Magick::Image part = picture(e.cols, e.rows, e.pictures[static_cast<std::size_t>(k)]);
            // Crops are enlarged pixel by pixel, so that the pixels a figure counts show.
            part.filterType(e.rows < cell ? Magick::PointFilter : Magick::LanczosFilter);
            // A plain Geometry resize keeps the aspect ratio, so a picture of another shape is
            // fitted inside cellWidth x cell.
            part.resize(Magick::Geometry(static_cast<std::size_t>(cellWidth),
                                         static_cast<std::size_t>(cell)));
            sheet.composite(part, x0 + k * (cellWidth + kGap), y0, Magick::OverCompositeOp);
        }
    }
    // A palette keeps the file small.
    sheet.quantizeColors(256);
    // No dithering, so flat areas stay flat.
    sheet.quantizeDither(false);
    sheet.quantize();
    sheet.depth(8);
    sheet.magick("PNG8");
    sheet.write(path);
}

} // namespace zelgen
