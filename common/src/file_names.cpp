/*
 * Finds the dot that starts a path's extension and derives the extension, the stem and a
 * case-blind comparison from it, all as views into the caller's text.
 */
#include "zel/common/file_names.h"

#include <cctype>

namespace zel {

std::optional<std::size_t> extension_dot(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot at or before the first character of the last name starts no extension: in "/a.b/c" the
    // last slash is at 4, so the name starts at 5 and the dot at 2 is refused; ".zel" has its dot
    // at 0, which equals the name's start.
    if (dot == std::string_view::npos || dot <= name)
        return std::nullopt;
    return dot;
}

std::string_view file_extension(std::string_view path) {
    const auto dot = extension_dot(path);
    // Both results view the argument's characters, so they live only as long as the string behind
    // path.
    return dot ? path.substr(*dot + 1) : std::string_view();
}

std::string_view without_file_extension(std::string_view path) {
    const auto dot = extension_dot(path);
    return dot ? path.substr(0, *dot) : path;
}

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each byte goes through unsigned char first, because tolower is undefined for negative
        // values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace zel
