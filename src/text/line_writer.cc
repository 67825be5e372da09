#include "text/line_writer.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "text/cp932.h"
#include "text/open_file.h"

namespace sorubex {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

std::unique_ptr<LineWriter> LineWriter::Create(const std::filesystem::path& file, IoError& error) {
  std::FILE* f = OpenFile(file, OpenFor::kWriting, error);
  if (f == nullptr) return nullptr;
  return std::unique_ptr<LineWriter>(new LineWriter(file, f));
}

LineWriter::LineWriter(std::filesystem::path file, std::FILE* f)
    : file_(std::move(file)), f_(f), buffer_(kFlushSize * 2) {}

LineWriter::~LineWriter() {
  if (f_) Flush();
}

void LineWriter::WriteLine(std::u16string_view line) { WriteLine({line}); }

void LineWriter::WriteLine(std::initializer_list<std::u16string_view> pieces) {
  if (error_) return;
  ++lines_;
  std::size_t room = 2;  // CR LF
  for (std::u16string_view piece : pieces) room += piece.size() * kCp932MaxBytesPerCharacter;
  char* dst = Room(room);
  if (dst == nullptr) return;
  for (std::u16string_view piece : pieces) {
    std::size_t bad = 0;
    if (!EncodeCp932(piece, dst, bad)) {
      error_ = IoError{IoError::Kind::kEncode, file_, lines_, 0, 0, piece[bad]};
      Flush();  // what came before the bad line stays, as it would after a cancel
      return;
    }
  }
  EndLine(dst);
}

void LineWriter::WriteEncodedLine(std::initializer_list<std::string_view> pieces) {
  if (error_) return;
  ++lines_;
  std::size_t room = 2;
  for (std::string_view piece : pieces) room += piece.size();
  char* dst = Room(room);
  if (dst == nullptr) return;
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;  // an empty view may have no data to copy from
    std::memcpy(dst, piece.data(), piece.size());
    dst += piece.size();
  }
  EndLine(dst);
}

char* LineWriter::Room(std::size_t bytes) {
  if (buffer_.size() - used_ < bytes) {
    Flush();
    if (error_) return nullptr;
    if (buffer_.size() < bytes) buffer_.resize(bytes);
  }
  return buffer_.data() + used_;
}

void LineWriter::EndLine(char* end) {
  *end++ = '\r';
  *end++ = '\n';
  used_ = static_cast<std::size_t>(end - buffer_.data());
  if (used_ >= kFlushSize) Flush();
}

void LineWriter::Flush() {
  if (used_ == 0 || !f_) return;
  errno = 0;
  const std::size_t n = std::fwrite(buffer_.data(), 1, used_, f_.get());
  if (n != used_ && !error_) {
    error_ = IoError{IoError::Kind::kWrite, file_, 0, 0, errno != 0 ? errno : EIO, 0};
  }
  used_ = 0;
}

bool LineWriter::Close() {
  if (!f_) return ok();
  Flush();
  errno = 0;
  const int flushed = std::fflush(f_.get());
  if (flushed != 0 && !error_) {
    error_ = IoError{IoError::Kind::kWrite, file_, 0, 0, errno != 0 ? errno : EIO, 0};
  }
  std::FILE* f = f_.release();
  errno = 0;
  if (std::fclose(f) != 0 && !error_) {
    error_ = IoError{IoError::Kind::kWrite, file_, 0, 0, errno != 0 ? errno : EIO, 0};
  }
  return ok();
}

}  // namespace sorubex
