/*
 * Measures, from each sample's reference landmarks, the limits the landmark search holds a face's
 * shape to: the span, offset from the centre line and tilt of the eye, nose and mouth pairs; the
 * nose centre's place against the eyes' middles; and how level and alike the eyes are. Each limit
 * is a quantile over the portraits, dropping margin.outside at each end, widened by margin.share
 * and margin.slack. The limits fill a FaceProportions that is packed into 21 values, with one
 * report line per group in lines. Reference points are first rounded to whole pixels.
 */
#include "calibrate_shape.h"

#include "statistics.h"

#include "generation/eye_corners.h"
#include "generation/face_proportions.h"
#include "generation/landmark_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelgen {
namespace {

using zel::engine::FaceAxes;
using zel::engine::PairGeometry;
using zel::engine::PointCandidate;

// Rounds the reference point to the nearest pixel with a score of 0, so every measure here uses
// integer positions, as the search's PointCandidate does.
PointCandidate candidate(const Sample& s, const char* key) {
    const Point p = s.ref.at(key);
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), 0.0};
}

// The axes the search uses for a pair: the outer eye corners against the inner ones, the
// nose wings and mouth corners against the eyes' middles about the nose centre.
FaceAxes axes_for(const Sample& s, int pair) {
    const PointCandidate li = candidate(s, "leye_in"), ri = candidate(s, "reye_in");
    // Pair 0 uses the inner corners' line, with their midpoint as centre; the other pairs use the
    // eyes' middles, with the nose centre as the centre.
    if (pair == 0)
        return zel::engine::face_axes(li.x, li.y, ri.x, ri.y, (li.x + ri.x) / 2.0,
                                      (li.y + ri.y) / 2.0);
    const PointCandidate lo = candidate(s, "leye_out"), ro = candidate(s, "reye_out");
    const PointCandidate nc = candidate(s, "nose_c");
    return zel::engine::face_axes((li.x + lo.x) / 2.0, (li.y + lo.y) / 2.0, (ri.x + ro.x) / 2.0,
                                  (ri.y + ro.y) / 2.0, nc.x, nc.y);
}

} // namespace

