#include "statistics.h"

#include <algorithm>

namespace zelgen {

double median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + mid, v.end());
    if (v.size() % 2 == 1)
        return v[mid];
    const double upper = v[mid];
    return (upper + *std::max_element(v.begin(), v.begin() + mid)) / 2.0;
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
    return {channel(&_pixel::r), channel(&_pixel::g), channel(&_pixel::b), 0};
}

} // namespace zelgen
