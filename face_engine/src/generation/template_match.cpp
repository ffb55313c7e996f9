// Matching a point template: the correlation of a template's weights with the brightness
// differences around every position of a search window, the template scaled to the face and
// turned as it lies.

#include "generation/template_match.h"

#include "engine_codes.h"
#include "generation/generation_tables.h"
#include "truncate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace zel::engine {
namespace {

// Header words that ReadBinTemplate fills: the fifth is the point count, the sixth the size
// the offsets were measured at.
constexpr int kHeaderWords = 6;
constexpr int kHeaderCount = 4;
constexpr int kHeaderReference = 5;

// A point template with its offsets scaled to the face.
struct ScaledTemplate {
    std::vector<int> dx;
    std::vector<int> dy;
    std::vector<std::int32_t> w;
    std::int64_t sw = 0;  // sum of the weights
    std::int64_t sww = 0; // sum of their squares
    int minDx = 0;
    int maxDx = 0;
    int minDy = 0;
    int maxDy = 0;
};

int read_scaled_template(int set, const char* name, int size, double angle, ScaledTemplate& out) {
    std::int32_t header[kHeaderWords] = {};
    std::vector<std::int32_t> x(kPointTemplateCapacity);
    std::vector<std::int32_t> y(kPointTemplateCapacity);
    std::vector<std::int32_t> w(kPointTemplateCapacity);
    if (name == nullptr || generation_tables().read_points(set, name, header, x.data(), y.data(),
                                                           w.data(), kPointTemplateCapacity) == 0)
        return kMissing;
    const int n = header[kHeaderCount];
    const int reference = header[kHeaderReference];
    // A template without points or without a size to scale from cannot be matched.
    if (n < 1 || n > kPointTemplateCapacity || reference < 1)
        return kMissing;
    const double s = static_cast<double>(size) / reference;
    for (int i = 0; i < n; ++i) {
        int dx = 0, dy = 0;
        turned_offset(x[i], y[i], s, angle, dx, dy);
        out.dx.push_back(dx);
        out.dy.push_back(dy);
        out.w.push_back(w[i]);
        out.sw += w[i];
        out.sww += static_cast<std::int64_t>(w[i]) * w[i];
        out.minDx = std::min(out.minDx, dx);
        out.maxDx = std::max(out.maxDx, dx);
        out.minDy = std::min(out.minDy, dy);
        out.maxDy = std::max(out.maxDy, dy);
    }
    return kOk;
}

// The brightness of the part of the picture a search reads, in one block of bytes.
class LumaPlane {
public:
    LumaPlane(_pixel** hsv, int x0, int x1, int y0, int y1) : x0_(x0), y0_(y0), cols_(x1 - x0 + 1) {
        values_.resize(static_cast<std::size_t>(cols_) * (y1 - y0 + 1));
        unsigned char* out = values_.data();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                *out++ = hsv[y][x].b;
    }
    int cols() const { return cols_; }
    const unsigned char* at(int x, int y) const {
        return values_.data() + static_cast<std::size_t>(y - y0_) * cols_ + (x - x0_);
    }

private:
    int x0_;
    int y0_;
    int cols_;
    std::vector<unsigned char> values_;
};

// Pearson correlation of the brightness differences d = b(point) - b(centre) with the weights,
// from the template's point count k and the sums of b, b^2 and b w: the centre's brightness
// cancels out of k S(dw) - S(d) S(w) = k S(bw) - S(b) S(w) and of k S(dd) - S(d)^2 =
// k S(bb) - S(b)^2. Integer sums in 64 bits: a template of a thousand points at full contrast
// overflows 32.
double pearson(std::int64_t k, std::int64_t sb, std::int64_t sbb, std::int64_t sbw, std::int64_t sw,
               std::int64_t sww) {
    const double num = static_cast<double>(k * sbw - sb * sw);
    const double a = static_cast<double>(k * sbb - sb * sb);
    const double b = static_cast<double>(k * sww - sw * sw);
    return num / std::sqrt(a * b);
}

// The sums of b, b^2 and b w at every position of a block of the window where the template
// lies wholly inside the picture, gathered template point by template point: each point adds
// a shifted copy of the plane's rows, which the compiler turns into vector code.
class InsideSums {
public:
    InsideSums(const LumaPlane& plane, const ScaledTemplate& t, const SearchWindow& block)
        : x0_(block.x0), y0_(block.y0), cols_(block.x1 - block.x0 + 1) {
        const std::size_t size = static_cast<std::size_t>(cols_) * (block.y1 - block.y0 + 1);
        sb_.assign(size, 0);
        sbb_.assign(size, 0);
        sbw_.assign(size, 0);
        // Per point at most 255 x 255: a thousand points stay inside 32 bits.
        for (std::size_t i = 0; i < t.dx.size(); ++i) {
            const std::int32_t w = t.w[i];
            for (int y = block.y0; y <= block.y1; ++y) {
                const unsigned char* src = plane.at(block.x0 + t.dx[i], y + t.dy[i]);
                const std::size_t row = static_cast<std::size_t>(y - y0_) * cols_;
                std::int32_t* sb = sb_.data() + row;
                std::int32_t* sbb = sbb_.data() + row;
                std::int32_t* sbw = sbw_.data() + row;
                for (int x = 0; x < cols_; ++x) {
                    const std::int32_t b = src[x];
                    sb[x] += b;
                    sbb[x] += b * b;
                    sbw[x] += b * w;
                }
            }
        }
    }
    double score(const ScaledTemplate& t, int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y - y0_) * cols_ + (x - x0_);
        return pearson(static_cast<std::int64_t>(t.dx.size()), sb_[i], sbb_[i], sbw_[i], t.sw,
                       t.sww);
    }

private:
    int x0_;
    int y0_;
    int cols_;
    std::vector<std::int32_t> sb_;
    std::vector<std::int32_t> sbb_;
    std::vector<std::int32_t> sbw_;
};

