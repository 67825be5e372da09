#include "run/file_byte_source.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

#include "run/real_file_open.h"

namespace sorubex {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

class FileByteSource final : public ByteSource {
 public:
  FileByteSource(FilePtr f, std::uint64_t size) : f_(std::move(f)), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override;

 private:
  static constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

  FilePtr f_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;  // kUnknown after a failure
};

std::size_t FileByteSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                                   int& error_number) {
  // A member is read front to back, so most reads go on where the last one stopped.
  if (offset != position_) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) {
      error_number = EFBIG;
      return 0;
    }
    errno = 0;
    if (std::fseek(f_.get(), static_cast<long>(offset), SEEK_SET) != 0) {
      error_number = errno != 0 ? errno : EIO;
      position_ = kUnknown;
      return 0;
    }
    position_ = offset;
  }
  errno = 0;
  const std::size_t got = std::fread(buffer, 1, size, f_.get());
  position_ += got;
  if (got < size && std::ferror(f_.get())) {
    error_number = errno != 0 ? errno : EIO;
    std::clearerr(f_.get());
    position_ = kUnknown;
  }
  return got;
}

}  // namespace

std::unique_ptr<ByteSource> OpenFileByteSource(const std::filesystem::path& file, IoError& error) {
  error.kind = IoError::Kind::kOpenRead;
  error.file = file;
  // Windows refuses to open a folder at all, with the cause of a locked file; say what it is.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error.error_number = EISDIR;
    return nullptr;
  }
  FilePtr f(OpenRealFile(file, OpenFor::kReading, error));
  if (f == nullptr) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error.error_number = ec.value();
    return nullptr;
  }
  return std::make_unique<FileByteSource>(std::move(f), size);
}

}  // namespace sorubex
