// Names handed to the libraries when loading and saving.

#include "save_names.h"

#include <zel/common/file_names.h>

#include <algorithm>
#include <cctype>

namespace zel::editor {

// True when the path's extension equals "zel" in any case, so "face.ZEL" counts.
bool names_face_file(const std::string& path) {
    return zel::same_without_case(zel::file_extension(path), "zel");
}

// Adds ".zel" only when it is not already there: "face" becomes "face.zel", while "Face.Zel" stays
// as chosen.
std::string face_file_name(const std::string& chosen) {
    return names_face_file(chosen) ? chosen : chosen + ".zel";
}

PictureName picture_file_name(const std::string& chosen, const std::string& format) {
    const std::string own(zel::file_extension(chosen));
    std::string wanted = format;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // A matching extension is kept as the user typed it, and "jpeg" counts for "jpg": ("pic.JPEG",
    // "JPG") gives {"pic.JPEG", "JPEG"}, while ("pic", "JPG") gives {"pic.jpg", "jpg"}.
    if (!own.empty() && (zel::same_without_case(own, wanted) ||
                         (wanted == "jpg" && zel::same_without_case(own, "jpeg")))) {
        return {chosen, own};
    }
    return {chosen + "." + wanted, wanted};
}

std::string save_format(int filterIndex) {
    static const char* const formats[] = {"ZEL", "BMP", "JPG", "PSD", "TGA"};
    // Filter indexes start at 1: 1 gives "ZEL", 5 gives "TGA", and anything outside 1..5 gives an
    // empty string.
    return filterIndex >= 1 && filterIndex <= 5 ? formats[filterIndex - 1] : "";
}

} // namespace zel::editor
