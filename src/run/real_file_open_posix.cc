#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "run/real_file_open.h"

namespace sorubex {
namespace {

int LastErrno(int otherwise) { return errno != 0 ? errno : otherwise; }

}  // namespace

std::FILE* OpenRealFile(const std::filesystem::path& file, OpenFor purpose, IoError& error) {
  const bool reading = purpose == OpenFor::kReading;
  errno = 0;
  std::FILE* f = std::fopen(file.c_str(), reading ? "rb" : "wb");
  if (f == nullptr) error.error_number = LastErrno(reading ? ENOENT : EACCES);
  return f;
}

int SyncRealFile(std::FILE* file) {
  errno = 0;
  if (std::fflush(file) != 0) return LastErrno(EIO);
  // A file system without fsync (a pipe, some network shares) has nothing more to flush.
  if (::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != ENOTSUP) return LastErrno(EIO);
  return 0;
}

bool ReplaceRealFile(const std::filesystem::path& from, const std::filesystem::path& to,
                     IoError& error) {
  struct stat old_file {};
  if (::stat(to.c_str(), &old_file) == 0) ::chmod(from.c_str(), old_file.st_mode & 07777);
  errno = 0;
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error.error_number = LastErrno(EIO);
    return false;
  }
  // The folder's new entry through to the disk as well.
  std::filesystem::path folder = to.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace sorubex
