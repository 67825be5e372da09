#include "di/di_csv_fields.h"

namespace sorubex {

DiCsvFieldReader::Read DiCsvFieldReader::Next(std::u16string& field) {
  if (!in_line_) {
    if (lines_.AtEnd()) return Read::kNothingLeft;
    if (!lines_.ReadLine(line_)) return Read::kFailed;
    pos_ = 0;
    in_line_ = true;
  }
  while (pos_ < line_.size() && line_[pos_] == u' ') ++pos_;
  std::size_t end = pos_;   // one past the field's last character
  std::size_t next = pos_;  // where the field after it would begin
  if (pos_ < line_.size() && line_[pos_] == u'"') {
    const std::size_t close = line_.find(u'"', pos_ + 1);
    // A line end inside double quotes ends the field with the line.
    end = close == std::u16string::npos ? line_.size() : close;
    field.assign(line_, pos_ + 1, end - pos_ - 1);
    next = close == std::u16string::npos ? line_.size() : close + 1;
  } else {
    end = line_.find(u',', pos_);
    if (end == std::u16string::npos) end = line_.size();
    field.assign(line_, pos_, end - pos_);
    next = end;
  }
  const std::size_t comma = line_.find(u',', next);
  if (comma == std::u16string::npos) {
    in_line_ = false;
  } else {
    pos_ = comma + 1;
  }
  return Read::kField;
}

}  // namespace sorubex
