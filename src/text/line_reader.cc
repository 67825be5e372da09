#include "text/line_reader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "text/cp932.h"

namespace sorubex {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

std::unique_ptr<LineReader> LineReader::Open(const std::filesystem::path& file, IoError& error) {
  error = IoError{IoError::Kind::kOpenRead, file, 0, 0, 0, 0};
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error.error_number = EISDIR;
    return nullptr;
  }
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(file.c_str(), L"rb");
#else
  std::FILE* f = std::fopen(file.c_str(), "rb");
#endif
  if (f == nullptr) {
    error.error_number = errno != 0 ? errno : ENOENT;
    return nullptr;
  }
  return std::unique_ptr<LineReader>(new LineReader(file, f));
}

LineReader::LineReader(std::filesystem::path file, std::FILE* f)
    : file_(std::move(file)), f_(f), buffer_(kBufferSize) {
  error_.file = file_;
}

bool LineReader::Fill() {
  if (eof_ || read_errno_ != 0) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), f_.get());
  if (end_ < buffer_.size()) {
    if (std::ferror(f_.get())) {
      read_errno_ = errno != 0 ? errno : EIO;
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
  bytes_.clear();
  const std::int64_t line_start = consumed_;
  bool ended = false;
  while (!ended) {
    if (pos_ == end_ && !Fill()) break;
    const char* begin = buffer_.data() + pos_;
    const char* stop = buffer_.data() + end_;
    // CR and LF are never trail bytes in CP932, so a byte search finds the line end.
    const char* p = static_cast<const char*>(std::memchr(begin, '\r', stop - begin));
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', (p ? p : stop) - begin));
    if (lf != nullptr) p = lf;
    if (p == nullptr) p = stop;
    bytes_.append(begin, p);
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
  if (read_errno_ != 0) {
    error_ = IoError{IoError::Kind::kRead, file_, line_number_, 0, read_errno_, 0};
    return false;
  }
  line.clear();
  std::size_t bad = 0;
  if (!DecodeCp932(bytes_, line, bad)) {
    error_ = IoError{IoError::Kind::kDecode,
                     file_,
                     line_number_,
                     line_start + static_cast<std::int64_t>(bad),
                     0,
                     0};
    return false;
  }
  return true;
}

}  // namespace sorubex
