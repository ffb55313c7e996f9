#pragma once
// Saving over a person's file: the new content is written beside the file and renamed over
// it, so that the file holds either all of what it held or all of the new content, whatever
// happens during the save (a full disk, a crash, a kill). Where no new file can stand in for
// the old one, the file is written in place instead. Qt-free; the face files and the pictures
// the person saves both go through it. Work files are written plainly.

#include <functional>
#include <string>

namespace zel {

// Fills the file named by its argument, which exists and is empty, with the whole new
// content; false when not every byte was written.
using FileWriter = std::function<bool(const std::string& path)>;

// Replaces the file at target with what write puts into a fresh file beside it: a hidden
// sibling named ".<name>.part-<process>-<n>", which is flushed to the disk and renamed over the
// file only when write succeeded.
// - A target that is a symbolic link is written through it: the file at the end of the links is
//   replaced, and the links stay.
// - An existing file keeps its permission bits, its owner where the user may set it (a save by
//   root) and its group where the user may set it; when its group cannot be kept, the file
//   gives its new group no rights.
// - A file the user may not write, or a target that is no regular file (a folder, a device), is
//   refused and left as it is.
// - An existing file that a renamed one could not stand in for is written in place: one with
//   several hard links (every name keeps showing the same file), one in a folder that takes no
//   new file, one whose owner or group a new file cannot take (another user's file in a folder
//   open to all). Its old content is first copied into a sibling where the folder takes one,
//   and put back when the write fails.
// - Siblings of the same target left by a save that ended before its rename are removed, unless
//   a running save holds them.
// False on any failure; the target is then as it was, and nothing of this save is left beside it.
bool replace_file(const std::string& target, const FileWriter& write);

// For a person whose save to target failed: a sentence saying that the file could not be
// replaced as a whole, why, and whether its old content was put back; empty when replace_file
// replaces it whole.
std::string in_place_note(const std::string& target);

} // namespace zel
