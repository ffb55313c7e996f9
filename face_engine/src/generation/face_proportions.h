#pragma once
// The proportions of a face that the landmark search holds its pairs, its nose centre and its
// set of eye corners to, as the calibration measures them on portraits. The tables hold them as
// one range of 21 values, "FACE_SHAPE"; this layout is the one both sides read and write.

#include "generation/landmark_pairs.h"

namespace zel::engine {

inline constexpr char kFaceProportionsRange[] = "FACE_SHAPE";

// The pairs, in the order the range holds them.
enum PairKind : int { kEyePair, kNosePair, kMouthPair };

// Per pair (the outer eye corners against the inner corners' distance, the nose wings and the
// mouth corners against the distance of the eyes' middles) its span, off-centre and tilt limits;
// the nose centre's place against the eyes' middles; the inner eye corners' greatest tilt and
// the greatest difference of the eyes' widths (of the inner corners' distance); the least and
// greatest distance of the inner corners (of the face box's width).
struct FaceProportions {
    PairShape pairs[3];
    PointShape noseCentre;
    double innerTiltMax = 0.0;
    double widthDifferenceMax = 0.0;
    double innerSpanLo = 0.0;
    double innerSpanHi = 0.0;
};

FaceProportions face_proportions_from_range(const double range[21]);
void face_proportions_to_range(const FaceProportions& proportions, double range[21]);

} // namespace zel::engine
