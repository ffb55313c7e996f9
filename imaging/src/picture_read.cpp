// Reading picture files into pixel arrays: with shrinking, to an exact size with rotation,
// probing, and sampling the background colour.

#include "bmp_write.h"
#include "extension.h"
#include "magick_pixels.h"
#include "picture_io.h"
#include "picture_turn.h"
#include "picture_zoom.h"
#include "pixel_buffer.h"
#include "pixel_compare.h"
#include "zel/common/work_folder.h"
#include "zel/imaging.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

using namespace zel::imaging;

namespace {

constexpr int working_cols = 720;
constexpr int working_rows = 960;

// The colour of the corners a turn opens, as Magick's rotation opens them. Being light, it
// is cleaned away with the light blends it leaves along the picture's edges.
constexpr _pixel opened_colour{255, 255, 255, 0};

// image turned by angle degrees, with the corners that the turn opened and every light pixel
// painted in the picture's own corner colour, so that a key-colour paste drops them. It is
// also written to the work file "tmp_rtt.bmp". Nullopt when the picture is under 3 x 3 or the
// work file cannot be written. image is only read, but it must be the caller's alone: Magick
// copies a picture shared with another before it exports from it.
std::optional<TurnedPicture> turned_with_clean_corners(Magick::Image& image, int angle) {
    const PictureSize stored{static_cast<int>(image.columns()), static_cast<int>(image.rows())};
    // The corner colour is sampled at row 2, column 2.
    if (stored.cols < 3 || stored.rows < 3)
        return std::nullopt;
    FramedPicture picture(stored, opened_colour);
    for (int y = 0; y < stored.rows; ++y)
        image.write(0, y, static_cast<std::size_t>(stored.cols), 1, "RGBP", Magick::CharPixel,
                     picture.line(y));
    const _pixel inner = picture.line(stored.rows - 1 - 2)[2];
    TurnedPicture turned = turn_picture(picture, angle);
    const int cols = turned.size.cols;
    const int rows = turned.size.rows;
    _pixel** arr = turned.pixels.rows();
    const _pixel opened = arr[1][1];
    for (int r = 0; r < rows; ++r) {
        _pixel* row = arr[r];
        for (int k = 0; k < cols - 3; ++k) {
            if (pixel_equal(row[k], opened)) {
                copy_rgb(row[k], inner);
                continue;
            }
            for (int m = 0; m < 4; ++m)
                copy_rgb(row[k + m], inner);
            break;
        }
        for (int k = cols - 1; k > 2; --k) {
            if (pixel_equal(row[k], opened)) {
                copy_rgb(row[k], inner);
                continue;
            }
            for (int m = 0; m < 4; ++m)
                copy_rgb(row[k - m], inner);
            break;
        }
        for (int k = 0; k < cols; ++k) {
            if (row[k].r > 155 && row[k].g > 155 && row[k].b > 155)
                copy_rgb(row[k], inner);
        }
    }
    const std::string work_file = zel::work_path("tmp_rtt.bmp");
    if (work_file.empty() || !write_bmp(work_file, arr, cols, rows))
        return std::nullopt;
    return turned;
}

// Fills cols x rows from a picture of delivered x got: the top line is repeated upward, then
// the right edge rightward.
void pad_to_size(_pixel** arr, int cols, int rows, int gotCols, int gotRows) {
    for (int r = gotRows; r < rows; ++r)
        for (int k = 0; k < gotCols; ++k)
            copy_rgb(arr[r][k], arr[gotRows - 1][k]);
    if (gotCols >= cols)
        return;
    for (int r = 0; r < rows; ++r) {
        const _pixel edge = arr[r][gotCols - 1];
        for (int k = gotCols; k < cols; ++k)
            copy_rgb(arr[r][k], edge);
    }
}

} // namespace

