#include "zel/common/data_folder.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <string>

namespace zel {
namespace {

std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string resolved(const std::string& path) {
    char out[PATH_MAX];
    return ::realpath(path.c_str(), out) == nullptr ? std::string() : std::string(out);
}

// The file of the shared library this copy of the lookup was linked into, empty when it is the
// program's own: every library carries its own copy, so a library finds the data of the
// installation it belongs to, whichever program loaded it.
std::string holding_library() {
    static const char anchor = 0;
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr || map->l_name == nullptr || *map->l_name == '\0')
        return {};
    return resolved(map->l_name);
}

// The share folder of the tree that holds this code: <prefix>/share/zel-editor for
// <prefix>/bin/program or <prefix>/lib/<arch>/library, and the build tree's data for the program
// and libraries built there, which lie as installed ones do. Whether it exists or not, no other
// folder is tried: an installed tree must not read the data of another installation, nor carry a
// path of the machine it was built on. Found once: a loaded library or a running program stays
// where it was found, and resolving its path walks every link, which the template lookups would
// otherwise repeat on each read of a table. (Without /proc the program's file is unknown and
// the folder is taken from the working folder.)
const std::string& beside_own_file() {
    static const std::string folder = [] {
        std::string file = holding_library();
        const char* toShare = ZEL_DATA_FROM_LIBDIR;
        if (file.empty()) {
            file = resolved("/proc/self/exe");
            toShare = ZEL_DATA_FROM_BINDIR;
        }
        const std::filesystem::path share = std::filesystem::path(file).parent_path() / toShare;
        return without_trailing_slash(share.lexically_normal().string());
    }();
    return folder;
}

} // namespace

std::string data_folder() {
    if (const char* dir = std::getenv("ZEL_DATA_DIR"); dir && *dir)
        return without_trailing_slash(dir);
    return beside_own_file();
}

std::string data_path(std::string_view relative) {
    std::string path = data_folder();
    path += '/';
    path += relative;
    return path;
}

} // namespace zel
