#include <share.h>

#include <cerrno>

#include "run/real_file_open.h"

namespace sorubex {

// By the wide name, so that Japanese names open whatever the system's code page. Others may go
// on reading what is read here; an output is not written by two programs at once.
std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose, IoError& error) {
  const bool reading = purpose == OpenFor::kReading;
  errno = 0;
  std::FILE* f = _wfsopen(file.c_str(), reading ? L"rb" : L"wb", reading ? _SH_DENYNO : _SH_DENYWR);
  if (f == nullptr) {
    CaptureLastError(error);
    if (error.error_number == 0) error.error_number = reading ? ENOENT : EACCES;
  }
  return f;
}

}  // namespace sorubex
