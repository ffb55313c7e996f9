// The layout of the face's proportions in their range of the tables.

#include "generation/face_proportions.h"

#include <algorithm>

namespace zel::engine {
namespace {

// Where each part starts in the range.
constexpr int kPairValues = 4;
// The range holds three pairs of four values at offsets 0, 4 and 8 (span low, span high,
// off-centre max, tilt max), the nose centre at 12..14, and the eye values at 15..18. Values 19
// and 20 are ignored when read and written as zero.
constexpr int kNoseCentreAt = 3 * kPairValues;
constexpr int kEyesAt = kNoseCentreAt + 3;

} // namespace

FaceProportions face_proportions_from_range(const double range[21]) {
    FaceProportions p;
    // This loop depends on the PairKind values 0, 1 and 2 also serving as the pair indices for the
    // offsets.
    for (int kind = kEyePair; kind <= kMouthPair; ++kind) {
        const double* v = range + kPairValues * kind;
        p.pairs[kind] = {v[0], v[1], v[2], v[3]};
    }
    p.noseCentre = {range[kNoseCentreAt], range[kNoseCentreAt + 1], range[kNoseCentreAt + 2]};
    p.innerTiltMax = range[kEyesAt];
    p.widthDifferenceMax = range[kEyesAt + 1];
    p.innerSpanLo = range[kEyesAt + 2];
    p.innerSpanHi = range[kEyesAt + 3];
    return p;
}

void face_proportions_to_range(const FaceProportions& p, double range[21]) {
    // Zeroing first gives the two unused trailing values a defined content.
    std::fill(range, range + 21, 0.0);
    for (int kind = kEyePair; kind <= kMouthPair; ++kind) {
        double* v = range + kPairValues * kind;
        const PairShape& s = p.pairs[kind];
        v[0] = s.spanLo;
        v[1] = s.spanHi;
        v[2] = s.offCentreMax;
        v[3] = s.tiltMax;
    }
    range[kNoseCentreAt] = p.noseCentre.besideMax;
    range[kNoseCentreAt + 1] = p.noseCentre.belowLo;
    range[kNoseCentreAt + 2] = p.noseCentre.belowHi;
    range[kEyesAt] = p.innerTiltMax;
    range[kEyesAt + 1] = p.widthDifferenceMax;
    range[kEyesAt + 2] = p.innerSpanLo;
    range[kEyesAt + 3] = p.innerSpanHi;
}

} // namespace zel::engine
