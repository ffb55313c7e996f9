// Extension handling on std::string so that no path length can overrun a buffer; only
// take_off_ext works on the caller's own C string, as its callers expect.

#include "extension.h"

#include "zel/imaging.h"

#include <zel/common/file_names.h>

#include <array>
#include <cstring>

namespace zel::imaging {
namespace {

// listed and magick_names are parallel: the index from format_index selects the name, so JPG and
// JPEG both give "JPEG".
constexpr std::array<std::string_view, 5> listed = {"BMP", "JPG", "JPEG", "PSD", "TGA"};
constexpr std::array<const char*, 5> magick_names = {bmp_magick_name, "JPEG", "JPEG", "PSD", "TGA"};

} // namespace

std::optional<std::string> extension_of(std::string_view path) {
    if (!zel::extension_dot(path) || zel::file_extension(path).size() > max_extension)
        return std::nullopt;
    return std::string(zel::file_extension(path));
}

int format_index(std::string_view ext) {
    // The first case-insensitive match wins, so each index maps to one entry of listed.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (zel::same_without_case(ext, listed[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The -1 that format_index returns for an unlisted extension gives nullptr here.
const char* format_magick_name(int index) {
    return index >= 0 && index < static_cast<int>(magick_names.size()) ? magick_names[index]
                                                                       : nullptr;
}

std::string without_extension(std::string_view path) {
    // An extension longer than max_extension is kept as part of the name, because extension_of
    // refuses it.
    if (!extension_of(path))
        return std::string(path);
    return std::string(zel::without_file_extension(path));
}

} // namespace zel::imaging

int take_off_ext(char* path, char* ext) {
    if (path == nullptr || ext == nullptr)
        return -1;
    const auto dot = zel::extension_dot(path);
    if (!dot)
        return -1;
    // This is the length of the text after the dot.
    const std::size_t length = std::strlen(path + *dot + 1);
    if (length > zel::imaging::max_extension)
        return -1;
    // The terminating nul is copied too, so ext needs room for max_extension + 1 bytes.
    std::memcpy(ext, path + *dot + 1, length + 1);
    // The path is cut at the dot only after the extension has been copied out.
    path[*dot] = '\0';
    return -1;
}
