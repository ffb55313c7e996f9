// Skin through its shading: skin in shadow or side light is darker than the picked skin colour by
// far more than the skin range allows, and a shadow may even change its colour (skylight greys and
// blues it, a warm shadow deepens it). Light and shadow change a surface smoothly, though, and
// leave it smooth: so the skin grows from the skin of the picked colour into every neighbour that
// is of the skin's chromaticity and brightness around it, and within the face also into every
// neighbour that is smooth and not much darker than the face or of the skin's hue and saturation
// and not rough. Hair, brows and beards are textured, the backdrop is background, and the eyes and
// lips are drawn by the part templates in any case.
//
// Above the brows and beside the face hair may be as smooth as skin and of its colour, so there
// only the first test holds, and only on skin as smooth as lit skin. A growth cut off along a line
// there would leave a block with a straight edge in the drawing wherever the shadow goes on past
// it; the stricter test stops where the photo itself changes.

#include "engine_codes.h"
#include "generation/cartoon.h"
#include "generation/mask_growth.h"
#include "generation/segmentation.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace zel::engine {
namespace {

// The skin around a pixel is that of the square of this half width.
constexpr int kAround = 3;
// Of the skin's chromaticity: R and G over R + G + B within this of the skin around, the
// brightness (R + G + B) within this ratio of it (a shadow's soft edge), and the pixel no
// rougher than kRough (kRoughBeyond beyond the face).
constexpr double kChroma = 0.02;
constexpr double kShade = 0.8;
constexpr double kRough = 0.1;
constexpr double kRoughBeyond = 0.05;
// Darker than this (R + G + B) a pixel's chromaticity is noise.
constexpr long kMinBrightness = 90;
// Smooth: no rougher than this, and at least this share of the face's mean brightness.
constexpr double kSmooth = 0.05;
constexpr double kSmoothShade = 0.4;
// Of the skin's hue and saturation, as far as shading changes them: the hue (the direction from
// grey in chromaticity) within this many degrees of the skin's, the saturation (the distance from
// grey) this share of the skin's, and the pixel no rougher than kRough and at least kSmoothShade
// of the face's brightness.
constexpr double kHue = 12.0;
constexpr double kSaturationMin = 0.75;
constexpr double kSaturationMax = 1.6;
// Half the face's width in head heights (head top to chin), without the hair beside it.
constexpr double kHalfWidth = 0.35;
// The face begins this share of the head's height below the head top, about the brows: above it,
// a fringe or a parting can be as smooth as skin and of its colour.
constexpr double kHairline = 0.35;

long brightness(const _pixel& p) {
    return p.r + p.g + p.b;
}

// Spread of the brightness in the 3 x 3 block around (x, y) over its mean: skin, lit or shaded, is
// smooth; hair, brows, stubble and the edges of shadows are rough.
double roughness(_pixel** photo, int cols, int rows, int x, int y) {
    double sum = 0.0;
    double squares = 0.0;
    int n = 0;
    for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, rows - 1); ++yy)
        for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, cols - 1); ++xx) {
            const double b = static_cast<double>(brightness(photo[yy][xx]));
            sum += b;
            squares += b * b;
            ++n;
        }
    const double mean = sum / n;
    if (mean <= 0.0)
        return 1.0;
    return std::sqrt(std::max(squares / n - mean * mean, 0.0)) / mean;
}

// Each pixel's roughness, measured when first asked for: the growth asks for a pixel's and its
// neighbours' again and again.
class Roughness {
public:
    Roughness(_pixel** photo, int cols, int rows)
        : photo_(photo), cols_(cols), rows_(rows),
          values_(static_cast<std::size_t>(cols) * rows, -1.0f) {}

    double at(int x, int y) {
        float& v = values_[static_cast<std::size_t>(y) * cols_ + x];
        if (v < 0.0f)
            v = static_cast<float>(roughness(photo_, cols_, rows_, x, y));
        return v;
    }
    // The least roughness of the blocks around (x, y) and its four neighbours: the first pixel
    // past a shadow's sharp edge is rough, the shadow beyond it smooth.
    double least_around(int x, int y) {
        double least = at(x, y);
        if (x > 0)
            least = std::min(least, at(x - 1, y));
        if (x + 1 < cols_)
            least = std::min(least, at(x + 1, y));
        if (y > 0)
            least = std::min(least, at(x, y - 1));
        if (y + 1 < rows_)
            least = std::min(least, at(x, y + 1));
        return least;
    }

private:
    _pixel** photo_;
    int cols_;
    int rows_;
    std::vector<float> values_;
};

