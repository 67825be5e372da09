// The folders of a book on the disk: made, removed, and the finished book put in place of the
// old one. The file seam (run/file_system.h) has no folders to make or rename yet, so this one
// file works on the disk itself.
#pragma once

#include <filesystem>

#include "text/io_error.h"

namespace sorubex {

// Makes the folder and those above it; false with `error` (kCreate) when it cannot.
bool MakeFolder(const std::filesystem::path& folder, IoError& error);

// Removes the folder and all in it, quietly: what is left of an unfinished book.
void RemoveFolder(const std::filesystem::path& folder);

// Puts `written` in the place of `target`, which is removed first if it is there; false with
// `error` when it cannot, the old book then left as it was where it could be.
bool PutFolderInPlace(const std::filesystem::path& written, const std::filesystem::path& target,
                      IoError& error);

}  // namespace sorubex
