// The background follows its backdrop: a studio backdrop graded from dark to pale, a vignette or
// uneven light drifts far from the colour picked at one place, yet from one pixel to the next it
// changes less than the picture's noise. So the background grows from the pixels of the picked
// colour into every neighbour whose colour lies close to the background already around it; a
// head's edge, however soft, changes more than that within the few pixels it takes. Only pixels
// outside the picked colour's range join: where the backdrop is even, the range has decided and
// the background stays as it was.

#include "engine_codes.h"
#include "generation/segmentation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace zel::engine {
namespace {

// The background around a pixel is that of the square of this half width.
constexpr int kAround = 3;
// A pixel joins when no channel lies further than this from the mean of the background around
// it: a little above a JPEG backdrop's noise, well below the steps at a head's edge (a leak into
// the soft rim of a bald head's hair starts from 8).
constexpr int kStep = 6;

struct Cell {
    int x;
    int y;
};

void grow(_pixel** photo, _pixel** hsv, int cols, int rows, const HsvRange& range,
          unsigned char** background) {
    // Pixels as y * cols + x; a pixel is queued again when another neighbour joins, since the
    // background around it has changed.
    std::vector<std::uint32_t> queue;
    auto push_neighbours = [&](int x, int y) {
        const auto at = static_cast<std::uint32_t>(y * cols + x);
        if (x > 0 && background[y][x - 1] == 0)
            queue.push_back(at - 1);
        if (x + 1 < cols && background[y][x + 1] == 0)
            queue.push_back(at + 1);
        if (y > 0 && background[y - 1][x] == 0)
            queue.push_back(at - static_cast<std::uint32_t>(cols));
        if (y + 1 < rows && background[y + 1][x] == 0)
            queue.push_back(at + static_cast<std::uint32_t>(cols));
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (background[y][x] == 1)
                push_neighbours(x, y);

    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Cell c{static_cast<int>(queue[i] % cols), static_cast<int>(queue[i] / cols)};
        if (background[c.y][c.x] == 1)
            continue;
        const _pixel& h = hsv[c.y][c.x];
        if (range.contains(h.r, h.g, h.b))
            continue;
        long sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = std::max(c.y - kAround, 0); y <= std::min(c.y + kAround, rows - 1); ++y)
            for (int x = std::max(c.x - kAround, 0); x <= std::min(c.x + kAround, cols - 1); ++x)
                if (background[y][x] == 1) {
                    const _pixel& p = photo[y][x];
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    ++n;
                }
        const _pixel& q = photo[c.y][c.x];
        const int channel[3] = {q.r, q.g, q.b};
        bool close = n > 0;
        for (int k = 0; k < 3 && close; ++k)
            close = std::abs(channel[k] * n - sum[k]) <= static_cast<long>(kStep) * n;
        if (!close)
            continue;
        background[c.y][c.x] = 1;
        push_neighbours(c.x, c.y);
    }
}

} // namespace

int mask_follow_backdrop(_pixel** photo, _pixel** hsv, int cols, int rows, const HsvRange& range,
                         unsigned char** background) {
    try {
        grow(photo, hsv, cols, rows, range, background);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kOk;
}

} // namespace zel::engine
