// Opening a file on the disk by its name: the only part of the real file seam that differs
// between platforms, one file each (real_file_open_posix.cc; chosen in CMake).
#pragma once

#include <cstdio>
#include <filesystem>

namespace sorubex {

enum class OpenFor { kReading, kWriting };

// The file opened in binary mode (for writing: created anew, or emptied), or nullptr with errno
// set to the cause.
std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose);

}  // namespace sorubex