// The same where template points fall outside the picture: those are skipped.
double correlation_at_edge(const LumaPlane& plane, const ScaledTemplate& t, int cols, int rows,
                           int x, int y) {
    std::int64_t k = 0, sb = 0, sbb = 0, sbw = 0, sw = 0, sww = 0;
    for (std::size_t i = 0; i < t.dx.size(); ++i) {
        const int px = x + t.dx[i];
        const int py = y + t.dy[i];
        if (px < 0 || px >= cols || py < 0 || py >= rows)
            continue;
        const std::int64_t b = *plane.at(px, py);
        const std::int64_t w = t.w[i];
        ++k;
        sb += b;
        sbb += b * b;
        sbw += b * w;
        sw += w;
        sww += w * w;
    }
    return pearson(k, sb, sbb, sbw, sw, sww);
}

} // namespace

SearchWindow SearchWindow::clipped(int cols, int rows) const {
    return {std::max(x0, 0), std::min(x1, cols - 1), std::max(y0, 0), std::min(y1, rows - 1)};
}

void SearchWindow::centre(int cols, int rows, int& x, int& y) const {
    x = std::clamp(static_cast<int>((static_cast<std::int64_t>(x0) + x1) / 2), 0,
                   std::max(cols - 1, 0));
    y = std::clamp(static_cast<int>((static_cast<std::int64_t>(y0) + y1) / 2), 0,
                   std::max(rows - 1, 0));
}

int landmark_score_window(_pixel** hsv, int cols, int rows, int set, const char* name,
                          const SearchWindow& window, int size, ScoreMap& map, double angle) {
    map = ScoreMap{};
    ScaledTemplate t;
    try {
        if (const int result = read_scaled_template(set, name, size, angle, t); result != kOk)
            return result;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    const SearchWindow w = window.clipped(cols, rows);
    if (hsv == nullptr || w.empty())
        return kOk;
    try {
        map = {w.x0, w.y0, w.x1 - w.x0 + 1, w.y1 - w.y0 + 1, {}};
        map.scores.resize(static_cast<std::size_t>(map.cols) * map.rows);
        // Everything the template reads from any position of the window.
        const LumaPlane plane(hsv, std::max(w.x0 + t.minDx, 0), std::min(w.x1 + t.maxDx, cols - 1),
                              std::max(w.y0 + t.minDy, 0), std::min(w.y1 + t.maxDy, rows - 1));
        // The positions where the template lies wholly inside the picture.
        const SearchWindow inner{std::max(w.x0, -t.minDx), std::min(w.x1, cols - 1 - t.maxDx),
                                 std::max(w.y0, -t.minDy), std::min(w.y1, rows - 1 - t.maxDy)};
        std::optional<InsideSums> sums;
        if (!inner.empty())
            sums.emplace(plane, t, inner);
        double* out = map.scores.data();
        for (int y = w.y0; y <= w.y1; ++y) {
            for (int x = w.x0; x <= w.x1; ++x) {
                const bool inside =
                    x >= inner.x0 && x <= inner.x1 && y >= inner.y0 && y <= inner.y1;
                // A flat neighbourhood scores 0/0, a NaN that never wins.
                *out++ =
                    inside ? sums->score(t, x, y) : correlation_at_edge(plane, t, cols, rows, x, y);
            }
        }
    } catch (const std::bad_alloc&) {
        map = ScoreMap{};
        return kNoMemory;
    }
    return kOk;
}

int landmark_match_window(_pixel** hsv, int cols, int rows, int set, const char* name,
                          const SearchWindow& window, int size, int& outX, int& outY, bool& found) {
    found = false;
    ScoreMap map;
    if (const int result = landmark_score_window(hsv, cols, rows, set, name, window, size, map);
        result != kOk)
        return result;
    const std::vector<PointCandidate> best = score_peaks(map, 1, 1);
    if (!best.empty()) {
        outX = best.front().x;
        outY = best.front().y;
        found = true;
    }
    return kOk;
}

int landmark_match_template(_pixel** hsv, int cols, int rows, int set, const char* name, int xFrom,
                            int xTo, int yFrom, int yTo, int& outX, int& outY, int size) {
    bool found = false;
    return landmark_match_window(hsv, cols, rows, set, name, {xFrom, xTo, yFrom, yTo}, size, outX,
                                 outY, found);
}

void turned_offset(double x, double y, double scale, double angle, int& dx, int& dy) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double tx = (x * c - y * s) * scale;
    const double ty = (x * s + y * c) * scale;
    // Upright offsets keep the rounding the stored templates were always read with (a half
    // added, then truncated: a negative offset lands a pixel nearer the point); turned ones go
    // to the nearest pixel, which on the calibration portraits and their halves lost fewer
    // points.
    if (angle == 0.0) {
        dx = trunc_to_int(tx + 0.5);
        dy = trunc_to_int(ty + 0.5);
    } else {
        dx = trunc_to_int(std::lround(tx));
        dy = trunc_to_int(std::lround(ty));
    }
}

} // namespace zel::engine