int fget_pixels(_pixel** arr, int* cols, int* rows, const char* path, int maxCols, int maxRows) {
    if (path == nullptr)
        return 0;
    try {
        Magick::Image image;
        PictureSize stored;
        const ReadRequest fit{ReadRequest::Use::fit, std::max(maxCols, 1), std::max(maxRows, 1)};
        if (!read_picture_or_report(path, image, fit, stored,
                                    "Error in reading image file: fget_piexels()"))
            return 0;
        if (arr == nullptr || cols == nullptr || rows == nullptr || maxCols < 2 || maxRows < 2)
            return 0;
        if (stored.cols < 2 || stored.rows < 2)
            return 0;
        zoom_to(image, fitted_size(stored, maxCols, maxRows));
        return image_to_pixels(image, arr, maxCols, maxRows, cols, rows) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int fget_set_pixels(_pixel** arr, const char* path, int cols, int rows, int angle) {
    if (arr == nullptr || path == nullptr || cols < 2 || rows < 2)
        return 0;
    try {
        Magick::Image image;
        PictureSize stored;
        // A turned picture is zoomed from its turned size, so it is read whole.
        const ReadRequest request{angle == 0 ? ReadRequest::Use::zoom : ReadRequest::Use::whole,
                                  cols, rows};
        if (!read_picture(path, image, request, stored))
            return 0;
        PictureSize got;
        if (angle == 0) {
            zoom_to(image, zoomed_size(stored, cols, rows));
            if (!image_to_pixels(image, arr, cols, rows, &got.cols, &got.rows))
                return 0;
        } else {
            // The stored and the turned picture are worked on in the library's own buffers, so
            // the caller's array only has to hold the target size.
            std::optional<TurnedPicture> turned = turned_with_clean_corners(image, angle);
            if (!turned)
                return 0;
            got = zoomed_size(turned->size, cols, rows);
            // Refused as a read picture under 2 x 2 is.
            if (got.cols < 2 || got.rows < 2)
                return 0;
            zoom_pixels(turned->pixels.rows(), turned->size, arr, got);
        }
        pad_to_size(arr, cols, rows, got.cols, got.rows);
        return 1;
    } catch (...) {
        return 0;
    }
}

int image_available(const char* path, int* cols, int* rows) {
    if (cols != nullptr)
        *cols = 0;
    if (rows != nullptr)
        *rows = 0;
    if (path == nullptr || cols == nullptr || rows == nullptr)
        return 0;
    std::FILE* file = open_for_reading(path);
    if (file == nullptr)
        return 0;
    std::fclose(file);
    if (!extension_of(path))
        return 0;
    try {
        Magick::Image image;
        PictureSize stored;
        if (!read_picture(path, image, ReadRequest{ReadRequest::Use::size_only}, stored)) {
            vyMessage("Failed to read image in image_available()");
            return 0;
        }
        *cols = stored.cols;
        *rows = stored.rows;
        return 1;
    } catch (...) {
        return 0;
    }
}

int image_get_bkgnd_color(const char* path, _pixel* out) {
    if (path == nullptr || out == nullptr)
        return 0;
    try {
        Magick::Image image;
        PictureSize stored;
        // Larger pictures are refused before they are decoded (the probe's array holds the
        // working size only).
        ReadRequest whole;
        whole.maxCols = working_cols;
        whole.maxRows = working_rows;
        if (!read_picture_or_report(path, image, whole, stored,
                                    "Error in reading image file: image_get_bkgnd_color()"))
            return 0;
        const int cols = stored.cols;
        const int rows = stored.rows;
        if (cols < 5 || rows < 5)
            return 0;
        PixelBuffer buffer(cols, rows);
        _pixel** arr = buffer.rows();
        int gotCols = 0;
        int gotRows = 0;
        if (!image_to_pixels(image, arr, cols, rows, &gotCols, &gotRows))
            return 0;
        copy_rgb(*out, arr[1][1]);
        return pixel_equal(arr[rows - 2][cols - 2], *out) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
