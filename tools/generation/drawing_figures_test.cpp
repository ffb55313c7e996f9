// The drawing figures: which rows are backdrop bars, and which pixels the photo shows as skin.

#include "drawing_figures.h"

#include <gtest/gtest.h>

namespace zelgen {
namespace {

constexpr int kCols = 100;
constexpr int kRows = 120;
const _pixel kSkin{200, 150, 120, 0};

// Brows at row 20, lips from row 80 to 90 between columns 40 and 60, nose base at row 70, outer
// eye corners at columns 20 and 80, chin at row 110; the cheeks lie around (30, 60) and (70, 60).
ReferencePoints face() {
    ReferencePoints r;
    r["lbrow_mid"] = {30, 22};
    r["rbrow_mid"] = {70, 20};
    r["leye_out"] = {20, 40};
    r["reye_out"] = {80, 40};
    r["nose_c"] = {50, 70};
    r["mouth_l"] = {40, 80};
    r["mouth_r"] = {60, 80};
    r["mouth_top"] = {50, 80};
    r["mouth_bot"] = {50, 90};
    r["chin"] = {50, 110};
    return r;
}

Picture photo_of(_pixel colour) {
    Picture p;
    p.cols = kCols;
    p.rows = kRows;
    p.pixels.assign(static_cast<std::size_t>(kCols) * kRows, colour);
    return p;
}

void ink_run(std::vector<unsigned char>& drawing, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
        drawing[static_cast<std::size_t>(y) * kCols + x] = 0;
}

TEST(DrawingFigures, ABarRowRunsInFromBothEdgesForATenthOfTheWidthBetweenBrowAndMouth) {
    std::vector<unsigned char> drawing(static_cast<std::size_t>(kCols) * kRows, 1);
    ink_run(drawing, 20, 0, 9); // the higher brow's row, both edges a tenth
    ink_run(drawing, 20, 90, 99);
    ink_run(drawing, 50, 0, 99); // a whole row
    ink_run(drawing, 60, 0, 8);  // one short of a tenth on the left
    ink_run(drawing, 60, 90, 99);
    ink_run(drawing, 61, 0, 30); // the left edge only
    ink_run(drawing, 80, 0, 99); // the mouth's top row
    ink_run(drawing, 81, 0, 99); // below it
    ink_run(drawing, 19, 0, 99); // above the higher brow
    EXPECT_EQ(bar_rows(drawing, kCols, kRows, face()), 3);
}

TEST(DrawingFigures, ShadedSkinCountsAndGreyHairAndTheLipsDoNot) {
    Picture photo = photo_of(kSkin);
    const Area area = lower_face(face(), kCols, kRows);
    EXPECT_EQ(area.x0, 20);
    EXPECT_EQ(area.x1, 80);
    EXPECT_EQ(area.y0, 70);
    EXPECT_EQ(area.y1, 105);
    // Rows 95 and on: the skin in shadow, at 40 % of the light; column 25: grey hair; column 75:
    // a dark beard's hair of the skin's hue.
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols; ++x) {
            _pixel& p = photo.pixels[static_cast<std::size_t>(y) * kCols + x];
            if (y >= 95)
                p = {80, 60, 48, 0};
            if (x == 25)
                p = {150, 140, 135, 0};
            if (x == 75)
                p = {50, 38, 30, 0};
        }
    }
    const std::vector<unsigned char> skin = shown_skin(photo, face(), area);
    const int w = area.x1 - area.x0 + 1;
    auto at = [&](int x, int y) {
        return skin[static_cast<std::size_t>(y - area.y0) * w + x - area.x0];
    };
    EXPECT_EQ(at(30, 75), 1);
    EXPECT_EQ(at(30, 100), 1);
    EXPECT_EQ(at(25, 75), 0);
    EXPECT_EQ(at(75, 75), 0);
    EXPECT_EQ(at(50, 85), 0); // the lips
    EXPECT_EQ(at(50, 72), 0); // the upper lip
    EXPECT_EQ(at(50, 92), 1);

    // Ink over the shaded rows only: their share of the skin shown.
    std::vector<unsigned char> drawing(static_cast<std::size_t>(kCols) * kRows, 1);
    for (int y = 95; y < kRows; ++y)
        ink_run(drawing, y, 0, kCols - 1);
    long shown = 0, shaded = 0;
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x) {
            shown += at(x, y);
            shaded += y >= 95 ? at(x, y) : 0;
        }
    EXPECT_DOUBLE_EQ(skin_ink(drawing, photo, face()), static_cast<double>(shaded) / shown);
}

TEST(DrawingFigures, SummedUpOverPhotosWithTheSkinlessLeftOut) {
    DrawingFigures figures;
    figures.add(5, 0.10);
    figures.add(4, 0.30);
    figures.add(0, -1.0);
    figures.add(62, 0.20);
    EXPECT_EQ(figures.line(), "drawing: photos 4 bars 2 skin_ink_median 0.200 skin_ink_over_25 1");
}

} // namespace
} // namespace zelgen
