/*
 * Derives the landmark search's windows from calibration portraits, as fractions of each face
 * box's width or height. Each measure is collected in an Extent, which keeps every value and
 * widens a quantile range of them. measure_search_ranges returns 21 bounds in a fixed order, and
 * that position is all that tells them apart. The two reference helpers round reference points to
 * whole pixels.
 */
#include "calibrate_windows.h"

#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace zelgen {
namespace {

// The values of one window bound over the portraits.
class Extent {
public:
    void add(double v) { values_.push_back(v); }
    struct Range {
        double lo;
        double hi;
    };
    // Drops the m.outside share at each end, then widens each side by m.share of the range, or by
    // m.minimum if that is larger. Example: quantiles 0.20 and 0.30 with share 0.25 give d = 0.025
    // and the range [0.175, 0.325].
    Range widened(const WindowMargin& m) const {
        const double lo = quantile(values_, m.outside);
        const double hi = quantile(values_, 1 - m.outside);
        const double d = std::max((hi - lo) * m.share, m.minimum);
        return {lo - d, hi + d};
    }

private:
    std::vector<double> values_;
};

// std::lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

// eyes[0] takes the left eye's points and eyes[1] the right's.
FaceLandmarks reference_landmarks(const Sample& s) {
    auto at = [&](const char* key, std::int32_t& x, std::int32_t& y) {
        const Point p = s.ref.at(key);
        x = rounded(p.x);
        y = rounded(p.y);
    };
    FaceLandmarks lm;
    at("leye_in", lm.eyes[0].in_x, lm.eyes[0].in_y);
    at("leye_out", lm.eyes[0].out_x, lm.eyes[0].out_y);
    at("reye_in", lm.eyes[1].in_x, lm.eyes[1].in_y);
    at("reye_out", lm.eyes[1].out_x, lm.eyes[1].out_y);
    at("nose_c", lm.nose.center_x, lm.nose.center_y);
    at("nose_l", lm.nose.l_x, lm.nose.l_y);
    at("nose_r", lm.nose.r_x, lm.nose.r_y);
    at("mouth_l", lm.mouth.l_x, lm.mouth.l_y);
    at("mouth_r", lm.mouth.r_x, lm.mouth.r_y);
    return lm;
}

// The mean row of the two mouth corners, rounded.
int reference_mouth_line(const Sample& s) {
    return rounded((s.ref.at("mouth_l").y + s.ref.at("mouth_r").y) / 2);
}

std::array<double, 21> measure_search_ranges(const std::vector<Sample>& samples,
                                             const WindowMargin& margin) {
    Extent innerCols, innerRows, innerRise, outerCols, outerRows, noseCols, noseRows, wingCols,
        wingRows, mouthCols, band;
    for (const Sample& s : samples) {
        const FaceBox& b = s.box;
        const double W = b.width;
        const double H = b.height;
        auto p = [&](const char* key) { return s.ref.at(key); };
        const Point li = p("leye_in"), ri = p("reye_in"), lo = p("leye_out"), ro = p("reye_out");
        const Point nc = p("nose_c"), nl = p("nose_l"), nr = p("nose_r");
        const Point ml = p("mouth_l"), mr = p("mouth_r");
        // The right-hand windows mirror the left-hand ones: both sides measure the same range.
        innerCols.add((li.x - b.minx) / W);
        innerCols.add((b.maxx - ri.x) / W);
        innerRows.add((li.y - b.miny) / H);
        // An unsigned difference; only its upper bound is returned.
        innerRise.add(std::abs(ri.y - li.y) / H);
        // The horizontal reach from each inner eye corner to its outer corner, one value per side.
        outerCols.add((li.x - lo.x) / W);
        outerCols.add((ro.x - ri.x) / W);
        // Signed: positive when the outer corner lies lower in the picture than the inner one.
        outerRows.add((lo.y - li.y) / H);
        outerRows.add((ro.y - ri.y) / H);
        noseCols.add((nc.x - b.minx) / W);
        noseRows.add((nc.y - b.miny) / H);
        // The horizontal distance from the nose centre to each wing.
        wingCols.add((nc.x - nl.x) / W);
        wingCols.add((nr.x - nc.x) / W);
        wingRows.add((nl.y - nc.y) / H);
        wingRows.add((nr.y - nc.y) / H);
        mouthCols.add((ml.x - b.minx) / W);
        mouthCols.add((b.maxx - mr.x) / W);
        // The band needs the lips' line; below and above it are the chin's shadows and the
        // nostrils, as saturated as the lips.
        band.add(((ml.y + mr.y) / 2 - b.miny) / H);
    }
    const auto ic = innerCols.widened(margin), ir = innerRows.widened(margin);
    const auto oc = outerCols.widened(margin), orr = outerRows.widened(margin);
    const auto nco = noseCols.widened(margin), nro = noseRows.widened(margin);
    const auto wc = wingCols.widened(margin), wr = wingRows.widened(margin);
    const auto mc = mouthCols.widened(margin), mb = band.widened(margin);
    // The rise has only an upper bound.
    const double rise = innerRise.widened(margin).hi;
    // The order is read by position. For the outer-corner and wing columns the upper bound comes
    // before the lower one, unlike the other pairs.
    return {ic.lo,  ic.hi,  ir.lo, ir.hi, rise,  oc.hi, oc.lo, orr.lo, orr.hi, nco.lo, nco.hi,
            nro.lo, nro.hi, wc.hi, wc.lo, wr.lo, wr.hi, mc.lo, mc.hi,  mb.lo,  mb.hi};
}

} // namespace zelgen
