// generation_accuracy FOLDER REFERENCE [--sheet OUT.png] [--skin-sheet OUT.png] [--drawings DIR]
//                     [--sex N]
//
// Plays the user of caricature generation for every photo the reference file lists: the photo
// shrunk to fit 720 x 960, the reference chin as the chin mark, the head top found above it,
// skin picked on the cheeks and background in the top corners. Runs GetCartoon and prints one
// line per photo: whether a face was generated (or why not), the error of each landmark the
// search found, as a fraction of the reference inter-ocular distance, the rows measured for the
// lids, brows and lips, the seven part codes and the drawing's bar rows and skin ink. The last
// lines sum up:
//   overall: photos N generated M median E max F
//   lines: photos N eye_height_r R eye_height_median E lip_height_r R mouth_bottom_median E
//          brow_top_median E brows_upside_down K        (on one line)
//   codes: lips_thick A1 A2 A3 eye_shape B1 B2 B3
//   drawing: photos N bars K skin_ink_median M skin_ink_over_25 J
// See line_figures.h and drawing_figures.h for what they measure. --sheet writes photo, drawing
// and caricature of every portrait; --skin-sheet the lower face of photo and drawing and the
// photo with what the skin rule does not take for skin greyed, to check the rule by eye;
// --drawings writes each drawing to DIR as PHOTO.png, so that drawings of two builds compare.

#include "contact_sheet.h"
#include "drawing_figures.h"
#include "line_figures.h"
#include "portraits.h"
#include "statistics.h"

#include "face_state.h"

#include <Magick++.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kSheetPerRow = 3;
constexpr int kSheetCell = 140;
constexpr int kSkinSheetPerRow = 6;
constexpr int kSkinSheetCell = 120;
// Photo around the lower face shown on the skin sheet.
constexpr int kSkinSheetMargin = 8;

int usage() {
    std::fprintf(stderr, "usage: generation_accuracy FOLDER REFERENCE [--sheet OUT.png] "
                         "[--skin-sheet OUT.png] [--drawings DIR] [--sex N]\n");
    return 2;
}

std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

zelgen::Picture top_down(const zelgen::Photo& photo) {
    zelgen::Picture p;
    p.cols = photo.cols();
    p.rows = photo.rows();
    for (int y = 0; y < p.rows; ++y)
        for (int x = 0; x < p.cols; ++x)
            p.pixels.push_back(photo.at(x, y));
    return p;
}

zelgen::SheetEntry sheet_entry(const zelgen::Picture& photo, const zelgen::Generation& made) {
    zelgen::SheetEntry e;
    e.cols = photo.cols;
    e.rows = photo.rows;
    std::vector<_pixel> caricature(photo.pixels.size(), _pixel{255, 255, 255, 0});
    _pixel** clr = ppm_allocarray(e.cols, e.rows);
    int w = 0, h = 0;
    if (clr != nullptr && face_compose_clr(clr, &w, &h) == 1 && w == e.cols && h == e.rows) {
        for (int y = 0; y < e.rows; ++y)
            for (int x = 0; x < e.cols; ++x)
                caricature[static_cast<std::size_t>(y) * e.cols + x] = clr[e.rows - 1 - y][x];
    }
    ppm_freearray(clr, e.rows);
    e.pictures = {photo.pixels, zelgen::drawing_pixels(made.drawing), caricature};
    return e;
}

