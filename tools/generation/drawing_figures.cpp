/*
 * Measures two faults of a generated line drawing against its photo and reference points. Bar rows
 * are rows between the brows and the mouth top where ink runs in from both picture edges. Skin ink
 * is the share of photo-shown skin in the lower face that the drawing inks. shown_skin finds that
 * skin from two cheek samples by brightness and chromaticity, and skin_ink counts ink over it.
 * DrawingFigures gathers one result per photo and formats a summary line.
 */
#include "drawing_figures.h"

#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelgen {
namespace {

constexpr int kRowsAboveChin = 5;
constexpr int kCheekHalf = 3;
// Shaded skin keeps its chromaticity down to a third of the cheek's brightness; below that the
// chromaticity of a JPEG's dark pixels is noise.
constexpr double kMinShade = 1.0 / 3.0;
// Skin keeps its hue through light and shadow, and its saturation within these shares of the
// cheek's: stubble greys it a little, grey hair and a moustache more.
constexpr double kPi = 3.14159265358979323846;
// 12 degrees in radians.
constexpr double kMaxTurn = 12.0 * kPi / 180.0;
constexpr double kMinSaturation = 0.75;
constexpr double kMaxSaturation = 2.0;

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

// Chromaticity as a turn and a distance from grey.
struct Chroma {
    double angle = 0.0;
    double saturation = 0.0;
};

// Subtracting 1/3 puts grey at the origin. Example: (200,100,100) has sum 400, r 0.167 and g
// -0.083, which give an angle of about -0.46 and a saturation of about 0.186. Black returns zero
// for both.
Chroma chroma(const _pixel& p) {
    const int sum = p.r + p.g + p.b;
    if (sum == 0)
        return {};
    const double r = static_cast<double>(p.r) / sum - 1.0 / 3.0;
    const double g = static_cast<double>(p.g) / sum - 1.0 / 3.0;
    return {std::atan2(g, r), std::hypot(r, g)};
}

bool alike(const Chroma& c, const Chroma& tone) {
    // The angle difference is wrapped to the short way round: angles 3.0 and -3.0 differ by 6.0,
    // which becomes 2π - 6, about 0.28.
    double turn = std::fabs(c.angle - tone.angle);
    turn = std::min(turn, 2 * kPi - turn);
    // With a grey cheek (saturation 0), only pixels of exactly zero saturation pass the saturation
    // test.
    return turn <= kMaxTurn && c.saturation >= kMinSaturation * tone.saturation &&
           c.saturation <= kMaxSaturation * tone.saturation;
}

// Ranges from 0 to 765.
int brightness(const _pixel& p) {
    return p.r + p.g + p.b;
}

// Median colour of the patch of half-width kCheekHalf around p, inside the photo.
_pixel cheek(const Picture& photo, Point p) {
    std::vector<_pixel> patch;
    for (int y = rounded(p.y) - kCheekHalf; y <= rounded(p.y) + kCheekHalf; ++y)
        for (int x = rounded(p.x) - kCheekHalf; x <= rounded(p.x) + kCheekHalf; ++x)
            if (x >= 0 && y >= 0 && x < photo.cols && y < photo.rows)
                patch.push_back(photo.at(x, y));
    return median_colour(patch);
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

} // namespace

const std::vector<const char*>& drawing_reference_keys() {
    static const std::vector<const char*> keys = {"leye_out",  "reye_out", "nose_c",    "chin",
                                                  "mouth_l",   "mouth_r",  "mouth_top", "mouth_bot",
                                                  "lbrow_mid", "rbrow_mid"};
    return keys;
}

Area lower_face(const ReferencePoints& ref, int cols, int rows) {
    // min and max keep left at or before right, whichever eye lies further left.
    const double left = std::min(ref.at("leye_out").x, ref.at("reye_out").x);
    const double right = std::max(ref.at("leye_out").x, ref.at("reye_out").x);
    Area a;
    a.x0 = std::max(rounded(left), 0);
    a.x1 = std::min(rounded(right), cols - 1);
    a.y0 = std::max(rounded(ref.at("nose_c").y), 0);
    // If the chin sits within 5 rows of the nose centre, y1 falls below y0 and the area is empty.
    a.y1 = std::min(rounded(ref.at("chin").y) - kRowsAboveChin, rows - 1);
    return a;
}

std::vector<unsigned char> shown_skin(const Picture& photo, const ReferencePoints& ref,
                                      const Area& area) {
    // The max keeps an empty area at zero bytes instead of a negative size.
    const int w = std::max(area.x1 - area.x0 + 1, 0);
    const int h = std::max(area.y1 - area.y0 + 1, 0);
    std::vector<unsigned char> skin(static_cast<std::size_t>(w) * h, 0);
    const _pixel cheeks[2] = {cheek(photo, midpoint(ref.at("leye_out"), ref.at("mouth_l"))),
                              cheek(photo, midpoint(ref.at("reye_out"), ref.at("mouth_r")))};
    // The brighter cheek sets the shade threshold for both sides.
    const int lit = std::max(brightness(cheeks[0]), brightness(cheeks[1]));
    const Chroma tones[2] = {chroma(cheeks[0]), chroma(cheeks[1])};

    // The lips and the upper lip above them, where a moustache grows: the box of the mouth
    // corners, the lips' top and bottom and the nose base.
    const Point lips[5] = {ref.at("mouth_l"), ref.at("mouth_r"), ref.at("mouth_top"),
                           ref.at("mouth_bot"), ref.at("nose_c")};
    // The bounding box of the five points. Pixels inside it stay 0 and count as no skin.
    double lx0 = lips[0].x, lx1 = lips[0].x, ly0 = lips[0].y, ly1 = lips[0].y;
    for (const Point& p : lips) {
        lx0 = std::min(lx0, p.x);
        lx1 = std::max(lx1, p.x);
        ly0 = std::min(ly0, p.y);
        ly1 = std::max(ly1, p.y);
    }

    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (x >= lx0 && x <= lx1 && y >= ly0 && y <= ly1)
                continue;
            const _pixel& p = photo.at(x, y);
            // Example: lit 450 skips pixels whose sum is below 150.
            if (brightness(p) < kMinShade * lit)
                continue;
            const Chroma c = chroma(p);
            bool near = false;
            // A pixel is skin if it is like either cheek.
            for (const Chroma& t : tones)
                near = near || alike(c, t);
            if (near)
                skin[static_cast<std::size_t>(y - area.y0) * w + (x - area.x0)] = 1;
        }
    }
    return skin;
}

