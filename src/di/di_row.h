// The CSV row of one DI record: reading key, general-name key, the product-name line and every
// further used line, each between double quotes, joined by commas. Nothing is escaped: cleaned
// lines and keys hold no comma and no double quote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

class DiRow {
 public:
  // A product-name line starts the row afresh: its name key, an empty general-name key, the
  // whole line.
  void Start(std::u16string_view name_key, std::u16string_view name_line);
  // Appends a further line as the next field.
  void Append(std::u16string_view line);
  // Puts the key into field 1 (reading key) or 2 (general-name key), as splitting the row at
  // its commas and joining it again would.
  void SetReadingKey(std::u16string_view key) { SetField(0, key); }
  void SetGeneralNameKey(std::u16string_view key) { SetField(1, key); }

  // The row as one line of the file.
  std::u16string Text() const;

 private:
  void SetField(std::size_t index, std::u16string_view key);

  // The fields as they stand in the line, double quotes included. A row not yet started is one
  // empty field, so a line appended to it stands after a leading comma.
  std::vector<std::u16string> fields_{std::u16string()};
};

}  // namespace sorubex
