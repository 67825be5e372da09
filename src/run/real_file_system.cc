/*
 * Carries out a run's file operations on the disk, with C stdio streams for reading and writing in
 * sequence and std::filesystem for questions about paths. Opening a stream goes through one helper
 * that refuses folders and prepares the error; the stream then belongs to an input or output
 * object that closes it. Failures come back as error numbers or plain results rather than
 * exceptions.
 */
#include "run/real_file_system.h"

#include <cerrno>
#include <system_error>

#include "run/file_byte_source.h"
#include "run/real_file_open.h"

namespace sorubex {
namespace {

// The result of fclose is dropped here, so an output whose failure matters has to go through
// Close, which takes the stream out of the pointer first.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// The errno value of a std::filesystem failure; the library maps the platform's own codes.
int ErrorNumber(const std::error_code& ec) {
  const std::error_condition condition = ec.default_error_condition();
  // A code with no generic counterpart keeps its own category, where its value is not an errno;
  // EIO stands in for it.
  return condition.category() == std::generic_category() ? condition.value() : EIO;
}

class RealInputFile final : public InputFile {
 public:
  explicit RealInputFile(std::FILE* f) : f_(f) {}
  std::size_t Read(char* buffer, std::size_t size, int& error_number) override {
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, size, f_.get());
    // A short count alone is just the end of the file: with 100 bytes left and a size of 4096, 100
    // is returned and error_number stays untouched.
    if (n < size && std::ferror(f_.get())) error_number = errno != 0 ? errno : EIO;
    return n;
  }

 private:
  FilePointer f_;
};

class RealOutputFile final : public OutputFile {
 public:
  explicit RealOutputFile(std::FILE* f) : f_(f) {}
  std::size_t Write(const char* data, std::size_t size, int& error_number) override {
    errno = 0;
    const std::size_t n = std::fwrite(data, 1, size, f_.get());
    if (n < size) error_number = errno != 0 ? errno : EIO;
    return n;
  }
  std::size_t RewriteStart(const char* data, std::size_t size, int& error_number) override {
    errno = 0;
    // Bytes still buffered belong at the old position, so they go out before the seek. Nothing is
    // truncated, and the position stays behind the rewritten bytes, where a further Write would
    // land.
    if (std::fflush(f_.get()) != 0 || std::fseek(f_.get(), 0, SEEK_SET) != 0) {
      error_number = errno != 0 ? errno : EIO;
      return 0;
    }
    return Write(data, size, error_number);
  }
  // What the stream still buffers can fail only now (a full disk, a lost connection); what it
  // wrote goes through to the disk before the file is put in place of an old one.
  int Close() override {
    // The sync needs the stream open, so it comes before fclose; the first failure is the one
    // returned.
    int failure = SyncRealFile(f_.get());
    errno = 0;
    // release() keeps the deleter from closing the stream a second time. The pointer is null
    // afterwards, so no call may follow Close.
    if (std::fclose(f_.release()) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    return failure;
  }

 private:
  FilePointer f_;
};

// The open file, or nullptr with the cause in `error`. A folder is refused: opening one may
// succeed, and then every read fails.
std::FILE* Open(const std::filesystem::path& file, OpenFor purpose, IoError& error) {
  const bool reading = purpose == OpenFor::kReading;
  error =
      IoError{.kind = reading ? IoError::Kind::kOpenRead : IoError::Kind::kCreate, .file = file};
  std::error_code ec;
  // A missing file or a failed check gives false here, and the open below then finds the cause.
  if (std::filesystem::is_directory(file, ec)) {
    error.error_number = EISDIR;
    return nullptr;
  }
  return OpenRealFile(file, purpose, error);
}

}  // namespace

std::unique_ptr<InputFile> RealFileSystem::OpenForReading(const std::filesystem::path& file,
                                                          IoError& error) {
  std::FILE* f = Open(file, OpenFor::kReading, error);
  if (f == nullptr) return nullptr;
  return std::make_unique<RealInputFile>(f);
}

std::unique_ptr<ByteSource> RealFileSystem::OpenForRandomAccess(const std::filesystem::path& file,
                                                                IoError& error) {
  return OpenFileByteSource(file, error);
}

std::unique_ptr<OutputFile> RealFileSystem::CreateForWriting(const std::filesystem::path& file,
                                                             IoError& error) {
  std::FILE* f = Open(file, OpenFor::kWriting, error);
  if (f == nullptr) return nullptr;
  return std::make_unique<RealOutputFile>(f);
}

std::optional<std::int64_t> RealFileSystem::Size(const std::filesystem::path& file,
                                                 IoError& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // On failure the size is the largest uintmax_t, which the cast would turn into -1, so ec is
  // tested first.
  if (ec) {
    error =
        IoError{.kind = IoError::Kind::kOpenRead, .file = file, .error_number = ErrorNumber(ec)};
    return std::nullopt;
  }
  return static_cast<std::int64_t>(size);
}

bool RealFileSystem::IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

bool RealFileSystem::Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

bool RealFileSystem::IsFolder(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_directory(file, ec);
}

bool RealFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                            IoError& error) {
  // Filled in before the attempt, so it is set after a success too: only the return value tells
  // the outcome.
  error = IoError{IoError::Kind::kReplace, to, 0, 0, 0, 0};
  return ReplaceRealFile(from, to, error);
}

bool RealFileSystem::Remove(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // Judged by absence, so a file that was not there to begin with counts as removed.
  return !std::filesystem::exists(file, ec);
}

}  // namespace sorubex
