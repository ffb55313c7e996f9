#pragma once
// Picture arrays of the document's working size, held by their owner and freed with it: the
// document's own four, and those a load reads into apart from them, so that only a file read
// whole replaces what the document shows.

#include <zel/imaging.h>

#include <memory>

namespace zel::editor {

// Every picture the program loads or makes fits arrays of this size.
inline constexpr int kPictureCols = 720;
inline constexpr int kPictureRows = 960;

struct ColourRowsFree {
    void operator()(_pixel** rows) const { ppm_freearray(rows, kPictureRows); }
};
struct BilevelRowsFree {
    void operator()(unsigned char** rows) const { pbm_freearray(rows, kPictureRows); }
};
// Empty when memory runs out.
using ColourRows = std::unique_ptr<_pixel*, ColourRowsFree>;
using BilevelRows = std::unique_ptr<unsigned char*, BilevelRowsFree>;

inline ColourRows colour_rows() {
    return ColourRows(ppm_allocarray(kPictureCols, kPictureRows));
}
inline BilevelRows bilevel_rows() {
    return BilevelRows(pbm_allocarray(kPictureCols, kPictureRows));
}

} // namespace zel::editor
