/*
 * Opens the file with fopen, clearing errno first so that an older failure's number is not
 * reported as the cause.
 */
#include <cerrno>

#include "run/real_file_open.h"

namespace sorubex {

std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose, IoError& error) {
  const bool reading = purpose == OpenFor::kReading;
  errno = 0;
  std::FILE* f = std::fopen(file.c_str(), reading ? "rb" : "wb");
  if (f == nullptr) error.error_number = errno != 0 ? errno : (reading ? ENOENT : EACCES);
  return f;
}

}  // namespace sorubex