// A colour's place in the chromaticity plane, from grey: R and G over R + G + B, less a third.
struct Chroma {
    double u = 0.0;
    double v = 0.0;

    double saturation() const { return std::hypot(u, v); }
    double hue() const { return std::atan2(v, u); }
};

Chroma chroma_of(const _pixel& p) {
    const double b = static_cast<double>(brightness(p));
    return {p.r / b - 1.0 / 3.0, p.g / b - 1.0 / 3.0};
}

// The face's skin as the picked colour found it: mean brightness and mean chromaticity of the
// skin inside the region.
struct FaceSkin {
    double brightness = 0.0;
    Chroma chroma;
};

FaceSkin face_skin(_pixel** photo, unsigned char** skin, const FaceBox& region) {
    FaceSkin face;
    long n = 0;
    for (int y = region.miny; y <= region.maxy; ++y)
        for (int x = region.minx; x <= region.maxx; ++x)
            if (skin[y][x] == 1 && brightness(photo[y][x]) > 0) {
                const Chroma c = chroma_of(photo[y][x]);
                face.brightness += static_cast<double>(brightness(photo[y][x]));
                face.chroma.u += c.u;
                face.chroma.v += c.v;
                ++n;
            }
    if (n > 0) {
        face.brightness /= static_cast<double>(n);
        face.chroma.u /= static_cast<double>(n);
        face.chroma.v /= static_cast<double>(n);
    }
    return face;
}

// Shading changes skin's saturation and turns its hue a little, no more.
bool of_skin_hue(const Chroma& c, const Chroma& skin) {
    constexpr double kPi = 3.14159265358979323846;
    double turn = std::abs(c.hue() - skin.hue()) * 180.0 / kPi;
    if (turn > 180.0)
        turn = 360.0 - turn;
    const double s = c.saturation();
    return turn <= kHue && s >= kSaturationMin * skin.saturation() &&
           s <= kSaturationMax * skin.saturation();
}

} // namespace

int mask_follow_shading(_pixel** photo, int cols, int rows, unsigned char** background,
                        const FaceBox& box, unsigned char** skin) {
    // The face: a shadow may take a whole side of it out of the skin's box, so it lies about the
    // chin's column, its width a share of the head's height; from the brows down (below the chin
    // the drawing is cleared in any case, and a neck in shadow is reached from below as well).
    const GenerationState& marks = generation_state();
    const int headHeight = marks.chin_y - marks.head_top_y;
    const int halfWidth = static_cast<int>(kHalfWidth * headHeight);
    FaceBox inside = box;
    inside.minx = std::max(std::min(box.minx, marks.chin_x - halfWidth), 0);
    inside.maxx = std::min(std::max(box.maxx, marks.chin_x + halfWidth), cols - 1);
    const int hairline = marks.head_top_y + static_cast<int>(kHairline * headHeight);
    inside.miny = std::max({box.miny, hairline, 0});
    inside.maxy = rows - 1;
    const FaceSkin face = face_skin(photo, skin, inside);
    try {
        Roughness rough(photo, cols, rows);
        auto fits = [&](int x, int y, const auto& aroundOf) {
            if (background[y][x] == 1)
                return false;
            const _pixel& q = photo[y][x];
            const long b = brightness(q);
            if (b < kMinBrightness)
                return false;
            const bool inFace = x >= inside.minx && x <= inside.maxx && y >= inside.miny;
            const bool bright = b >= kSmoothShade * face.brightness;
            if (inFace && bright && rough.least_around(x, y) <= kSmooth)
                return true;
            if (rough.at(x, y) > (inFace ? kRough : kRoughBeyond))
                return false;
            if (inFace && bright && of_skin_hue(chroma_of(q), face.chroma))
                return true;
            const ColourSum around = aroundOf();
            const long aroundBrightness = around.r + around.g + around.b;
            if (aroundBrightness <= 0)
                return false;
            const double ratio = static_cast<double>(b) * around.n / aroundBrightness;
            if (ratio < kShade || ratio > 1.0 / kShade)
                return false;
            const double dr =
                static_cast<double>(q.r) / b - static_cast<double>(around.r) / aroundBrightness;
            const double dg =
                static_cast<double>(q.g) / b - static_cast<double>(around.g) / aroundBrightness;
            return std::abs(dr) <= kChroma && std::abs(dg) <= kChroma;
        };
        mask_grow(photo, cols, rows, skin, kAround, fits);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kOk;
}

} // namespace zel::engine
