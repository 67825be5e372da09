// Writes CP932 text lines ending in CR LF, buffered. The first failure (unwritable file, disk
// full, a character CP932 cannot hold) sticks: later writes do nothing and ok() turns false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/io_error.h"
#include "text/open_file.h"

namespace sorubex {

class LineWriter {
 public:
  // Writes into the open file, which messages call `file`.
  LineWriter(std::filesystem::path file, std::unique_ptr<OutputFile> output);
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
  void Flush();
  void WriteOut(std::string_view bytes);  // to the file, a failure kept
  void Fail(int error_number);            // a write failure, unless something failed before
  // Room for `bytes` more after the bytes used, flushing first if need be; null once failed.
  char* Room(std::size_t bytes);
  void EndLine(char* end);  // CR LF after the line ending at `end`
  // The pieces copied after the bytes used, if they fit with a CR LF; else null.
  char* CopyPieces(std::initializer_list<std::string_view> pieces);
  // A line longer than the buffer, which goes out through it a part at a time.
  void WriteLongLine(std::initializer_list<std::u16string_view> pieces);
  void WriteLongEncodedLine(std::initializer_list<std::string_view> pieces);

  std::filesystem::path file_;
  std::unique_ptr<OutputFile> output_;
  // Bytes not yet written are buffer_[0, used_); the rest is room. Its size is fixed: a line
  // longer than it goes through it in parts.
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::int64_t lines_ = 0;
  std::optional<IoError> error_;
};

}  // namespace sorubex
