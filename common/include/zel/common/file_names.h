#pragma once
// The extension of a file name, the one rule the libraries and the program share: the part after
// the last '.' of the file's own name. A '.' in a folder's name starts none (a picture saved as
// "/home/me/my.pictures/smile" would go to "/home/me/my.bmp"), nor does the first character of a
// name (a hidden file's ".zel" has no extension). Qt-free.

#include <cstddef>
#include <optional>
#include <string_view>

namespace zel {

// Position in path of the '.' that starts its extension; nullopt when it has none.
std::optional<std::size_t> extension_dot(std::string_view path);

// The extension of path without its '.'; empty when it has none.
std::string_view file_extension(std::string_view path);

// path without the '.' and extension; path itself when it has none.
std::string_view without_file_extension(std::string_view path);

// Whether a and b are the same letters without regard to (ASCII) case.
bool same_without_case(std::string_view a, std::string_view b);

} // namespace zel
