// Reads a DI dictionary CSV as a stream of comma-separated fields across its lines: a comma or
// the end of a line ends a field, blanks in front of a field are skipped, a field that begins
// with a double quote runs to the next one (what follows it up to the next comma or line end is
// dropped), and an empty line is one empty field.
#pragma once

#include <cstdint>
#include <string>

#include "text/line_reader.h"

namespace sorubex {

class DiCsvFieldReader {
 public:
  explicit DiCsvFieldReader(LineReader& lines) : lines_(lines) {}

  // True when no field is left: the current line is used up and so is the file.
  bool AtEnd() { return !in_line_ && lines_.AtEnd(); }

  enum class Read { kField, kNothingLeft, kFailed };
  // kFailed: the file could not be read or is not CP932; error() says where.
  Read Next(std::u16string& field);

  const IoError& error() const { return lines_.error(); }
  // The line the last field came from, 1-based.
  std::int64_t line_number() const { return lines_.line_number(); }

 private:
  LineReader& lines_;
  std::u16string line_;
  std::size_t pos_ = 0;
  bool in_line_ = false;  // a field (possibly empty, after a comma) is left on line_
};

}  // namespace sorubex
