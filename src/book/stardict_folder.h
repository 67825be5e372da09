// The folders of a StarDict dictionary on the disk: made beside their place and put there
// whole, so a failed or cancelled run leaves the previous dictionary as it was. The one file
// of the book writers that reaches the disk past the file seam (run/file_system.h), which
// makes no folders and renames nothing.
#pragma once

#include <filesystem>

#include "text/io_error.h"

namespace sorubex {

// The folder and the folders above it made, one left by an earlier run emptied; false with
// `error` (kCreate) on a failure.
bool MakeEmptyFolder(const std::filesystem::path& folder, IoError& error);

// `built` put in the place of `target`, replacing the folder there; false with `error` (kWrite,
// naming `target`) on a failure, the folder at `target` then as it was.
bool ReplaceFolder(const std::filesystem::path& built, const std::filesystem::path& target,
                   IoError& error);

// Removes a folder or file and all it holds, if it is there; a failure leaves it.
void RemoveQuietly(const std::filesystem::path& path);

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The date of the local time now.
CalendarDate LocalDateToday();

}  // namespace sorubex
