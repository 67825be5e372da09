// The folders of the viewers' books on the disk: made beside their place and put there whole,
// so a failed or cancelled run leaves the previous book as it was. The file seam
// (run/file_system.h) makes no folders and renames none, so this one file of the book writers
// works on the disk itself.
#pragma once

#include <filesystem>

#include "text/io_error.h"

namespace sorubex {

// Makes the folder and those above it; false with `error` (kCreate) when it cannot.
bool MakeFolder(const std::filesystem::path& folder, IoError& error);

// The same, a folder of that name left by an earlier run emptied first.
bool MakeEmptyFolder(const std::filesystem::path& folder, IoError& error);

// Removes a folder or file and all it holds, if it is there; a failure leaves it.
void RemoveQuietly(const std::filesystem::path& path);

// `built` put in the place of `target`, replacing the folder there; false with `error` (kWrite,
// naming `target`) on a failure, the folder at `target` then as it was.
bool ReplaceFolder(const std::filesystem::path& built, const std::filesystem::path& target,
                   IoError& error);

}  // namespace sorubex
