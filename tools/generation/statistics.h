#pragma once
// Figures the tools report over many portraits.

#include <zel/imaging.h>

#include <vector>

namespace zelgen {

// The median, the mean of the two middle values for an even count; 0 for none.
double median(std::vector<double> v);

// The colour of each channel's median (the upper middle value for an even count); black for none.
_pixel median_colour(const std::vector<_pixel>& pixels);

} // namespace zelgen
