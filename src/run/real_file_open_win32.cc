#include <io.h>
#include <share.h>
#include <windows.h>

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

int SyncRealFile(std::FILE* file) {
  errno = 0;
  if (std::fflush(file) != 0) return errno != 0 ? errno : EIO;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) return EIO;
  return 0;
}

bool ReplaceRealFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     IoError& error) {
  // The old file's attributes (read-only aside, which would stop the replacement) go with it.
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(from.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  CaptureLastError(error);
  if (error.error_number == 0) error.error_number = EACCES;
  return false;
}

}  // namespace sorubex
