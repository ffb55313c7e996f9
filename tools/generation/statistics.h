#pragma once
// Figures the tools measure and report over many portraits.

#include <zel/imaging.h>

#include <vector>

namespace zelgen {

// The value of rank q (0 to 1) of the sorted values, the nearest rank to q x (count - 1); 0 for
// none.
double quantile(std::vector<double> v, double q);
// The quantile of rank one half (the upper of the two middle values for an even count).
double median(std::vector<double> v);

// The colour of each channel's median (the upper middle value for an even count); black for none.
_pixel median_colour(const std::vector<_pixel>& pixels);

} // namespace zelgen
