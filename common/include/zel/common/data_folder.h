#pragma once
// The folder the system reads its bundled data from (part templates, picture libraries,
// starter faces). Qt-free.

#include <string>
#include <string_view>

namespace zel {

// $ZEL_DATA_DIR when set; else the share folder of the tree that holds the calling code,
// wherever that tree was put: <prefix>/share/zel-editor for the program <prefix>/bin/program,
// and for a library in <prefix>/<libdir> whichever program loaded it (the build tree is laid
// out the same way). No other folder is tried. Never ends with '/'.
std::string data_folder();

// data_folder() + '/' + relative.
std::string data_path(std::string_view relative);

} // namespace zel
