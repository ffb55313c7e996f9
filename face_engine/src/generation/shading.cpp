// Skin through its shading: skin in shadow or side light is darker than the picked skin colour by
// far more than the skin range allows, and a shadow may even change its hue (skylight greys and
// blues it). Light and shadow change a surface smoothly, though, and leave it smooth: so the skin
// grows from the skin of the picked colour into every neighbour that is either of the skin's
// chromaticity and brightness around it, or smooth and not much darker than the face, inside the
// face below the hairline. Hair, brows and beards are textured, the backdrop is background, and
// the eyes and lips are drawn by the part templates in any case.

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
// rougher than kRough.
constexpr double kChroma = 0.02;
constexpr double kShade = 0.8;
constexpr double kRough = 0.1;
// Darker than this (R + G + B) a pixel's chromaticity is noise.
constexpr long kMinBrightness = 90;
// Smooth: no rougher than this, and at least this share of the face's mean brightness.
constexpr double kSmooth = 0.05;
constexpr double kSmoothShade = 0.4;
// Half the face's width in head heights (head top to chin), without the hair beside it.
constexpr double kHalfWidth = 0.35;
// The growth keeps below this share of the head's height from the head top, about the brows:
// above it, a fringe or a parting can be as smooth as skin and of its colour.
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

// Mean brightness of the skin inside the box.
double face_brightness(_pixel** photo, unsigned char** skin, const FaceBox& box) {
    double sum = 0.0;
    long n = 0;
    for (int y = box.miny; y <= box.maxy; ++y)
        for (int x = box.minx; x <= box.maxx; ++x)
            if (skin[y][x] == 1) {
                sum += static_cast<double>(brightness(photo[y][x]));
                ++n;
            }
    return n > 0 ? sum / n : 0.0;
}

} // namespace

int mask_follow_shading(_pixel** photo, int cols, int rows, unsigned char** background,
                        const FaceBox& box, unsigned char** skin) {
    // A shadow may take a whole side of the face out of the skin's box: the face lies about the
    // chin's column, its width a share of the head's height.
    const GenerationState& marks = generation_state();
    const int headHeight = marks.chin_y - marks.head_top_y;
    const int halfWidth = static_cast<int>(kHalfWidth * headHeight);
    FaceBox inside = box;
    inside.minx = std::max(std::min(box.minx, marks.chin_x - halfWidth), 0);
    inside.maxx = std::min(std::max(box.maxx, marks.chin_x + halfWidth), cols - 1);
    const int hairline = marks.head_top_y + static_cast<int>(kHairline * headHeight);
    inside.miny = std::max({box.miny, hairline, 0});
    inside.maxy = std::min(box.maxy, rows - 1);
    const double face = face_brightness(photo, skin, inside);
    try {
        Roughness rough(photo, cols, rows);
        auto fits = [&](int x, int y, const auto& aroundOf) {
            if (x < inside.minx || x > inside.maxx || y < inside.miny || y > inside.maxy ||
                background[y][x] == 1)
                return false;
            const _pixel& q = photo[y][x];
            const long b = brightness(q);
            if (b < kMinBrightness)
                return false;
            if (b >= kSmoothShade * face && rough.least_around(x, y) <= kSmooth)
                return true;
            if (rough.at(x, y) > kRough)
                return false;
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
