#include "picture_zoom.h"

#include "pixel_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <numbers>
#include <vector>

namespace zel::imaging {
namespace {

// Magick's own margin on the centre of each output line.
constexpr double magick_epsilon = 1.0e-12;

// What a pass makes: 16-bit samples as Magick holds them, three to a pixel, lines from the top.
// Not cleared: a pass writes every sample.
struct Plane {
    int cols;
    int rows;
    std::unique_ptr<std::uint16_t[]> samples;

    Plane(int c, int r)
        : cols(c), rows(r), samples(new std::uint16_t[3 * static_cast<std::size_t>(c) * r]) {}
    std::uint16_t* line(int y) { return samples.get() + 3 * static_cast<std::size_t>(y) * cols; }
};

// The lines of a pass's input from the top, each a run of pixels whose first three samples
// are red, green and blue, and what one sample is worth in Magick's 16-bit quantum.
struct PlaneLines {
    static constexpr int step = 3;
    static constexpr double unit = 1.0;
    const Plane& plane;
    const std::uint16_t* line(int y) const {
        return plane.samples.get() + 3 * static_cast<std::size_t>(y) * plane.cols;
    }
};

struct PixelLines {
    static constexpr int step = 4;
    static constexpr double unit = 257.0; // 8 bits to 16, as Magick widens them
    _pixel** rows;
    int count;
    const unsigned char* line(int y) const {
        return reinterpret_cast<const unsigned char*>(rows[count - 1 - y]);
    }
};

// Three lobes of sinc windowed by sinc: sin(pi x) sin(pi x / 3) / (pi^2 x^2 / 3), with
// sin(pi x) taken from sin(pi x / 3) as 3 s - 4 s^3.
double lanczos(double x) {
    if (x == 0.0)
        return 1.0;
    const double third = std::numbers::pi * x / 3.0;
    const double s = std::sin(third);
    return (3.0 * s - 4.0 * s * s * s) * s / (3.0 * third * third);
}

// The cubic of Mitchell and Netravali, B = C = 1/3.
double mitchell(double x) {
    constexpr double b = 1.0 / 3.0, c = 1.0 / 3.0;
    if (x < 1.0)
        return (6 - 2 * b) / 6 + x * x * ((-18 + 12 * b + 6 * c) / 6 + x * (12 - 9 * b - 6 * c) / 6);
    if (x < 2.0)
        return (8 * b + 24 * c) / 6 +
               x * ((-12 * b - 48 * c) / 6 + x * ((6 * b + 30 * c) / 6 + x * (-b - 6 * c) / 6));
    return 0.0;
}

struct Filter {
    double (*weight)(double);
    double support;
};

// Which input lines make each of `out` lines, and by how much, as Magick's resize works it out.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};

Taps taps(int in, int out, Filter filter) {
    const double factor = static_cast<double>(out) / in;
    const double scale = std::max(1.0 / factor + magick_epsilon, 1.0);
    const double support = scale * filter.support;
    Taps t;
    t.first.resize(static_cast<std::size_t>(out));
    t.weights.resize(static_cast<std::size_t>(out));
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) / factor + magick_epsilon;
        const int start = static_cast<int>(std::max(centre - support + 0.5, 0.0));
        const int stop = static_cast<int>(std::min(centre + support + 0.5, static_cast<double>(in)));
        std::vector<double>& w = t.weights[static_cast<std::size_t>(o)];
        double density = 0.0;
        for (int n = start; n < stop; ++n) {
            w.push_back(filter.weight(std::abs((n - centre + 0.5) / scale)));
            density += w.back();
        }
        if (density != 0.0 && density != 1.0)
            for (double& weight : w)
                weight /= density;
        t.first[static_cast<std::size_t>(o)] = start;
    }
    return t;
}

