// Opening a file on the disk by its name: the only part of the real file seam that differs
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

}  // namespace sorubex
