// The brow cut: in the upper half of the face, ink blobs much wider than tall are brows (or
// the upper lids' lines); the part templates draw those, so the outline drawing drops them.

#include "engine_codes.h"
#include "generation/cartoon.h"
#include "generation/face_region.h"
#include "generation/region_list.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zel::engine {
namespace {

// A blob whose spread across exceeds this many times its spread down is flat.
constexpr double kFlatRatio = 1.8;
constexpr double kNoSpread = 0.000001;
// The cut takes a column's ink only below the first forehead skin and white it meets, so where
// fair hair holds skin-coloured and white specks its columns are taken from a speck on, and
// their neighbours, all dark hair, are not: a flat blob of taken hair ends along a column of
// ink. A blob that meets ink it does not take along a straight stretch of at least this share
// of the head's height, where that ink goes on for kBodyDepth of it outwards, is such a piece
// of a larger body; cut out, it would leave a block with a straight edge the photo does not
// have. A brow's end is no longer than the brow is thick, and the head's outline or a frame's
// arm it meets is thinner than kBodyDepth: those blobs are cut.
constexpr double kJoinLength = 0.05;
constexpr double kBodyDepth = 0.03;

// True when, beside at least `length` consecutive rows of the run in column run.line, ink that
// the cut does not take starts in the next column towards dx and goes on for `depth` columns.
bool joins_body(unsigned char** drawing, int cols, const std::vector<unsigned char>& taken,
                const RegionList::Segment& run, int dx, int length, int depth) {
    const int next = run.line + dx;
    const int far = run.line + depth * dx;
    if (next < 0 || next >= cols || far < 0 || far >= cols)
        return false;
    int stretch = 0;
    for (int y = run.first; y <= run.last; ++y) {
        bool body = taken[static_cast<std::size_t>(y) * cols + next] == 0;
        for (int x = next; body && x != far + dx; x += dx)
            body = drawing[y][x] == 0;
        stretch = body ? stretch + 1 : 0;
        if (stretch >= length)
            return true;
    }
    return false;
}

} // namespace

int face_cuteyebrow(unsigned char** drawing, unsigned char** skin, int cols, int rows,
                    const FaceBox& box) {
    const int x0 = std::max(box.minx, 0);
    const int x1 = std::min(box.maxx, cols - 1);
    const int y0 = std::max(box.miny, 0);
    const int yc = std::min(box.centery, rows - 1);
    // Column variant: lines are columns, segments vertical runs of ink.
    RegionList list(cols);
    std::vector<unsigned char> taken(static_cast<std::size_t>(cols) * rows, 0);
    for (int x = x0; x <= x1; ++x) {
        // 0 above the face, 1 on its skin, 2 once white drawing was met below the skin's top:
        // only ink below that is taken, so hair and the head's outline never are.
        int state = 0;
        for (int y = y0; y <= yc;) {
            if (state == 2 && drawing[y][x] == 0) {
                int end = y;
                while (end + 1 <= yc && drawing[end + 1][x] == 0)
                    ++end;
                // A run reaching the middle of the face goes on below it: not a brow.
                if (end != box.centery) {
                    if (!list.add(x, y, end)) {
                        vyMessage("Segmentation list table overflows @ face_cuteyebrow().");
                        return kUpsideDown;
                    }
                    for (int t = y; t <= end; ++t)
                        taken[static_cast<std::size_t>(t) * cols + x] = 1;
                }
                y = end + 1;
                continue;
            }
            if (state == 1 && drawing[y][x] == 1)
                state = 2;
            else if (state == 0 && skin[y][x] == 1)
                state = 1;
            ++y;
        }
    }
    list.merge();

    const GenerationState& marks = generation_state();
    const double headHeight = marks.chin_y - marks.head_top_y;
    const int joinLength = std::max(1, static_cast<int>(kJoinLength * headHeight));
    const int bodyDepth = std::max(1, static_cast<int>(kBodyDepth * headHeight));
    std::vector<int> brows;
    for (int r = 0; r < list.region_count(); ++r) {
        double sx = 0.0;
        double sy = 0.0;
        const double n = static_cast<double>(list.area(r));
        list.for_each_pixel(r, [&](int x, int y) {
            sx += x;
            sy += y;
        });
        const double mx = sx / n;
        const double my = sy / n;
        double sxx = 0.0;
        double syy = 0.0;
        list.for_each_pixel(r, [&](int x, int y) {
            sxx += (mx - x) * (mx - x);
            syy += (my - y) * (my - y);
        });
        if (!(syy < kNoSpread || sxx / syy > kFlatRatio))
            continue;
        const bool piece = std::any_of(list.region_begin(r), list.region_end(r), [&](int s) {
            const RegionList::Segment& run = list.segment(s);
            return joins_body(drawing, cols, taken, run, -1, joinLength, bodyDepth) ||
                   joins_body(drawing, cols, taken, run, 1, joinLength, bodyDepth);
        });
        if (!piece)
            brows.push_back(r);
    }
    for (const int r : brows)
        list.for_each_pixel(r, [&](int x, int y) { drawing[y][x] = 1; });
    return kOk;
}

} // namespace zel::engine
