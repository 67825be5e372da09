// Reads a CP932 text file line by line. CR LF, a lone CR or a lone LF ends a line; the last line
// may lack an end. A file saved as UTF-8 or UTF-16 (a byte order mark, or a first line with
// characters beyond ASCII that is well-formed UTF-8) and a file holding NUL bytes are refused
// with their own error, so that they are never turned into garbled text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/io_error.h"
#include "text/open_file.h"

namespace sorubex {

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 1 << 20;
  // Reads the open file, which messages call `file`, a buffer of `buffer_size` bytes (at least
  // one) at a time.
  LineReader(std::filesystem::path file, std::unique_ptr<InputFile> input,
             std::size_t buffer_size = kDefaultBufferSize);

  // True once every byte has been read (an empty file is at its end at once).
  bool AtEnd();

  // Reads the next line without its end into `line`. False on a read error or bytes that are not
  // CP932; error() then says where.
  bool ReadLine(std::u16string& line);

  const IoError& error() const { return error_; }
  // The name messages give the file.
  const std::filesystem::path& file() const { return file_; }
  std::int64_t line_number() const { return line_number_; }  // lines read so far
  std::int64_t bytes_read() const { return consumed_; }

 private:
  bool Fill();  // false at end of file or on error (error_number_ set)
  // Appends the next line's bytes without its end to `bytes`, unchecked as CP932: false on a
  // read error or when the line shows the file to be in another encoding.
  bool ReadLineBytes(std::string& bytes);
  // Sets error_ when the line just read shows the file to be in another encoding.
  bool IsInAnotherEncoding(std::string_view line, std::int64_t line_start);

  std::filesystem::path file_;
  std::unique_ptr<InputFile> input_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int read_errno_ = 0;
  std::string bytes_;
  std::int64_t line_number_ = 0;
  std::int64_t consumed_ = 0;
  std::int64_t line_start_ = 0;
  bool encoding_checked_ = false;  // a line beyond ASCII has been seen and was not UTF-8
  IoError error_{.kind = IoError::Kind::kRead};
};

}  // namespace sorubex
