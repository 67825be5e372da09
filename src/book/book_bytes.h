// Bytes out to a file of a book (StarDict's files, EPWING's HONMON and its scratch text) a buffer
// at a time, and the big-endian numbers the index files hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

class ByteFile {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 18;

  ByteFile(std::unique_ptr<OutputFile> file, std::filesystem::path name);
  // Dropped without Close (a run given up), what is still held is never written.
  // False on a failure, which `error` (kWrite, naming the file) tells.
  bool Write(std::string_view bytes, IoError& error);
  // As Write of what `fill` appends to the string it is given, which is the file's own buffer:
  // a book's text is made straight into it.
  template <typename Fill>
  bool Append(Fill&& fill, IoError& error) {
    const std::size_t before = buffer_.size();
    fill(buffer_);
    size_ += buffer_.size() - before;
    return buffer_.size() < kBufferSize || Flush(error);
  }
  // Puts `bytes` over the file's first ones (OutputFile::RewriteStart); then only Close.
  bool RewriteStart(std::string_view bytes, IoError& error);
  bool Close(IoError& error);
  std::uint64_t size() const { return size_; }

 private:
  bool Flush(IoError& error);
  // `bytes` straight to the file, past the buffer.
  bool WriteOut(std::string_view bytes, IoError& error);
  // Whether all `size` bytes were written; if not, `error` names the file and the cause.
  bool Whole(std::size_t written, std::size_t size, int error_number, IoError& error);

  std::unique_ptr<OutputFile> file_;
  std::filesystem::path name_;
  std::string buffer_;
  std::uint64_t size_ = 0;
};

// The file created for writing; nothing on a failure, which `error` tells.
std::unique_ptr<ByteFile> CreateByteFile(FileSystem& files, const std::filesystem::path& name,
                                         IoError& error);

// Appends the whole of an open file to `out`; false on a failure, which `error` (kRead) tells.
bool CopyFileInto(FileSystem& files, const std::filesystem::path& name, ByteFile& out,
                  IoError& error);

// `value`'s low `size` bytes, the most significant first: appended to `out`, or put over the
// bytes of `bytes` from `at`, as EPWING's and StarDict's big-endian numbers are written.
void AppendBigEndian(std::uint32_t value, int size, std::string& out);
// (Defined here: the word indexes put them by the hundred thousand.)
inline void PutBigEndian(std::uint32_t value, int size, std::string& bytes, std::size_t at) {
  for (int i = size - 1; i >= 0; --i) bytes[at++] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void AppendLittleEndian16(std::uint16_t value, std::string& out);
void AppendLittleEndian32(std::uint32_t value, std::string& out);

}  // namespace sorubex