std::array<double, 21> measure_face_shape(const std::vector<Sample>& samples,
                                          const ShapeMargin& margin,
                                          std::vector<std::string>& lines) {
    static const char* const keys[3][2] = {
        {"leye_out", "reye_out"}, {"nose_l", "nose_r"}, {"mouth_l", "mouth_r"}};
    static const char* const names[3] = {"outer eye corners", "nose wings", "mouth corners"};
    zel::engine::FaceProportions shape;
    // Each portrait adds one span, offset and tilt for the pair, all in the units pair_geometry
    // returns, reported as eye distances.
    for (int pair = zel::engine::kEyePair; pair <= zel::engine::kMouthPair; ++pair) {
        std::vector<double> span, off, tilt;
        for (const Sample& s : samples) {
            const PairGeometry g = zel::engine::pair_geometry(
                candidate(s, keys[pair][0]), candidate(s, keys[pair][1]), axes_for(s, pair));
            span.push_back(g.span);
            off.push_back(g.offCentre);
            tilt.push_back(g.tilt);
        }
        // With no samples the pair keeps the default limits of FaceProportions and writes no
        // report line.
        if (span.empty())
            continue;
        const double lo = quantile(span, margin.outside);
        const double hi = quantile(span, 1 - margin.outside);
        const double offMax = quantile(off, 1 - margin.outside);
        const double tiltMax = quantile(tilt, 1 - margin.outside);
        // The span is widened on both sides by a share of its range. For example, lo 0.9, hi 1.1,
        // share 0.1 and slack 0.02 give widen 0.04 and limits 0.86 to 1.14. The offset and tilt
        // have only an upper limit, scaled instead: an offMax of 0.05 becomes 0.05 × 1.1 + 0.02 =
        // 0.075.
        const double widen = (hi - lo) * margin.share + margin.slack;
        shape.pairs[pair] = {lo - widen, hi + widen, offMax * (1 + margin.share) + margin.slack,
                             tiltMax * (1 + margin.share) + margin.slack};
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s: span %.3f to %.3f, off the centre line up to %.3f, tilt up to %.3f "
                      "(of the eyes' distance, %zu portraits)",
                      names[pair], lo, hi, offMax, tiltMax, span.size());
        lines.push_back(line);
    }
    // The nose centre against the eyes' middles, as the search places it.
    std::vector<double> beside, below;
    for (const Sample& s : samples) {
        const PointCandidate li = candidate(s, "leye_in"), ri = candidate(s, "reye_in");
        const PointCandidate lo = candidate(s, "leye_out"), ro = candidate(s, "reye_out");
        const double lx = (li.x + lo.x) / 2.0, ly = (li.y + lo.y) / 2.0;
        const double rx = (ri.x + ro.x) / 2.0, ry = (ri.y + ro.y) / 2.0;
        // Here the axes are centred on the eyes' middles and not on the nose centre, because the
        // nose centre is the point being placed.
        const zel::engine::PointGeometry g = zel::engine::point_geometry(
            candidate(s, "nose_c"),
            zel::engine::face_axes(lx, ly, rx, ry, (lx + rx) / 2, (ly + ry) / 2));
        beside.push_back(g.beside);
        below.push_back(g.below);
    }
    if (!beside.empty()) {
        const double besideMax = quantile(beside, 1 - margin.outside);
        const double lo = quantile(below, margin.outside);
        const double hi = quantile(below, 1 - margin.outside);
        const double widen = (hi - lo) * margin.share + margin.slack;
        shape.noseCentre = {besideMax * (1 + margin.share) + margin.slack, lo - widen, hi + widen};
        char line[200];
        std::snprintf(line, sizeof line,
                      "nose centre: up to %.3f beside the eyes' middle, %.3f to %.3f below them "
                      "(of the eyes' distance)",
                      besideMax, lo, hi);
        lines.push_back(line);
    }
    // The eyes against each other: how level the inner corners lie and how alike the eyes'
    // widths are, as fractions of the inner corners' distance.
    std::vector<double> innerTilt, widthDifference, innerSpan;
    for (const Sample& s : samples) {
        const PointCandidate li = candidate(s, "leye_in"), ri = candidate(s, "reye_in");
        const PointCandidate lo = candidate(s, "leye_out"), ro = candidate(s, "reye_out");
        const FaceAxes axes = axes_for(s, 0);
        innerTilt.push_back(zel::engine::inner_tilt(li, ri));
        // The inner corners' span is taken as a share of the box width, and it is widened by
        // margin.share alone, with no slack.
        innerSpan.push_back(axes.scale / s.box.width);
        // The two eye widths are compared and divided by the inner axes' scale. For example,
        // widths 30 and 27 with a scale of 60 give 0.05.
        widthDifference.push_back(
            std::abs(std::hypot(li.x - lo.x, li.y - lo.y) - std::hypot(ro.x - ri.x, ro.y - ri.y)) /
            axes.scale);
    }
    if (!innerTilt.empty()) {
        const double tiltMax = quantile(innerTilt, 1 - margin.outside);
        const double widthMax = quantile(widthDifference, 1 - margin.outside);
        shape.innerTiltMax = tiltMax * (1 + margin.share) + margin.slack;
        shape.widthDifferenceMax = widthMax * (1 + margin.share) + margin.slack;
        const double lo = quantile(innerSpan, margin.outside);
        const double hi = quantile(innerSpan, 1 - margin.outside);
        const double widen = (hi - lo) * margin.share;
        shape.innerSpanLo = lo - widen;
        shape.innerSpanHi = hi + widen;
        char line[200];
        std::snprintf(line, sizeof line,
                      "inner eye corners: tilt up to %.3f, eye widths differing by up to %.3f "
                      "(of the inner corners' distance), %.3f to %.3f of the box width apart",
                      tiltMax, widthMax, lo, hi);
        lines.push_back(line);
    }
    // Starts at zero so that any slot face_proportions_to_range leaves unwritten stays 0.
    std::array<double, 21> range{};
    zel::engine::face_proportions_to_range(shape, range.data());
    return range;
}

} // namespace zelgen
