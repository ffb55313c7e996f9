/*
 * Teaches the landmark tables from reference samples and measures how well the engine's landmark
 * search does with them. calibrate_landmarks sets the search ranges first, because the template
 * derivation reads them, then derives the templates of every template point on a few threads and
 * appends them to tables.points in template-point order. landmark_errors and mouth_rows_report
 * each hold a TablesInUse made from the given tables for the whole call while they run the
 * engine's search, so they expect tables already filled. error_summary turns the output of
 * landmark_errors into one line.
 */
#include "calibrate_landmarks.h"

#include "statistics.h"
#include "tables_in_use.h"

#include "generation/stages.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <thread>

namespace zelgen {
namespace {

// The machine is shared: a few threads at most.
constexpr int kTrainingThreads = 3;

} // namespace

// tables.points is cleared rather than added to, so a second call replaces the templates of the
// first instead of doubling them.
void calibrate_landmarks(const std::vector<Sample>& samples, const LandmarkSettings& settings,
                         vyrgen::GenerationTables& tables) {
    tables.range = measure_search_ranges(samples, settings.margin);
    tables.points.clear();
    // The templates are independent: a few are taught at once.
    const auto& points = template_points();
    // One slot per template point, so the final order follows template_points() whatever order the
    // threads finish in.
    std::vector<std::vector<vyrgen::PointTemplate>> made(points.size());
    std::vector<std::thread> workers;
    std::atomic<std::size_t> next{0};
    for (int k = 0; k < kTrainingThreads; ++k)
        workers.emplace_back([&] {
            // The atomic next++ hands each index to exactly one thread, so each made[i] is written
            // by one thread only and needs no lock; a thread stops once its index reaches
            // points.size().
            for (std::size_t i = next++; i < points.size(); i = next++)
                made[i] = derive_templates(samples, points[i], settings.shape, tables.range);
        });
    for (std::thread& t : workers)
        t.join();
    // Flattened only after every join, moving the templates point by point into the table.
    for (auto& pair : made)
        for (vyrgen::PointTemplate& t : pair)
            tables.points.push_back(std::move(t));
}

// Returns one entry per sample, an empty one where the search fails, so indices match samples;
// each error is the distance to the reference point over the sample's iod, e.g. 3 pixels off with
// an iod of 60 gives 0.05.
std::vector<std::vector<double>> landmark_errors(std::vector<Sample>& samples,
                                                 const vyrgen::GenerationTables& tables) {
    const TablesInUse use(tables);
    std::vector<std::vector<double>> all;
    for (Sample& s : samples) {
        FaceLandmarks lm;
        lm.face_landmarks_init();
        std::vector<double> errors;
        // A return of 0 is taken as success; any other value leaves this sample's errors empty.
        if (zel::engine::landmark_search(1, s.box, s.hsv(), s.cols, s.rows, lm) == 0) {
            for (const LandmarkKey& key : landmark_keys()) {
                const Point p = s.ref.at(key.key);
                errors.push_back(std::hypot(key.get_x(lm) - p.x, key.get_y(lm) - p.y) / s.iod);
            }
        }
        all.push_back(std::move(errors));
    }
    return all;
}

// For each sample whose search succeeds, checks whether the rows of the window searched for
// kMouthLeft hold the reference rows of both mouth corners, once per band, and reports both
// counts.
std::string mouth_rows_report(std::vector<Sample>& samples,
                              const vyrgen::GenerationTables& tables) {
    const TablesInUse use(tables);
    int inside[2] = {0, 0};
    for (Sample& s : samples) {
        FaceLandmarks found;
        found.face_landmarks_init();
        if (zel::engine::landmark_search(1, s.box, s.hsv(), s.cols, s.rows, found) != 0)
            continue;
        // The band as the ranges give it (no nose above it), then below the nose centre found.
        for (int below = 0; below < 2; ++below) {
            FaceLandmarks lm = found;
            // A nose row far above any image row, so the band comes from the ranges alone.
            if (below == 0)
                lm.nose.center_y = INT_MIN / 2;
            const auto band = zel::engine::mouth_band(s.box, tables.range.data(), lm.nose.center_y);
            int line = 0;
            zel::engine::mouth_line_projection(s.hsv(), s.cols, s.rows, band.x0, band.x1, band.y0,
                                               band.y1, line);
            const zel::engine::SearchWindow w = zel::engine::landmark_window(
                zel::engine::kMouthLeft, s.box, tables.range.data(), lm, line);
            // Only rows are checked; the corners' columns do not count.
            bool both = true;
            for (const char* key : {"mouth_l", "mouth_r"})
                both = both && s.ref.at(key).y >= w.y0 && s.ref.at(key).y <= w.y1;
            inside[below] += both ? 1 : 0;
        }
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "rows searched for the mouth corners hold both: %d of %zu portraits with the "
                  "band of the ranges alone, %d with the band below the nose",
                  inside[0], samples.size(), inside[1]);
    return line;
}

// Errors of all samples are pooled; samples whose search failed add nothing, and with nothing at
// all the line reads "no errors".
std::string error_summary(const std::vector<std::vector<double>>& errors) {
    std::vector<double> flat;
    for (const auto& e : errors)
        flat.insert(flat.end(), e.begin(), e.end());
    if (flat.empty())
        return "no errors";
    std::sort(flat.begin(), flat.end());
    // Points farther off than a fifth of the inter-ocular distance.
    const auto over = std::count_if(flat.begin(), flat.end(), [](double e) { return e > 0.2; });
    char line[160];
    std::snprintf(line, sizeof line, "points %zu median %.3f p90 %.3f max %.3f over 0.2: %ld",
                  flat.size(), median(flat), quantile(flat, 0.9), flat.back(),
                  static_cast<long>(over));
    return line;
}

} // namespace zelgen
