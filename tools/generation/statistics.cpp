#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace zelgen {

double quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    const auto rank = static_cast<std::size_t>(std::lround(q * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + rank, v.end());
    return v[rank];
}

double median(std::vector<double> v) {
    return quantile(std::move(v), 0.5);
}

} // namespace zelgen