std::uint16_t clamp_to_quantum(double value) {
    if (value <= 0.0)
        return 0;
    if (value >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(value + 0.5);
}

unsigned char quantum_to_char(std::uint16_t q) {
    const unsigned v = q + 128u;
    return static_cast<unsigned char>((v - (v >> 8)) >> 8);
}

template <typename Lines>
Plane zoom_lines(const Lines& in, int cols, int inRows, int rows, Filter filter) {
    const Taps t = taps(inRows, rows, filter);
    Plane out(cols, rows);
    // Lines are summed in single precision, which halves the time of the larger pass and moves
    // a sum by less than a 16-bit level. A picture zoomed here is mostly one colour (a turned
    // head cleaned to its key colour): each line is summed as its difference from the colour of
    // the top left pixel, in blocks of samples of which those that hold only that colour are
    // passed over. Within a block the samples that are no colour (a pixel's spare byte) are
    // summed with the others, so that the sums run over plain arrays.
    constexpr std::size_t block = 64;
    const std::size_t samples = static_cast<std::size_t>(Lines::step) * cols;
    const std::size_t blocks = (samples + block - 1) / block;
    using Sample = std::remove_cvref_t<decltype(*in.line(0))>;
    std::vector<Sample> flatLine(samples);
    std::vector<float> flat(samples);
    const Sample* corner = in.line(0);
    for (std::size_t s = 0; s < samples; ++s) {
        flatLine[s] = corner[s % Lines::step];
        flat[s] = static_cast<float>(flatLine[s]);
    }
    std::vector<unsigned char> busy(static_cast<std::size_t>(inRows) * blocks);
    for (int n = 0; n < inRows; ++n) {
        const Sample* from = in.line(n);
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t length = std::min(block, samples - b * block);
            busy[static_cast<std::size_t>(n) * blocks + b] =
                std::memcmp(from + b * block, &flatLine[b * block], length * sizeof(Sample)) != 0;
        }
    }
    std::vector<float> sum(samples);
    for (int y = 0; y < rows; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const std::vector<double>& w = t.weights[static_cast<std::size_t>(y)];
        double total = 0.0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const auto n = static_cast<std::size_t>(t.first[static_cast<std::size_t>(y)]) + i;
            const auto* from = in.line(static_cast<int>(n));
            const auto weight = static_cast<float>(w[i] * Lines::unit);
            total += w[i];
            for (std::size_t b = 0; b < blocks; ++b) {
                if (busy[n * blocks + b] == 0)
                    continue;
                const std::size_t end = std::min(samples, (b + 1) * block);
                for (std::size_t s = b * block; s < end; ++s)
                    sum[s] += weight * (static_cast<float>(from[s]) - flat[s]);
            }
        }
        std::uint16_t* to = out.line(y);
        for (int x = 0; x < cols; ++x) {
            for (int k = 0; k < 3; ++k) {
                const std::size_t s = static_cast<std::size_t>(Lines::step) * x + k;
                to[3 * x + k] = clamp_to_quantum(flat[s] * Lines::unit * total + sum[s]);
            }
        }
    }
    return out;
}

template <typename Lines>
Plane zoom_columns(const Lines& in, int inCols, int cols, int rows, Filter filter) {
    const Taps t = taps(inCols, cols, filter);
    Plane out(cols, rows);
    for (int y = 0; y < rows; ++y) {
        const auto* from = in.line(y);
        std::uint16_t* to = out.line(y);
        for (int x = 0; x < cols; ++x) {
            const std::vector<double>& w = t.weights[static_cast<std::size_t>(x)];
            const auto* p = from + Lines::step * t.first[static_cast<std::size_t>(x)];
            double r = 0.0, g = 0.0, b = 0.0;
            for (std::size_t i = 0; i < w.size(); ++i, p += Lines::step) {
                const double weight = w[i] * Lines::unit;
                r += weight * p[0];
                g += weight * p[1];
                b += weight * p[2];
            }
            to[3 * x] = clamp_to_quantum(r);
            to[3 * x + 1] = clamp_to_quantum(g);
            to[3 * x + 2] = clamp_to_quantum(b);
        }
    }
    return out;
}

} // namespace

void zoom_pixels(_pixel** picture, PictureSize from, _pixel** out, PictureSize to) {
    // Magick leaves a picture of the size asked for as it is.
    if (from.cols == to.cols && from.rows == to.rows) {
        for (int r = 0; r < to.rows; ++r)
            for (int x = 0; x < to.cols; ++x)
                copy_rgb(out[r][x], picture[r][x]);
        return;
    }
    const double colFactor = static_cast<double>(to.cols) / from.cols;
    const double rowFactor = static_cast<double>(to.rows) / from.rows;
    const Filter filter = colFactor * rowFactor > 1.0 ? Filter{mitchell, 2.0} : Filter{lanczos, 3.0};
    // Magick's rule for which direction is filtered first: the order shows where the first
    // pass rounds to 16 bits and cuts off what a filter's negative lobes overshoot.
    const bool columnsFirst = static_cast<double>(to.cols) * (from.rows + to.rows) >
                              static_cast<double>(to.rows) * (from.cols + to.cols);
    const PixelLines in{picture, from.rows};
    const Plane zoomed = [&] {
        if (columnsFirst) {
            const Plane across = zoom_columns(in, from.cols, to.cols, from.rows, filter);
            return zoom_lines(PlaneLines{across}, to.cols, from.rows, to.rows, filter);
        }
        const Plane down = zoom_lines(in, from.cols, from.rows, to.rows, filter);
        return zoom_columns(PlaneLines{down}, from.cols, to.cols, to.rows, filter);
    }();
    for (int y = 0; y < to.rows; ++y) {
        const std::uint16_t* s = zoomed.samples.get() + 3 * static_cast<std::size_t>(y) * to.cols;
        _pixel* line = out[to.rows - 1 - y];
        for (int x = 0; x < to.cols; ++x, s += 3) {
            line[x].r = quantum_to_char(s[0]);
            line[x].g = quantum_to_char(s[1]);
            line[x].b = quantum_to_char(s[2]);
        }
    }
}

} // namespace zel::imaging
