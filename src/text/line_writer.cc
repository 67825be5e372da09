#include "text/line_writer.h"

#include <cerrno>
#include <cstring>

#include "text/cp932.h"

namespace sorubex {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

LineWriter::LineWriter(std::filesystem::path file, std::unique_ptr<OutputFile> output)
    : file_(std::move(file)), output_(std::move(output)),
      buffer_(std::make_unique_for_overwrite<char[]>(kFlushSize * 2)),
      capacity_(kFlushSize * 2) {}

LineWriter::~LineWriter() {
  if (output_) Flush();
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
  if (capacity_ - used_ < bytes) {
    Flush();
    if (error_) return nullptr;
    if (capacity_ < bytes) {
      buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
      capacity_ = bytes;
    }
  }
  return buffer_.get() + used_;
}

void LineWriter::EndLine(char* end) {
  *end++ = '\r';
  *end++ = '\n';
  used_ = static_cast<std::size_t>(end - buffer_.get());
  if (used_ >= kFlushSize) Flush();
}

void LineWriter::Flush() {
  if (used_ == 0 || !output_) return;
  int error_number = 0;
  const std::size_t n = output_->Write(buffer_.get(), used_, error_number);
  if (n != used_) Fail(error_number);
  used_ = 0;
}

void LineWriter::Fail(int error_number) {
  if (!error_)
    error_ = IoError{IoError::Kind::kWrite, file_, 0, 0, error_number != 0 ? error_number : EIO, 0};
}

bool LineWriter::Close() {
  if (!output_) return ok();
  Flush();
  const int closed = output_->Close();
  output_.reset();
  if (closed != 0) Fail(closed);
  return ok();
}

}  // namespace sorubex
