#include "text/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/cp932.h"
#include "text/utf.h"
#include "text/zero_bytes.h"

namespace sorubex {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Index of the first byte beyond ASCII, or npos.
std::size_t FirstByteBeyondAscii(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
  }
  return std::string::npos;
}

// The first CR or LF in [begin, stop), or stop. A search for CR alone would run to the end of
// the buffer on every line of a file whose lines end in LF only. Eight bytes at a time.
const char* FindLineEnd(const char* begin, const char* stop) {
  const char* p = begin;
  for (; stop - p >= 8; p += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, p, 8);
    if ((ZeroBytes(eight ^ ('\r' * kEachByte)) | ZeroBytes(eight ^ ('\n' * kEachByte))) != 0) break;
  }
  while (p < stop && *p != '\r' && *p != '\n') ++p;
  return p;
}

// Decodes the bytes of line `line_number` of `file`, which begins at `line_start`: false on bytes
// that are not CP932, `error` then saying where and what they are.
bool DecodeLineBytes(std::string_view bytes, const std::filesystem::path& file,
                     std::int64_t line_number, std::int64_t line_start, std::u16string& line,
                     IoError& error) {
  std::size_t bad = 0;
  if (DecodeCp932(bytes, line, bad)) return true;
  const bool nul = bytes[bad] == '\0';
  // A line that is not Shift_JIS but is UTF-8 tells the user what the file really is.
  const IoError::Kind kind = nul                    ? IoError::Kind::kBinary
                             : LooksLikeUtf8(bytes) ? IoError::Kind::kUtf8
                                                    : IoError::Kind::kDecode;
  error = IoError{.kind = kind,
                  .file = file,
                  .line = line_number,
                  .byte_offset = line_start + static_cast<std::int64_t>(bad)};
  return false;
}

}  // namespace

LineReader::LineReader(std::filesystem::path file, std::unique_ptr<InputFile> input,
                       std::size_t buffer_size)
    : file_(std::move(file)),
      input_(std::move(input)),
      buffer_(std::max<std::size_t>(buffer_size, 1)) {
  error_.file = file_;
}

bool LineReader::Fill() {
  if (eof_ || read_errno_ != 0) return false;
  pos_ = 0;
  int error_number = 0;
  end_ = input_->Read(buffer_.data(), buffer_.size(), error_number);
  if (end_ < buffer_.size()) {
    if (error_number != 0) {
      read_errno_ = error_number;
    } else {
      eof_ = true;
    }
  }
  return end_ > 0;
}

bool LineReader::AtEnd() {
  if (pos_ < end_) return false;
  if (Fill()) return false;
  return read_errno_ == 0;  // a read error is reported by the next ReadLine, not hidden as an end
}

bool LineReader::ReadLine(std::u16string& line) {
  // Most lines lie whole in the buffer, their end with them: they are decoded where they lie.
  // The first lines, until the encoding is known, take the long way and its checks.
  if (encoding_checked_ && pos_ < end_) {
    const char* begin = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    const char* p = FindLineEnd(begin, stop);
    if (p != stop && (*p == '\n' || p + 1 != stop)) {
      const auto length = static_cast<std::size_t>(p - begin);
      const std::size_t ending = *p == '\r' && p[1] == '\n' ? 2 : 1;
      line_start_ = consumed_;
      pos_ += length + ending;
      consumed_ += static_cast<std::int64_t>(length + ending);
      ++line_number_;
      line.clear();
      return DecodeLineBytes(std::string_view(begin, length), file_, line_number_, line_start_,
                             line, error_);
    }
  }
  bytes_.clear();
  if (!ReadLineBytes(bytes_)) return false;
  line.clear();
  return DecodeLineBytes(bytes_, file_, line_number_, line_start_, line, error_);
}

bool LineReader::ReadLineBytes(std::string& bytes) {
  const std::size_t first = bytes.size();
  const std::int64_t line_start = consumed_;
  line_start_ = line_start;
  bool ended = false;
  while (!ended) {
    if (pos_ == end_ && !Fill()) break;
    const char* begin = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    // CR and LF are never trail bytes in CP932, so a byte search finds the line end.
    const char* p = FindLineEnd(begin, stop);
    bytes.append(begin, p);
    pos_ += static_cast<std::size_t>(p - begin);
    consumed_ += p - begin;
    if (p == stop) continue;
    const char terminator = *p;
    ++pos_;
    ++consumed_;
    ended = true;
    if (terminator == '\r') {
      if (pos_ == end_) Fill();
      if (pos_ < end_ && buffer_[pos_] == '\n') {
        ++pos_;
        ++consumed_;
      }
    }
  }
  ++line_number_;
  // A failure is told on the line it cut short: one read whole before it stands, though the
  // buffer was filled past its end.
  if (!ended && read_errno_ != 0) {
    error_ = IoError{.kind = IoError::Kind::kRead,
                     .file = file_,
                     .line = line_number_,
                     .error_number = read_errno_};
    if (std::u16string told = input_->FailureMessage(); !told.empty()) {
      error_.kind = IoError::Kind::kArchive;
      error_.message = std::move(told);
    }
    return false;
  }
  if (!encoding_checked_ &&
      IsInAnotherEncoding(std::string_view(bytes).substr(first), line_start)) {
    return false;
  }
  return true;
}

bool LineReader::IsInAnotherEncoding(std::string_view line, std::int64_t line_start) {
  std::optional<IoError::Kind> kind;
  const std::size_t beyond_ascii = FirstByteBeyondAscii(line);
  if (line_start == 0 && StartsWith(line, "\xEF\xBB\xBF")) {
    kind = IoError::Kind::kUtf8;
  } else if (line_start == 0 && (StartsWith(line, "\xFF\xFE") || StartsWith(line, "\xFE\xFF"))) {
    kind = IoError::Kind::kUtf16;
  } else if (beyond_ascii != std::string::npos) {
    // The first line beyond ASCII decides: real Shift_JIS text is never well-formed UTF-8.
    encoding_checked_ = true;
    if (LooksLikeUtf8(line)) kind = IoError::Kind::kUtf8;
  }
  if (!kind) return false;
  const std::int64_t at =
      beyond_ascii == std::string::npos ? 0 : static_cast<std::int64_t>(beyond_ascii);
  error_ =
      IoError{.kind = *kind, .file = file_, .line = line_number_, .byte_offset = line_start + at};
  return true;
}

}  // namespace sorubex
