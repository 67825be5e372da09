// An archive on disk as a byte source.
#pragma once

#include <filesystem>
#include <memory>

#include "archive/byte_source.h"
#include "text/io_error.h"

namespace sorubex {

// Opens the file for reading at offsets; nullptr with `error` (kOpenRead) telling why on failure.
// Offsets beyond what std::fseek takes (2 GiB where a long has 32 bits, as on Windows) fail with
// EFBIG: the archives read here are a few megabytes.
std::unique_ptr<ByteSource> OpenFileByteSource(const std::filesystem::path& file, IoError& error);

}  // namespace sorubex
