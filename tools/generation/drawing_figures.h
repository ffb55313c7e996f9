#pragma once
// How clean the line drawing that GetCartoon hands out is, judged against the photo: backdrop
// bars (a backdrop drawn as ink across the picture, through the head) and skin drawn as ink in
// the lower face (skin in shadow or side light taken for a dark area). The skin is what the
// photo shows, by a rule that reads only the photo and the reference points, so that the figure
// does not move with the segmentation it judges.

#include "line_figures.h"

#include <string>
#include <vector>

namespace zelgen {

// The reference keys the drawing figures read.
const std::vector<const char*>& drawing_reference_keys();

// A top-down picture of cols x rows pixels.
struct Picture {
    int cols = 0;
    int rows = 0;
    std::vector<_pixel> pixels;

    const _pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * cols + x]; }
};

// The lower face: between the outer eye corners, from the nose centre's row to 5 rows above the
// chin (inclusive bounds, inside the picture).
struct Area {
    int x0 = 0;
    int x1 = -1;
    int y0 = 0;
    int y1 = -1;
};
Area lower_face(const ReferencePoints& ref, int cols, int rows);

// 1 where the photo shows lit or shaded skin in area, else 0: area.x1 - area.x0 + 1 bytes per row.
// A pixel is skin when it lies outside the lips and the upper lip (the box of the mouth corners,
// the lips' top and bottom and the nose base), is at least a third as bright (R + G + B) as the
// brighter cheek, and its chromaticity (R and G over R + G + B, which shading leaves alone), as a
// hue around grey and a saturation, is like one cheek's: the hue within 12 degrees, the
// saturation 0.75 to 2 times the cheek's. The cheeks are the median colours of 7 x 7 patches
// halfway between each outer eye corner and the mouth corner below it. A dark beard is darker than
// that, grey hair and a grey moustache greyer; a moustache of the skin's own colour is left out
// with the upper lip.
std::vector<unsigned char> shown_skin(const Picture& photo, const ReferencePoints& ref,
                                      const Area& area);

// The rows from the higher brow (lbrow_mid, rbrow_mid) to the top of the mouth in which ink runs
// in from both picture edges for a tenth of the width or more. drawing: 1 white, 0 ink.
int bar_rows(const std::vector<unsigned char>& drawing, int cols, int rows,
             const ReferencePoints& ref);

// The share of the lower face's shown skin that the drawing has as ink; negative when the photo
// shows no skin there.
double skin_ink(const std::vector<unsigned char>& drawing, const Picture& photo,
                const ReferencePoints& ref);

class DrawingFigures {
public:
    // A photo is barred from 5 bar rows on.
    static constexpr int kBarRows = 5;
    // Skin ink over this share is counted.
    static constexpr double kSkinInkLimit = 0.25;

    // One generated photo's bar rows and skin ink (negative: no skin shown, left out of the
    // skin figures).
    void add(int barRows, double skinInk);
    // "drawing: photos N bars K skin_ink_median M skin_ink_over_25 J"
    std::string line() const;

private:
    int photos_ = 0;
    int barred_ = 0;
    std::vector<double> skinInk_;
};

} // namespace zelgen
