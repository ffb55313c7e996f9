/*
 * Order statistics over copies of the values: quantile and median pick the nearest-rank element
 * with nth_element, and median_colour takes each channel's middle value on its own.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace zelgen {

double quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    // E.g. four values at q 0.5: 0.5 × 3 = 1.5 rounds to 2, the third smallest; v is a copy, so
    // the caller's order is untouched.
    const auto rank = static_cast<std::size_t>(std::lround(q * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + rank, v.end());
    return v[rank];
}

double median(std::vector<double> v) {
    return quantile(std::move(v), 0.5);
}

_pixel median_colour(const std::vector<_pixel>& pixels) {
    if (pixels.empty())
        return {};
    auto channel = [&](auto member) {
        std::vector<unsigned char> v;
        v.reserve(pixels.size());
        for (const _pixel& p : pixels)
            v.push_back(p.*member);
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    // Channels are chosen independently, so the result may be a colour no single pixel has.
    return {channel(&_pixel::r), channel(&_pixel::g), channel(&_pixel::b), 0};
}

} // namespace zelgen
