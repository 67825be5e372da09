// Opening a file for the line reader and writer: a folder is refused, and a failure leaves its
// cause in `error`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "text/io_error.h"

namespace sorubex {

enum class OpenFor { kReading, kWriting };

// The open file, or nullptr with error.error_number set; error.kind and error.file are filled in
// either way (kOpenRead or kCreate).
std::FILE* OpenFile(const std::filesystem::path& file, OpenFor purpose, IoError& error);

// The file's size in bytes, the maximum of a run's progress; 0 when it cannot be told.
std::int64_t FileSize(const std::filesystem::path& file);

}  // namespace sorubex
