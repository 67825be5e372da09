/*
 * Gathers small writes in memory so that the output file gets fewer, larger ones, and reports an
 * incomplete write as an error naming the file. What is held goes out through Flush before
 * anything that bypasses the buffer, so bytes arrive in the order they were given. The free
 * functions create such a file, copy another file into one, and lay out numbers byte by byte.
 */
#include "book/book_bytes.h"

#include <vector>

namespace sorubex {

ByteFile::ByteFile(std::unique_ptr<OutputFile> file, std::filesystem::path name)
    : file_(std::move(file)), name_(std::move(name)) {
  buffer_.reserve(kBufferSize);
}

bool ByteFile::Whole(std::size_t written, std::size_t size, int error_number, IoError& error) {
  if (written == size) return true;
  error = IoError{.kind = IoError::Kind::kWrite, .file = name_, .error_number = error_number};
  return false;
}

bool ByteFile::WriteOut(std::string_view bytes, IoError& error) {
  int error_number = 0;
  const std::size_t written = file_->Write(bytes.data(), bytes.size(), error_number);
  return Whole(written, bytes.size(), error_number, error);
}

bool ByteFile::Flush(IoError& error) {
  const bool whole = WriteOut(buffer_, error);
  buffer_.clear();
  return whole;
}

bool ByteFile::Write(std::string_view bytes, IoError& error) {
  size_ += bytes.size();
  // With 200000 bytes held and 100000 more coming, the limit of 262144 would be passed: the old
  // ones go out first and the new are held. The buffer is thus empty whenever a block of its full
  // size or more goes straight to the file.
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush(error)) return false;
  if (bytes.size() >= kBufferSize) return WriteOut(bytes, error);
  buffer_.append(bytes);
  return true;
}

bool ByteFile::RewriteStart(std::string_view bytes, IoError& error) {
  if (!buffer_.empty() && !Flush(error)) return false;
  int error_number = 0;
  const std::size_t written = file_->RewriteStart(bytes.data(), bytes.size(), error_number);
  return Whole(written, bytes.size(), error_number, error);
}

bool ByteFile::Close(IoError& error) {
  if (!buffer_.empty() && !Flush(error)) return false;
  const int error_number = file_->Close();
  if (error_number != 0) {
    error = IoError{.kind = IoError::Kind::kWrite, .file = name_, .error_number = error_number};
    return false;
  }
  return true;
}

std::unique_ptr<ByteFile> CreateByteFile(FileSystem& files, const std::filesystem::path& name,
                                         IoError& error) {
  std::unique_ptr<OutputFile> file = files.CreateForWriting(name, error);
  if (file == nullptr) return nullptr;
  return std::make_unique<ByteFile>(std::move(file), name);
}

bool CopyFileInto(FileSystem& files, const std::filesystem::path& name, ByteFile& out,
                  IoError& error) {
  std::unique_ptr<InputFile> in = files.OpenForReading(name, error);
  if (in == nullptr) return false;
  std::vector<char> buffer(ByteFile::kBufferSize);
  for (;;) {
    int error_number = 0;
    const std::size_t read = in->Read(buffer.data(), buffer.size(), error_number);
    if (error_number != 0) {
      error = IoError{.kind = IoError::Kind::kRead, .file = name, .error_number = error_number};
      return false;
    }
    if (read > 0 && !out.Write({buffer.data(), read}, error)) return false;
    // A short read is taken as the end. A file of exactly one buffer's length takes a second read,
    // which gives 0.
    if (read < buffer.size()) return true;
  }
}

// 0x12345 with a `size` of 3 gives the bytes 01 23 45. `size` must not exceed 4, or the shift
// would be too wide for the value.
void AppendBigEndian(std::uint32_t value, int size, std::string& out) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void AppendLittleEndian16(std::uint16_t value, std::string& out) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void AppendLittleEndian32(std::uint32_t value, std::string& out) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace sorubex
