// Opening, flushing and replacing a file on the disk: the parts of the real file seam that differ
// between platforms, one file each (real_file_open_posix.cc, real_file_open_win32.cc; chosen in
// CMake).
#pragma once

#include <cstdio>
#include <filesystem>

#include "text/io_error.h"

namespace sorubex {

enum class OpenFor { kReading, kWriting };

// The file opened in binary mode (for writing: created anew, or emptied), or nullptr with the
// cause in `error` (its error number, and on Windows the system's own error code).
std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose, IoError& error);

// What the file's stream has written, flushed through to the disk (fsync, FlushFileBuffers): 0,
// or the error number of the failure.
int SyncRealFile(std::FILE* file);

// `from` put in place of `to` by one rename that replaces it, `to`'s permissions (mode bits; on
// Windows its attributes) given to `from` first, and the change through to the disk. False with
// the cause in `error` (its error number, and on Windows the system's own error code).
bool ReplaceRealFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     IoError& error);

}  // namespace sorubex
