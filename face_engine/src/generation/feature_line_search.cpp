// Feature-line search: the window table from the thickness values, the strip scans of the
// eyes, brows and mouth, and the averaging of the strips near each feature's middle.

#include "generation/feature_line_search.h"

#include "engine_codes.h"
#include "generation/generation_tables.h"
#include "truncate.h"

#include <zel/imaging.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace zel::engine {
namespace {

// Negative, so the eye's strips are narrowed by a quarter of the eye's width at each corner. For d
// = 40, e = -10, and a right eye's columns run from in_x + 10 to out_x - 10.
constexpr double kEyeStripShrink = -0.25;
// The brow's strips reach past each end of its eye by half the eye's width.
constexpr double kBrowStripWiden = 0.5;
// Rows are averaged over strips within an eighth of the feature's width on either side of its
// middle column.
constexpr double kAveragedHalfWidth = 0.125;

// The smallest row the group's boundary may take.
int first_row(const FeatureWindows& v, int group) {
    return v[3 * group + 1];
}
// The largest row the group's boundary may take.
int last_row(const FeatureWindows& v, int group) {
    return v[3 * group + 2];
}

// Rows the smoothing and the steepness of a profile reach beyond the rows a boundary may take.
constexpr int kProfileReach = 6;

// A boundary's limits as the rows its edge may take, the edge lying shift rows off the line.
struct EdgeRows {
    int from;
    int to;
};
// The window is moved up by shift and rounded inward, so only whole rows inside it remain. Window
// 100..120 with shift 2.5 gives rows 98..117.
EdgeRows edge_rows(const FeatureWindows& v, int group, double shift) {
    return {static_cast<int>(std::ceil(first_row(v, group) - shift)),
            static_cast<int>(std::floor(last_row(v, group) - shift))};
}

// The luma of the HSV rows as a grey picture of the image library, released with the stage.
class GreyPicture {
public:
    // On bad sizes, a null array or a failed allocation, pixels_ stays null, and
    // feature_line_search checks for that before any search.
    GreyPicture(_pixel** hsv, int cols, int rows) : rows_(rows) {
        if (cols < 1 || rows < 1 || hsv == nullptr)
            return;
        pixels_ = pgm_allocarray(cols, rows);
        if (pixels_ == nullptr)
            return;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                pixels_[y][x] = hsv[y][x].b;
    }
    ~GreyPicture() { pgm_freearray(pixels_, rows_); }
    // Copying is deleted so the array is released by one owner only.
    GreyPicture(const GreyPicture&) = delete;
    GreyPicture& operator=(const GreyPicture&) = delete;
    unsigned char** rows() const { return pixels_; }

private:
    int rows_;
    unsigned char** pixels_ = nullptr;
};

// The strips of columns p..q: every strip of three columns that lies inside the picture, its
// rows clipped to the picture. A window that is upside down goes to the strip search, which
// refuses it; one that clipping empties leaves no strip.
template <typename Search>
int scan_columns(Search search, int cols, int rows, int p, int q, const StripRows& r,
                 LineRecord& record) {
    // Columns are clipped to 0..cols. hi is exclusive, so the last strip, hi - 3..hi - 1, stays
    // inside the picture.
    const int lo = std::max(std::min(p, q), 0);
    const int hi = std::min(std::max(p, q), cols);
    // The record is reset first, so an empty or failed scan leaves no entries from an earlier
    // feature.
    record = LineRecord{};
    record.x0 = lo;
    // Fewer than three columns hold no strip, and the record stays empty with n = 0.
    if (hi - lo < 3)
        return kOk;
    // n is one less than the strips scanned, so line_record_average never reads the last strip.
    // With lo = 10 and hi = 20, strips are centred on 11..18 (eight), and n = 7.
    record.n = hi - lo - 3;
    try {
        record.b.assign(static_cast<std::size_t>(hi - lo), 0.0);
        record.c.assign(static_cast<std::size_t>(hi - lo), 0.0);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    StripRows clipped = r;
    // An upside-down window is passed on unclipped so the strip search can refuse it with its own
    // code.
    if (r.y0 <= r.y1) {
        clipped.y0 = std::max(r.y0, 0);
        clipped.y1 = std::min(r.y1, rows - 1);
        // Rows clipped to nothing leave every entry 0, which counts as not found.
        if (clipped.y0 > clipped.y1)
            return kOk;
    }
    for (int x = lo + 1; x < hi - 1; ++x) {
        const std::size_t i = static_cast<std::size_t>(x - lo - 1);
        // The first failing strip ends the scan, and its code is returned with the entries filled
        // so far.
        if (const int result = search(x - 1, x + 1, clipped, record.b[i], record.c[i]);
            result != kOk)
            return result;
    }
    return kOk;
}

// The feature's x members take its middle column; its rows are averaged over the strips. A
// bottom row not found below the top row (none found, or only above it) takes the top row plus
// the feature's default thickness: a brow whose lower edge is lost is a brow of the average
// face's thickness, not a line of none.
template <typename Part>
void write_feature(Part& part, const LineRecord& record, const FeatureColumns& columns,
                   const FeatureWindows& v, int topGroup, int bottomGroup, double topShift,
                   double bottomShift) {
    part.top_x = columns.cx;
    part.bottom_x = columns.cx;
    // Each boundary falls back to its group's default when no strip in from..to gives a row within
    // its limits.
    line_record_average(record, columns.from, columns.to, part.top_y, part.bottom_y, v, topGroup,
                        bottomGroup, topShift, bottomShift);
    // This also catches a bottom equal to the top, so the feature is never given zero height.
    if (part.bottom_y <= part.top_y)
        part.bottom_y = part.top_y + default_thickness(v, topGroup, bottomGroup);
}

// What the stage works with besides the landmarks.
struct LineContext {
    unsigned char** grey;
    int cols;
    int rows;
    // A reference to the stage's window table, which must outlive the context.
    const FeatureWindows& v;
    const LineRules& rules;
    double height;      // the face box height the shifts are fractions of
    double eyeDistance; // the eyes' distance the edges' places are weighed in
};

int search_eye(const LineContext& c, bool right, FaceLandmarks::Eye& eye) {
    // d is the eye's width, positive when the outer corner lies on the side away from the face's
    // middle.
    const int d = right ? eye.out_x - eye.in_x : eye.in_x - eye.out_x;
    const int e = trunc_to_int(d * kEyeStripShrink);
    const int inner = right ? eye.in_x - e : eye.in_x + e;
    const int outer = right ? eye.out_x + e : eye.out_x - e;
    const int topGroup = right ? kRightEyeTop : kLeftEyeTop;
    const int bottomGroup = right ? kRightEyeBottom : kLeftEyeBottom;
    // Shifts are fractions of the face box height. The edges the strips find lie this many rows
    // off the lines.
    const double topShift = c.rules.eyeTopShift * c.height;
    const double bottomShift = c.rules.eyeBottomShift * c.height;
    // The middle row is the integer mean of the corner rows.
    StripRows r = feature_strip_rows(c.v, topGroup, bottomGroup, topShift, bottomShift,
                                     (eye.in_y + eye.out_y) / 2);
    r.top.weight = c.rules.eyeTopWeight;
    r.bottom.weight = c.rules.eyeBottomWeight;
    r.eyeDistance = c.eyeDistance;
    const FeatureColumns columns =
        feature_columns(outer, inner, (eye.in_x + eye.out_x) / 2, d * kAveragedHalfWidth);
    LineRecord record;
    if (const int result =
            eyeline_scan_columns(c.grey, c.cols, c.rows, columns.p, columns.q, r, record);
        result != kOk)
        return result;
    write_feature(eye, record, columns, c.v, topGroup, bottomGroup, topShift, bottomShift);
    return kOk;
}

int search_brow(const LineContext& c, bool right, const FaceLandmarks::Eye& eye,
                FaceLandmarks::Brow& brow) {
    const int topGroup = right ? kRightBrowTop : kLeftBrowTop;
    // Gives a brow top group with the bottom group that follows it in the table, the top shifted
    // and the bottom not.
    const StripRows r = brow_strip_rows(c.v, right, c.rules, c.height, c.eyeDistance);
    const FeatureColumns columns = brow_columns(eye, right);
    LineRecord record;
    if (const int result =
            brow_scan_columns(c.grey, c.cols, c.rows, columns.p, columns.q, r, record);
        result != kOk)
        return result;
    // The brow's bottom boundary is unshifted.
    write_feature(brow, record, columns, c.v, topGroup, topGroup + 1, brow_top_shift(c.rules, c.height),
                  0.0);
    return kOk;
}

// A lip edge's rule for a mouth whose corners' line is line and width width pixels.
LipEdge lip_edge(const LipRule& rule, double eyeDistance, double line, double width) {
    LipEdge lip;
    lip.profile = &rule.profile;
    lip.eyeDistance = eyeDistance;
    if (eyeDistance > 0.0)
        lip.expectedRow = line + eyeDistance * (rule.base + rule.slope * width / eyeDistance);
    lip.weight = rule.weight;
    return lip;
}

int search_mouth(const LineContext& c, FaceLandmarks::Mouth& mouth) {
    // The corners' line is kept as a double for the lips' expected rows, while the strips' middle
    // row is an integer.
    const double line = (mouth.l_y + mouth.r_y) / 2.0;
    const double width = mouth.r_x - mouth.l_x;
    const StripRows r =
        feature_strip_rows(c.v, kMouthTop, kMouthBottom, 0.0, 0.0, (mouth.l_y + mouth.r_y) / 2);
    const FeatureColumns columns = feature_columns(
        mouth.l_x, mouth.r_x, (mouth.r_x + mouth.l_x) / 2, width * kAveragedHalfWidth);
    LineRecord record;
    if (const int result =
            mouthline_scan_columns(c.grey, c.cols, c.rows, columns.p, columns.q, r,
                                   lip_edge(c.rules.upperLip, c.eyeDistance, line, width),
                                   lip_edge(c.rules.lowerLip, c.eyeDistance, line, width), record);
        result != kOk)
        return result;
    write_feature(mouth, record, columns, c.v, kMouthTop, kMouthBottom, 0.0, 0.0);
    return kOk;
}

} // namespace

FeatureColumns feature_columns(int p, int q, int cx, double halfWidth) {
    // p and q are set below. from..to is the averaged span, truncated from cx ± halfWidth.
    FeatureColumns c{0, 0, cx, trunc_to_int(cx - halfWidth), trunc_to_int(cx + halfWidth)};
    // Scanning starts no earlier than the averaged span, since strips before it would never be
    // averaged.
    c.p = std::max(std::min(p, q), c.from);
    // to + 4 is the least exclusive end whose record reaches column to. With lo = from, n = to + 4
    // - from - 3 covers columns from..to. cx = 100 and halfWidth 5 give from 95 and to 105, so p
    // is at least 95 and q is at most 109, giving 11 entries. The outer max keeps q from falling
    // before p.
    c.q = std::max(c.p, std::min(std::max(p, q), c.to + 4));
    return c;
}

FeatureColumns brow_columns(const FaceLandmarks::Eye& eye, bool right) {
    const int d = right ? eye.out_x - eye.in_x : eye.in_x - eye.out_x;
    const int f = trunc_to_int(d * kBrowStripWiden);
    // A right eye with in_x 200 and out_x 240 has d = 40 and f = 20, so columns 180..260 are
    // averaged over 215..225. Scanning is thus limited to 215..229.
    const int p = right ? eye.in_x - f : eye.out_x - f;
    const int q = right ? eye.out_x + f : eye.in_x + f;
    return feature_columns(p, q, (eye.out_x + eye.in_x) / 2, d * kAveragedHalfWidth);
}

double brow_top_shift(const LineRules& rules, double height) {
    return rules.browTopShift * height;
}

StripRows brow_strip_rows(const FeatureWindows& v, bool right, const LineRules& rules,
                          double height, double eyeDistance) {
    const int topGroup = right ? kRightBrowTop : kLeftBrowTop;
    StripRows r =
        feature_strip_rows(v, topGroup, topGroup + 1, brow_top_shift(rules, height), 0.0, 0);
    r.top.weight = rules.browTopWeight;
    r.eyeDistance = eyeDistance;
    return r;
}

int default_thickness(const FeatureWindows& v, int topGroup, int bottomGroup) {
    // Defaults of the two groups apart, or 0 if the bottom's default is not below the top's.
    return std::max(v[3 * bottomGroup] - v[3 * topGroup], 0);
}

StripRows feature_strip_rows(const FeatureWindows& v, int topGroup, int bottomGroup,
                             double topShift, double bottomShift, int middle) {
    const EdgeRows top = edge_rows(v, topGroup, topShift);
    const EdgeRows bottom = edge_rows(v, bottomGroup, bottomShift);
    StripRows r;
    r.topFrom = top.from;
    r.topTo = top.to;
    r.bottomFrom = bottom.from;
    r.bottomTo = bottom.to;
    // The profile reaches kProfileReach rows past every row either boundary may take. Smoothing
    // and edge_between_rows then read y ± 2 inside it.
    r.y0 = std::min(top.from, bottom.from) - kProfileReach;
    r.y1 = std::max(top.to, bottom.to) + kProfileReach;
    r.middle = middle;
    // The expected edge is the group's default moved by the same shift as its rows. The weights
    // stay 0 until the caller sets them.
    r.top.row = v[3 * topGroup] - topShift;
    r.bottom.row = v[3 * bottomGroup] - bottomShift;
    return r;
}

double eye_distance(const FaceLandmarks& lm) {
    const FaceLandmarks::Eye& l = lm.eyes[0];
    const FaceLandmarks::Eye& r = lm.eyes[1];
    // Each sum covers both corners, so halving it compares the corners' middles.
    return std::hypot((r.in_x + r.out_x - l.in_x - l.out_x) / 2.0,
                      (r.in_y + r.out_y - l.in_y - l.out_y) / 2.0);
}

FeatureWindows feature_windows_from_thickness(const double thick[kThicknessValues], double cyL,
                                              double cyR, double cyM, int height) {
    struct Centre {
        double row;
        bool below;
    };
    // The brows of both groups lie above their eye's middle row. Each eye and the mouth has a top
    // above and a bottom below.
    const Centre centres[10] = {{cyL, false}, {cyL, false}, {cyR, false}, {cyR, false},
                                {cyL, false}, {cyL, true},  {cyR, false}, {cyR, true},
                                {cyM, false}, {cyM, true}};
    const double H = height;
    FeatureWindows v{};
    for (int g = 0; g < 10; ++g) {
        for (int k = 0; k < 3; ++k) {
            const double t = thick[3 * g + k];
            // Rows grow downward. With cyL = 200, H = 400 and t = 0.1, an above group gives row
            // 160 and a below group gives 240. Each of the group's three values comes from its own
            // thickness.
            v[3 * g + k] =
                trunc_to_int(centres[g].below ? H * t + centres[g].row : centres[g].row - H * t);
        }
    }
    return v;
}

int eyeline_scan_columns(unsigned char** grey, int cols, int rows, int p, int q, const StripRows& r,
                         LineRecord& record) {
    return scan_columns(
        [&](int xa, int xb, const StripRows& rr, double& b, double& c) {
            return face_searcheyeline(grey, cols, rows, xa, xb, rr, b, c);
        },
        cols, rows, p, q, r, record);
}

int brow_scan_columns(unsigned char** grey, int cols, int rows, int p, int q, const StripRows& r,
                      LineRecord& record) {
    return scan_columns(
        [&](int xa, int xb, const StripRows& rr, double& b, double& c) {
            return face_searchbrow(grey, cols, rows, xa, xb, rr, b, c);
        },
        cols, rows, p, q, r, record);
}

int mouthline_scan_columns(unsigned char** grey, int cols, int rows, int p, int q,
                           const StripRows& r, const LipEdge& upperLip, const LipEdge& lowerLip,
                           LineRecord& record) {
    return scan_columns(
        [&](int xa, int xb, const StripRows& rr, double& b, double& c) {
            return face_searchmouthline(grey, cols, rows, xa, xb, rr, upperLip, lowerLip, b, c);
        },
        cols, rows, p, q, r, record);
}

void line_record_average(const LineRecord& record, int from, int to, int& top, int& bottom,
                         const FeatureWindows& v, int topGroup, int bottomGroup, double topShift,
                         double bottomShift) {
    double topSum = 0.0;
    double bottomSum = 0.0;
    int topCount = 0;
    int bottomCount = 0;
    // This guards against an n larger than the entries held.
    const int n = std::min<int>(record.n, static_cast<int>(record.b.size()));
    auto inside = [&](double row, int group) {
        return row >= first_row(v, group) && row <= last_row(v, group);
    };
    for (int i = 0; i < n; ++i) {
        const int x = record.x0 + i;
        // Entry i is taken at column x0 + i, the left column of its strip.
        if (x < from || x > to)
            continue;
        const double b = record.b[static_cast<std::size_t>(i)];
        const double c = record.c[static_cast<std::size_t>(i)];
        // 0 marks a boundary not found. A found edge is moved back by its shift before it is
        // checked against the group's limits.
        if (b != 0 && inside(b + topShift, topGroup)) {
            topSum += b + topShift;
            ++topCount;
        }
        if (c != 0 && inside(c + bottomShift, bottomGroup)) {
            bottomSum += c + bottomShift;
            ++bottomCount;
        }
    }
    // The mean is rounded to the nearest row. Without any accepted strip, the boundary takes the
    // group's default.
    top = topCount > 0 ? static_cast<int>(std::lround(topSum / topCount)) : v[3 * topGroup];
    bottom = bottomCount > 0 ? static_cast<int>(std::lround(bottomSum / bottomCount))
                             : v[3 * bottomGroup];
}

int feature_line_search(int set, _pixel** hsv, int cols, int rows, const FaceBox& box,
                        FaceLandmarks& lm) {
    double thick[kThicknessValues] = {};
    // Without the set's thickness values, there are no windows to search in.
    if (generation_tables().read_thickness(set, thick) == 0)
        return kMissing;
    const LineRules rules = read_line_rules(set);
    const FaceLandmarks::Eye& le = lm.eyes[0];
    const FaceLandmarks::Eye& re = lm.eyes[1];
    // The windows follow the landmarks' eye and mouth rows before any search writes to the
    // landmarks.
    const FeatureWindows v = feature_windows_from_thickness(
        thick, (le.in_y + le.out_y) / 2.0, (re.in_y + re.out_y) / 2.0,
        (lm.mouth.l_y + lm.mouth.r_y) / 2.0, box.height);
    // The grey copy lives until the stage returns and is released on every path.
    const GreyPicture grey(hsv, cols, rows);
    if (grey.rows() == nullptr)
        return kNoMemory;
    const LineContext c{grey.rows(),     cols, rows, v, rules, static_cast<double>(box.height),
                        eye_distance(lm)};
    // Features are searched in a fixed order, and the first failure ends the stage. Features
    // already searched keep their new rows.
    int result = search_eye(c, false, lm.eyes[0]);
    if (result == kOk)
        result = search_eye(c, true, lm.eyes[1]);
    if (result == kOk)
        result = search_brow(c, false, lm.eyes[0], lm.brows[0]);
    if (result == kOk)
        result = search_brow(c, true, lm.eyes[1], lm.brows[1]);
    if (result == kOk)
        result = search_mouth(c, lm.mouth);
    return result;
}

} // namespace zel::engine
