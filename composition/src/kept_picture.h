#pragma once
// A layer's picture as it was last read for pasting, kept for the steps that change neither
// the picture nor its size nor its angle (a move, another body): reading a turned head anew
// costs several times the rest of such a step. What is kept is known by the bytes of the file
// it was read from, so that a file rewritten in any way, even within the same tick of its
// timestamp and at the same size, is read again.

#include "zel/imaging.h"

#include <string>
#include <vector>

namespace zel::composition {

class KeptPicture {
public:
    // Fills pixels (which hold cols x rows) with the picture at path read at exactly
    // cols x rows turned by angle degrees, as fget_set_pixels reads it; from what was kept when
    // the file holds the bytes of the last read and cols, rows and angle are the same. False
    // when the picture cannot be read.
    bool read(_pixel** pixels, const std::string& path, int cols, int rows, int angle);

private:
    bool holds(const std::string& path, const std::string& bytes, int cols, int rows,
               int angle) const;

    std::string m_path;
    std::string m_bytes; // of the file the kept pixels were read from
    std::string m_read;  // of the file as this step reads it
    int m_cols = 0;
    int m_rows = 0;
    int m_angle = 0;
    std::vector<_pixel> m_pixels; // cols x rows, row 0 first; empty when nothing is kept
};

} // namespace zel::composition
