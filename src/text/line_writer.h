// Writes CP932 text lines ending in CR LF, buffered. The first failure (unwritable file, disk
// full, a character CP932 cannot hold) sticks: later writes do nothing and ok() turns false.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/io_error.h"

namespace sorubex {

class LineWriter {
 public:
  // Creates the file anew (an existing one is overwritten).
  static std::unique_ptr<LineWriter> Create(const std::filesystem::path& file, IoError& error);
  ~LineWriter();

  void WriteLine(std::u16string_view line);
  // One line made of the pieces with nothing between them.
  void WriteLine(std::initializer_list<std::u16string_view> pieces);
  // The same for pieces already in CP932 (EncodeCp932's bytes), written as they are: for texts
  // that go into many lines, encoded once.
  void WriteEncodedLine(std::initializer_list<std::string_view> pieces);
  // Flushes and closes; false when anything failed, then error() says what.
  bool Close();

  bool ok() const { return !error_; }
  const IoError& error() const { return *error_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  LineWriter(std::filesystem::path file, std::FILE* f);
  void Flush();
  // Room for `bytes` more after the bytes used, flushing first if need be; null once failed.
  char* Room(std::size_t bytes);
  void EndLine(char* end);  // CR LF after the line ending at `end`

  std::filesystem::path file_;
  std::unique_ptr<std::FILE, FileCloser> f_;
  // Bytes not yet written are buffer_[0, used_); the rest is room, made once per line for all of
  // its pieces.
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::int64_t lines_ = 0;
  std::optional<IoError> error_;
};

}  // namespace sorubex
