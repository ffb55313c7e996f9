#include "zel/common/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

// How many links a target may lie behind, as the kernel allows when it follows them itself.
constexpr int kMaxLinks = 40;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save to path writes: path itself, or the file at the end of its links (which need
// not exist yet). Empty when the links go round or cannot be read.
std::string through_links(std::string path) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(st.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
        if (length <= 0)
            return {};
        const std::string to(link, static_cast<std::size_t>(length));
        path = to.front() == '/' ? to : folder_of(path) + '/' + to;
    }
    return {};
}

// The start of every sibling name of a target named name: "." and the name, cut so that a
// whole sibling name stays within the file system's limit.
std::string sibling_prefix(const std::string& name) {
    constexpr std::size_t kRoomForNumbers = 40;
    std::string prefix(1, '.');
    prefix.append(name, 0, NAME_MAX - kRoomForNumbers);
    prefix.append(".part-");
    return prefix;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the file open as fd is still the one named path.
bool still_named(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && same_file(held, named);
}

// Removes the siblings of a target that no running save holds: a save holds its sibling locked
// until its rename, and the kernel lets the lock go however the save ends.
void remove_stale_siblings(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// A new sibling of the target, created empty and locked by this process. The mode it was made
// with (what a plain write of a new file would give) is kept in `fresh_mode`; it is closed to
// everyone else until the save gives it its final mode.
struct Sibling {
    std::string path;
    int fd = -1;
    mode_t fresh_mode = 0;
};

Sibling create_sibling(const std::string& folder, const std::string& prefix) {
    const std::string start = folder + '/' + prefix + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        Sibling s;
        s.path = start + std::to_string(attempt);
        s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (s.fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        struct stat st {};
        // Another save's clean-up may take a new sibling away before it is locked.
        if (::fstat(s.fd, &st) == 0 && ::fchmod(s.fd, 0600) == 0 &&
            ::flock(s.fd, LOCK_EX | LOCK_NB) == 0 && still_named(s.fd, s.path)) {
            s.fresh_mode = st.st_mode & 0777;
            return s;
        }
        ::close(s.fd);
    }
    return {};
}

void drop_sibling(Sibling& s) {
    if (s.fd < 0)
        return;
    if (still_named(s.fd, s.path))
        ::unlink(s.path.c_str());
    ::close(s.fd);
    s.fd = -1;
}

bool in_group(gid_t gid) {
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Why a new file renamed over the existing one could not stand in for it; empty when it can.
std::string why_in_place(const std::string& file, const struct stat& old) {
    if (old.st_nlink > 1)
        return "it has several names (hard links) that must go on showing one file";
    const bool root = ::geteuid() == 0;
    if (!root && old.st_uid != ::geteuid())
        return "it belongs to another user";
    if (!root && !in_group(old.st_gid))
        return "it belongs to a group the user is not in";
    if (::faccessat(AT_FDCWD, folder_of(file).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "its folder takes no new files";
    return {};
}

bool flush_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

void flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies everything the file named from holds into the open file to, from its start.
bool copy_contents(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    bool copied = ::ftruncate(to, 0) == 0 && ::lseek(to, 0, SEEK_SET) == 0;
    char chunk[1 << 16];
    for (ssize_t got; copied && (got = ::read(in, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        copied = got > 0 && ::write(to, chunk, static_cast<std::size_t>(got)) == got;
    }
    ::close(in);
    return copied && ::fsync(to) == 0;
}

// Writes the new content into the file itself, for a file no new file can stand in for. The old
// content is first copied into a sibling where the folder takes one, and put back from it when
// the write fails; without that copy a failed write leaves the file as far as it got.
bool write_in_place(const std::string& file, const std::string& folder, const std::string& prefix,
                    const FileWriter& write) {
    Sibling copy = create_sibling(folder, prefix);
    if (copy.fd >= 0 && !copy_contents(file, copy.fd))
        drop_sibling(copy);
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    bool saved = fd >= 0 && ::close(fd) == 0 && write(file) && flush_file(file);
    if (!saved && copy.fd >= 0) {
        const int back = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool restored = back >= 0 && copy_contents(copy.path, back);
        if (back >= 0)
            ::close(back);
        // A copy that could not be put back is the old content's only home: it stays until a
        // later save of the file clears it.
        if (!restored) {
            ::close(copy.fd);
            copy.fd = -1;
        }
    }
    drop_sibling(copy);
    return saved;
}

} // namespace

std::string in_place_note(const std::string& target) {
    const std::string file = through_links(target);
    struct stat old {};
    if (file.empty() || ::stat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return {};
    const std::string why = why_in_place(file, old);
    if (why.empty())
        return {};
    const bool copied =
        ::faccessat(AT_FDCWD, folder_of(file).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    return "The file could not be replaced as a whole, as " + why + ", so it was written in place" +
           (copied ? "; what it held before was put back." : ", and may now be incomplete.");
}

bool replace_file(const std::string& target, const FileWriter& write) {
    if (target.empty() || !write)
        return false;
    const std::string file = through_links(target);
    if (file.empty())
        return false;
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A rename needs only the folder's permission: the file's own is asked for here.
    if (exists &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0))
        return false;

    const std::string folder = folder_of(file);
    const std::string prefix = sibling_prefix(name_of(file));
    remove_stale_siblings(folder, prefix);
    if (exists && !why_in_place(file, old).empty())
        return write_in_place(file, folder, prefix, write);
    Sibling sibling = create_sibling(folder, prefix);
    if (sibling.fd < 0) {
        // Refused for a reason the checks above do not see (an access list, a read-only
        // attribute of the folder): the file itself may still take the save.
        const bool denied = errno == EACCES || errno == EPERM;
        return exists && denied && write_in_place(file, folder, prefix, write);
    }
    // Given the file's owner and group before it is written, so that a file whose owner or
    // group a new file cannot take is written in place before any work is spent on a sibling.
    if (exists && ::fchown(sibling.fd, old.st_uid, old.st_gid) != 0) {
        drop_sibling(sibling);
        return write_in_place(file, folder, prefix, write);
    }
    bool saved =
        write(sibling.path) && still_named(sibling.fd, sibling.path) && ::fsync(sibling.fd) == 0;
    if (saved) {
        ::fchmod(sibling.fd, exists ? old.st_mode & 0777 : sibling.fresh_mode);
        saved = std::rename(sibling.path.c_str(), file.c_str()) == 0;
    }
    if (saved) {
        flush_folder(folder);
        ::close(sibling.fd);
        return true;
    }
    drop_sibling(sibling);
    return false;
}

} // namespace zel
