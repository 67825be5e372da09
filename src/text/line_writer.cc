#include "text/line_writer.h"

#include <cerrno>
#include <cstring>

#include "text/cp932.h"

namespace sorubex {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
// Characters encoded at a time of a line longer than the buffer.
constexpr std::size_t kPartSize = kFlushSize / kCp932MaxBytesPerCharacter;
}  // namespace

LineWriter::LineWriter(std::filesystem::path file, std::unique_ptr<OutputFile> output)
    : file_(std::move(file)), output_(std::move(output)), buffer_(kFlushSize * 2) {}

LineWriter::~LineWriter() {
  if (output_) Flush();
}

void LineWriter::WriteLine(std::u16string_view line) { WriteLine({line}); }

void LineWriter::WriteLine(std::initializer_list<std::u16string_view> pieces) {
  if (error_) return;
  ++lines_;
  std::size_t room = 2;  // CR LF
  for (std::u16string_view piece : pieces) room += piece.size() * kCp932MaxBytesPerCharacter;
  if (room > buffer_.size()) return WriteLongLine(pieces);
  char* dst = Room(room);
  if (dst == nullptr) return;
  for (std::u16string_view piece : pieces) {
    std::size_t bad = 0;
    if (!EncodeCp932(piece, dst, bad)) {
      error_ = IoError{
          .kind = IoError::Kind::kEncode, .file = file_, .line = lines_, .character = piece[bad]};
      Flush();  // what came before the bad line stays, as it would after a cancel
      return;
    }
  }
  EndLine(dst);
}

void LineWriter::WriteEncodedLine(std::initializer_list<std::string_view> pieces) {
  if (error_) return;
  ++lines_;
  // Sizes are read as each piece is copied: a first pass that added them up read the caller's
  // fresh list in wide loads, which waited for its stores to reach memory.
  char* dst = CopyPieces(pieces);
  if (dst == nullptr) {
    Flush();
    if (error_) return;
    dst = CopyPieces(pieces);
    if (dst == nullptr) return WriteLongEncodedLine(pieces);
  }
  EndLine(dst);
}

char* LineWriter::CopyPieces(std::initializer_list<std::string_view> pieces) {
  char* dst = buffer_.data() + used_;
  const char* const limit = buffer_.data() + buffer_.size() - 2;  // room for CR LF
  for (std::string_view piece : pieces) {
    if (static_cast<std::size_t>(limit - dst) < piece.size()) return nullptr;
    if (piece.empty()) continue;  // an empty view may have no data to copy from
    std::memcpy(dst, piece.data(), piece.size());
    dst += piece.size();
  }
  return dst;
}

// The line is checked whole first, so that one that cannot be encoded leaves nothing of itself
// in the file, as a short one does.
void LineWriter::WriteLongLine(std::initializer_list<std::u16string_view> pieces) {
  for (std::u16string_view piece : pieces) {
    std::size_t bad = 0;
    if (!CanEncodeCp932(piece, bad)) {
      error_ = IoError{
          .kind = IoError::Kind::kEncode, .file = file_, .line = lines_, .character = piece[bad]};
      Flush();
      return;
    }
  }
  for (std::u16string_view piece : pieces) {
    for (std::size_t at = 0; at < piece.size(); at += kPartSize) {
      char* dst = Room(kPartSize * kCp932MaxBytesPerCharacter);
      if (dst == nullptr) return;
      std::size_t bad = 0;
      EncodeCp932(piece.substr(at, kPartSize), dst, bad);
      used_ = static_cast<std::size_t>(dst - buffer_.data());
    }
  }
  if (char* dst = Room(2)) EndLine(dst);
}

void LineWriter::WriteLongEncodedLine(std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    for (std::size_t at = 0; at < piece.size(); at += kFlushSize) {
      const std::string_view part = piece.substr(at, kFlushSize);
      char* dst = Room(part.size());
      if (dst == nullptr) return;
      std::memcpy(dst, part.data(), part.size());
      used_ += part.size();
    }
  }
  if (char* dst = Room(2)) EndLine(dst);
}

char* LineWriter::Room(std::size_t bytes) {
  if (buffer_.size() - used_ < bytes) {
    Flush();
    if (error_) return nullptr;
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
  if (used_ == 0 || !output_) return;
  WriteOut({buffer_.data(), used_});
  used_ = 0;
}

void LineWriter::WriteOut(std::string_view bytes) {
  int error_number = 0;
  if (output_->Write(bytes.data(), bytes.size(), error_number) != bytes.size()) {
    Fail(error_number);
  }
}

void LineWriter::Fail(int error_number) {
  if (!error_)
    error_ = IoError{.kind = IoError::Kind::kWrite,
                     .file = file_,
                     .error_number = error_number != 0 ? error_number : EIO};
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
