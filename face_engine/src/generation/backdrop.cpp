// The background follows its backdrop: a studio backdrop graded from dark to pale, a vignette or
// uneven light drifts far from the colour picked at one place, yet from one pixel to the next it
// changes less than the picture's noise. So the background grows from the pixels of the picked
// colour into every neighbour whose colour lies close to the background already around it; a
// head's edge, however soft, changes more than that within the few pixels it takes. Only pixels
// outside the picked colour's range join: where the backdrop is even, the range has decided and
// the background stays as it was.

#include "engine_codes.h"
#include "generation/mask_growth.h"
#include "generation/segmentation.h"

#include <cstdlib>
#include <new>

namespace zel::engine {
namespace {

// The background around a pixel is that of the square of this half width.
constexpr int kAround = 3;
// A pixel joins when no channel lies further than this from the mean of the background around
// it: a little above a JPEG backdrop's noise, well below the steps at a head's edge (a leak into
// the soft rim of a bald head's hair starts from 8).
constexpr int kStep = 6;

} // namespace

int mask_follow_backdrop(_pixel** photo, _pixel** hsv, int cols, int rows, const HsvRange& range,
                         unsigned char** background) {
    try {
        mask_grow(photo, cols, rows, background, kAround, [&](int x, int y, const auto& around) {
            const _pixel& h = hsv[y][x];
            if (range.contains(h.r, h.g, h.b))
                return false;
            const ColourSum sum = around();
            const _pixel& q = photo[y][x];
            const long n = sum.n;
            return n > 0 && std::abs(q.r * n - sum.r) <= kStep * n &&
                   std::abs(q.g * n - sum.g) <= kStep * n && std::abs(q.b * n - sum.b) <= kStep * n;
        });
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kOk;
}

} // namespace zel::engine
