#pragma once
// Growing a mask (1 = of the class) along the photo: a pixel next to the class joins when its
// colour fits the mean colour of the class's pixels around it, so the class follows colours that
// drift slowly across the picture and stops at an edge. A pixel is judged again whenever one of
// its neighbours joins, since the class around it has changed.

#include <zel/imaging.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zel::engine {

// The mean colour of the class around a pixel: channel sums over n pixels.
struct ColourSum {
    long r = 0;
    long g = 0;
    long b = 0;
    int n = 0;
};

// Grows mask from its pixels; fits(x, y, around) decides whether pixel (x, y), not yet of the
// class, joins: around() sums the class's colours in the square of half width `half` around it
// (n may be 0), asked for only when the cheaper tests passed. Throws std::bad_alloc when memory
// runs out.
template <typename Fits>
void mask_grow(_pixel** photo, int cols, int rows, unsigned char** mask, int half, Fits&& fits) {
    // Pixels as y * cols + x.
    std::vector<std::uint32_t> queue;
    auto push_neighbours = [&](int x, int y) {
        const auto at = static_cast<std::uint32_t>(y * cols + x);
        if (x > 0 && mask[y][x - 1] == 0)
            queue.push_back(at - 1);
        if (x + 1 < cols && mask[y][x + 1] == 0)
            queue.push_back(at + 1);
        if (y > 0 && mask[y - 1][x] == 0)
            queue.push_back(at - static_cast<std::uint32_t>(cols));
        if (y + 1 < rows && mask[y + 1][x] == 0)
            queue.push_back(at + static_cast<std::uint32_t>(cols));
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (mask[y][x] == 1)
                push_neighbours(x, y);

    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int cx = static_cast<int>(queue[i] % static_cast<std::uint32_t>(cols));
        const int cy = static_cast<int>(queue[i] / static_cast<std::uint32_t>(cols));
        if (mask[cy][cx] == 1)
            continue;
        auto around = [&] {
            ColourSum sum;
            for (int y = std::max(cy - half, 0); y <= std::min(cy + half, rows - 1); ++y)
                for (int x = std::max(cx - half, 0); x <= std::min(cx + half, cols - 1); ++x)
                    if (mask[y][x] == 1) {
                        const _pixel& p = photo[y][x];
                        sum.r += p.r;
                        sum.g += p.g;
                        sum.b += p.b;
                        ++sum.n;
                    }
            return sum;
        };
        if (!fits(cx, cy, around))
            continue;
        mask[cy][cx] = 1;
        push_neighbours(cx, cy);
    }
}

} // namespace zel::engine