// The lower face with a margin: the photo, the drawing, and the photo with the pixels of the
// lower face that the rule does not take for skin greyed and darkened.
zelgen::SheetEntry skin_entry(const zelgen::Picture& photo, const zelgen::Generation& made,
                              const zelgen::ReferencePoints& ref) {
    const zelgen::Area area = zelgen::lower_face(ref, photo.cols, photo.rows);
    const std::vector<unsigned char> skin = zelgen::shown_skin(photo, ref, area);
    const int w = area.x1 - area.x0 + 1;
    const int x0 = std::max(area.x0 - kSkinSheetMargin, 0);
    const int x1 = std::min(area.x1 + kSkinSheetMargin, photo.cols - 1);
    const int y0 = std::max(area.y0 - kSkinSheetMargin, 0);
    const int y1 = std::min(area.y1 + kSkinSheetMargin, photo.rows - 1);
    zelgen::SheetEntry e;
    e.cols = std::max(x1 - x0 + 1, 1);
    e.rows = std::max(y1 - y0 + 1, 1);
    e.pictures.resize(3);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const _pixel p = photo.at(x, y);
            const unsigned char ink = made.drawing[static_cast<std::size_t>(y) * photo.cols + x];
            const bool inArea = x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1;
            const bool isSkin =
                inArea && skin[static_cast<std::size_t>(y - area.y0) * w + (x - area.x0)] != 0;
            _pixel marked = p;
            if (inArea && !isSkin) {
                const auto grey = static_cast<unsigned char>((p.r + p.g + p.b) / 6);
                marked = {grey, grey, static_cast<unsigned char>(grey + 60), 0};
            }
            e.pictures[0].push_back(p);
            e.pictures[1].push_back(ink != 0 ? _pixel{255, 255, 255, 0} : _pixel{0, 0, 0, 0});
            e.pictures[2].push_back(marked);
        }
    }
    return e;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    const std::string folder = argv[1];
    const std::string referencePath = argv[2];
    std::string sheetPath;
    std::string skinSheetPath;
    std::string drawingsDir;
    int sex = 1;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc)
            sheetPath = argv[++i];
        else if (arg == "--skin-sheet" && i + 1 < argc)
            skinSheetPath = argv[++i];
        else if (arg == "--drawings" && i + 1 < argc)
            drawingsDir = argv[++i];
        else if (arg == "--sex" && i + 1 < argc)
            sex = std::atoi(argv[++i]);
        else
            return usage();
    }
    try {
        Magick::InitializeMagick(argv[0]);
        const auto references = zelgen::read_references(referencePath);
        std::vector<double> errors;
        std::vector<zelgen::SheetEntry> sheet;
        std::vector<zelgen::SheetEntry> skinSheet;
        zelgen::LineFigures lines;
        zelgen::DrawingFigures drawing;
        int generated = 0;
        for (const zelgen::Reference& ref : references) {
            zelgen::Photo photo;
            if (!photo.load(folder + "/" + ref.file)) {
                std::printf("%s not generated: the photo cannot be read\n", ref.file.c_str());
                continue;
            }
            const zelgen::UserMarks marks = zelgen::play_user(photo, ref);
            const zelgen::Generation made = zelgen::generate(photo, marks, sex, ref.file);
            if (!made.made) {
                std::printf("%s not generated: %s\n", ref.file.c_str(),
                            made.message.empty() ? "GetCartoon failed"
                                                 : one_line(made.message).c_str());
                continue;
            }
            ++generated;
            const FaceLandmarks& lm = zel::engine::face_object().landmarks;
            const double iod = zelgen::inter_ocular(ref, photo.scale());
            std::string line = ref.file + " generated";
            double worst = 0.0;
            for (const zelgen::LandmarkKey& key : zelgen::landmark_keys()) {
                const zelgen::Point p = ref.point(key.key);
                const double e = std::hypot(key.get_x(lm) - p.x * photo.scale(),
                                            key.get_y(lm) - p.y * photo.scale()) /
                                 iod;
                errors.push_back(e);
                worst = std::max(worst, e);
                char item[64];
                std::snprintf(item, sizeof item, " %s %.3f", key.key, e);
                line += item;
            }
            char tail[32];
            std::snprintf(tail, sizeof tail, " worst %.3f", worst);
            zelgen::ReferencePoints points;
            for (const auto* keys :
                 {&zelgen::line_reference_keys(), &zelgen::drawing_reference_keys()})
                for (const char* key : *keys) {
                    const zelgen::Point p = ref.point(key);
                    points[key] = {p.x * photo.scale(), p.y * photo.scale()};
                }
            const zelgen::Picture picture = top_down(photo);
            const int barRows = zelgen::bar_rows(made.drawing, photo.cols(), photo.rows(), points);
            const double skinInk = zelgen::skin_ink(made.drawing, picture, points);
            const FaceMeasures& measures = zel::engine::face_object().measures;
            std::printf("%s%s %s drawing bar_rows %d skin_ink %.3f\n", line.c_str(), tail,
                        zelgen::photo_rows(lm, measures).c_str(), barRows, skinInk);
            lines.add(lm, measures, points, iod);
            drawing.add(barRows, skinInk);
            if (!drawingsDir.empty())
                zelgen::write_drawing(drawingsDir + "/" + ref.file + ".png", photo.cols(),
                                      photo.rows(), made.drawing);
            if (!sheetPath.empty())
                sheet.push_back(sheet_entry(picture, made));
            if (!skinSheetPath.empty())
                skinSheet.push_back(skin_entry(picture, made, points));
        }
        std::printf("overall: photos %zu generated %d median %.3f max %.3f\n", references.size(),
                    generated, zelgen::median(errors),
                    errors.empty() ? 0.0 : *std::max_element(errors.begin(), errors.end()));
        std::printf("%s\n%s\n%s\n", lines.lines().c_str(), lines.codes().c_str(),
                    drawing.line().c_str());
        if (!sheetPath.empty())
            zelgen::write_contact_sheet(sheetPath, sheet, kSheetPerRow, kSheetCell);
        if (!skinSheetPath.empty())
            zelgen::write_contact_sheet(skinSheetPath, skinSheet, kSkinSheetPerRow, kSkinSheetCell);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "generation_accuracy: %s\n", error.what());
        return 1;
    }
    return 0;
}