int bar_rows(const std::vector<unsigned char>& drawing, int cols, int rows,
             const ReferencePoints& ref) {
    // Rows grow downward, so the smaller brow y is the higher brow.
    const int y0 = std::max(rounded(std::min(ref.at("lbrow_mid").y, ref.at("rbrow_mid").y)), 0);
    const int y1 = std::min(rounded(ref.at("mouth_top").y), rows - 1);
    auto ink = [&](int x, int y) { return drawing[static_cast<std::size_t>(y) * cols + x] == 0; };
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        int left = 0;
        // The length of the ink run from the left edge; the next loop measures the one from the
        // right edge.
        while (left < cols && ink(left, y))
            ++left;
        int right = 0;
        while (right < cols && ink(cols - 1 - right, y))
            ++right;
        // Integer form of "each run is at least a tenth of the width". Example: with 300 columns,
        // both runs need 30 pixels.
        if (left * 10 >= cols && right * 10 >= cols)
            ++count;
    }
    return count;
}

double skin_ink(const std::vector<unsigned char>& drawing, const Picture& photo,
                const ReferencePoints& ref) {
    const Area area = lower_face(ref, photo.cols, photo.rows);
    const std::vector<unsigned char> skin = shown_skin(photo, ref, area);
    // The same row width shown_skin used for the same area.
    const int w = area.x1 - area.x0 + 1;
    long shown = 0;
    long inked = 0;
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (skin[static_cast<std::size_t>(y - area.y0) * w + (x - area.x0)] == 0)
                continue;
            ++shown;
            inked += drawing[static_cast<std::size_t>(y) * photo.cols + x] == 0 ? 1 : 0;
        }
    }
    // -1 marks a photo with no shown skin, which DrawingFigures::add leaves out.
    return shown > 0 ? static_cast<double>(inked) / shown : -1.0;
}

void DrawingFigures::add(int barRows, double skinInk) {
    ++photos_;
    // A photo counts as barred from kBarRows bar rows on.
    barred_ += barRows >= kBarRows ? 1 : 0;
    if (skinInk >= 0.0)
        skinInk_.push_back(skinInk);
}

std::string DrawingFigures::line() const {
    // Counts shares strictly above kSkinInkLimit.
    const long over =
        std::count_if(skinInk_.begin(), skinInk_.end(), [](double s) { return s > kSkinInkLimit; });
    char text[160];
    std::snprintf(text, sizeof text,
                  "drawing: photos %d bars %d skin_ink_median %.3f skin_ink_over_25 %ld", photos_,
                  barred_, median(skinInk_), over);
    return text;
}

} // namespace zelgen
