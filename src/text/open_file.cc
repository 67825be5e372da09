/*
 * Opens files in binary mode through C stdio and reads their sizes, turning failures into an errno
 * value or a size of 0.
 */
#include "text/open_file.h"

#include <cerrno>
#include <system_error>

namespace sorubex {

std::FILE* OpenFile(const std::filesystem::path& file, OpenFor purpose, IoError& error) {
  const bool reading = purpose == OpenFor::kReading;
  error = IoError{reading ? IoError::Kind::kOpenRead : IoError::Kind::kCreate, file, 0, 0, 0, 0};
  std::error_code ec;
  // On POSIX systems fopen can open a directory for reading, failing only at the first read.
  if (std::filesystem::is_directory(file, ec)) {
    error.error_number = EISDIR;
    return nullptr;
  }
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(file.c_str(), reading ? L"rb" : L"wb");
#else
  std::FILE* f = std::fopen(file.c_str(), reading ? "rb" : "wb");
#endif
  // errno may still be 0 here, so a fallback keeps the error number nonzero.
  if (f == nullptr) error.error_number = errno != 0 ? errno : (reading ? ENOENT : EACCES);
  return f;
}

std::int64_t FileSize(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A missing file gives 0, just like an empty one.
  return ec ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace sorubex
