#pragma once
// Matching a point template against the brightness of the generation's HSV rows (byte 2 luma,
// row 0 at the top): the template's weighted points, scaled to the face and turned as it lies,
// correlated with the brightness differences around each position of a search window.

#include "generation/landmark_pairs.h"

#include <zel/face_engine.h>

namespace zel::engine {

// A search window: columns x0..x1 and rows y0..y1, inclusive.
struct SearchWindow {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;

    // The part of the window inside cols x rows (empty when x0 > x1 or y0 > y1).
    SearchWindow clipped(int cols, int rows) const;
    bool empty() const { return x0 > x1 || y0 > y1; }
    // The centre of the window, held inside cols x rows.
    void centre(int cols, int rows, int& x, int& y) const;
};

// The offset (x, y) of a template, scaled by scale and turned by angle radians, rounded as the
// search reads it: upright, a half added and truncated toward zero; turned, to the nearest.
void turned_offset(double x, double y, double scale, double angle, int& dx, int& dy);

// The best position of the point template name (set) in columns xFrom..xTo, rows yFrom..yTo
// (clipped to the picture), the template scaled to size: the position whose brightness
// differences correlate best with the template's weights. outX, outY are left as they are when
// no position scores. 0, or -21 when the template is not readable.
int landmark_match_template(_pixel** hsv, int cols, int rows, int set, const char* name, int xFrom,
                            int xTo, int yFrom, int yTo, int& outX, int& outY, int size);
// The correlation of the point template name at every position of window (clipped to the
// picture; an empty map when nothing is left), the template turned by angle radians. 0, -21
// the template is not readable, -2 out of memory.
int landmark_score_window(_pixel** hsv, int cols, int rows, int set, const char* name,
                          const SearchWindow& window, int size, ScoreMap& map, double angle = 0.0);
// As landmark_match_template; found tells whether a position scored.
int landmark_match_window(_pixel** hsv, int cols, int rows, int set, const char* name,
                          const SearchWindow& window, int size, int& outX, int& outY, bool& found);

} // namespace zel::engine
