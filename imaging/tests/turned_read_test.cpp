// A picture read to an exact size with a turn: the head the composer pastes at an angle. The
// turn resamples the picture bilinearly; the references in data/turned were read by Magick's
// own rotation (an elliptical filter), which took ten times as long. Both lay the turned
// picture out alike, so only the resampling differs.

#include "picture_fixtures.h"
#include "picture_zoom.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zel::imaging::test;

namespace {

constexpr int head_cols = 360, head_rows = 480;
constexpr int target_cols = 60, target_rows = 120;

// A head drawn as the face engine hands it over, at half its size: black outlines three pixels
// wide on the face panel's grey, a dark hair cap, eyes, a red mouth, and the neck's lines
// running out of the picture's lower edge.
void draw_head(const Picture& head) {
    const _pixel grey = rgb(192, 192, 192), black = rgb(0, 0, 0);
    for (int r = 0; r < head_rows; ++r) {
        const int y = head_rows - 1 - r; // from the top
        for (int x = 0; x < head_cols; ++x) {
            const double dx = (x - 180) / 120.0, dy = (y - 220) / 160.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            _pixel p = grey;
            if (std::abs(d - 1.0) * 120.0 < 1.5)
                p = black;
            else if (d < 1.0 && y < 120)
                p = rgb(40, 25, 10);
            else if (std::hypot(x - 130, y - 200) < 10 || std::hypot(x - 230, y - 200) < 10)
                p = black;
            else if (std::abs(y - 300) < 3 && std::abs(x - 180) < 35)
                p = rgb(200, 30, 30);
            else if (y > 370 && ((x >= 150 && x <= 153) || (x >= 207 && x <= 210)))
                p = black;
            head.at(r, x) = p;
        }
    }
}

int largest_difference(const Picture& a, const Picture& b, int cols = target_cols,
                       int rows = target_rows) {
    int largest = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const _pixel p = a.at(r, c), q = b.at(r, c);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g),
                                std::abs(p.b - q.b)});
        }
    }
    return largest;
}

TEST(ImagingTurnedRead, EveryPixelWithinThreeLevelsOfMagicksRotationAtEveryAngle) {
    Picture head(head_cols, head_rows);
    draw_head(head);
    const std::string path = save(head, "head.bmp", "bmp");
    for (const int angle : {5, -5, 30, 45, 90, 135, 180, -90, -170, 365}) {
        SCOPED_TRACE(angle);
        Picture turned(target_cols, target_rows);
        ASSERT_EQ(fget_set_pixels(turned.rows(), path.c_str(), target_cols, target_rows, angle), 1);
        const std::string reference =
            std::string(ZEL_IMAGING_TEST_DATA) + "/turned/head" + std::to_string(angle) + ".bmp";
        Picture expected(target_cols, target_rows);
        int cols = 0, rows = 0;
        ASSERT_EQ(fget_pixels(expected.rows(), &cols, &rows, reference.c_str(), target_cols,
                              target_rows),
                  1);
        ASSERT_EQ(cols, target_cols);
        ASSERT_EQ(rows, target_rows);
        // A quarter turn moves whole pixels: only the zoom may round a rare pixel otherwise.
        EXPECT_LE(largest_difference(turned, expected), angle % 90 == 0 ? 1 : 3);
    }
}

// The turned picture is zoomed by the library itself as Magick zooms, on sharp colour edges
// where a wrong filter, weight or order of the two directions shows: shrunk (Lanczos), grown
// (Mitchell) and grown one way while shrunk the other.
TEST(ImagingTurnedRead, ZoomOfTheLibrarysOwnPixelsIsMagicksZoom) {
    constexpr int cols = 100, rows = 100;
    Picture picture(cols, rows);
    std::vector<unsigned char> top_first(3 * cols * rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const _pixel p = rgb((x * 37 + y * 11) % 256, (x / 7 + y / 5) % 2 * 255, x * y % 256);
            picture.at(rows - 1 - y, x) = p;
            unsigned char* q = &top_first[3 * static_cast<std::size_t>(y * cols + x)];
            q[0] = p.r;
            q[1] = p.g;
            q[2] = p.b;
        }
    }
    for (const auto& [toCols, toRows] : {std::pair{37, 61}, {200, 160}, {240, 90}}) {
        SCOPED_TRACE(std::to_string(toCols) + "x" + std::to_string(toRows));
        Picture mine(toCols, toRows);
        zel::imaging::zoom_pixels(picture.rows(), {cols, rows}, mine.rows(), {toCols, toRows});
        Magick::Image image(cols, rows, "RGB", Magick::CharPixel, top_first.data());
        Magick::Geometry exact(toCols, toRows);
        exact.aspect(true);
        image.zoom(exact);
        Picture magicks(toCols, toRows);
        std::vector<unsigned char> zoomed(3 * static_cast<std::size_t>(toCols) * toRows);
        image.write(0, 0, toCols, toRows, "RGB", Magick::CharPixel, zoomed.data());
        for (int y = 0; y < toRows; ++y)
            for (int x = 0; x < toCols; ++x)
                magicks.at(toRows - 1 - y, x) =
                    rgb_of(&zoomed[3 * static_cast<std::size_t>(y * toCols + x)]);
        EXPECT_LE(largest_difference(mine, magicks, toCols, toRows), 1);
    }
}

} // namespace
