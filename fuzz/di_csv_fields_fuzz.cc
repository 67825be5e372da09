// The field reader of mode 2, two ways:
//  - over arbitrary bytes, against the reading rules applied line by line;
//  - over rows written the way mode 1 writes them (fields between double quotes joined by
//    commas; commas inside a field; blanks in front of a field; unquoted fields), which must
//    come back field for field.
//
// Input: the first byte chooses (bit 0 set: rows made from the rest; else the rest is the file).

#include "di/di_csv_fields.h"
#include "fuzz_support.h"
#include "text/cp932.h"
#include "text/line_reader.h"

namespace sorubex::fuzz {
namespace {

// The fields of one line by the rules: a comma or the line end ends a field, blanks in front
// are skipped, a field that begins with a double quote runs to the next one and what follows it
// up to the next comma is dropped, an empty line is one empty field.
std::vector<std::u16string> FieldsOf(const std::u16string& line) {
  std::vector<std::u16string> fields;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && line[pos] == u' ') ++pos;
    std::size_t after = 0;
    if (pos < line.size() && line[pos] == u'"') {
      const std::size_t close = line.find(u'"', pos + 1);
      const std::size_t end = close == std::u16string::npos ? line.size() : close;
      fields.push_back(line.substr(pos + 1, end - pos - 1));
      after = close == std::u16string::npos ? line.size() : close + 1;
    } else {
      after = std::min(line.find(u',', pos), line.size());
      fields.push_back(line.substr(pos, after - pos));
    }
    const std::size_t comma = line.find(u',', after);
    if (comma == std::u16string::npos) return fields;
    pos = comma + 1;
  }
}

// Every field of the file as the reader gives it; `failed` when a line did not read.
std::vector<std::u16string> ReadFields(MemoryFileSystem& files, const std::filesystem::path& file,
                                       bool& failed) {
  IoError error{};
  auto lines = OpenLineReader(files, file, error);
  Check(lines != nullptr, "cannot open the file");
  DiCsvFieldReader reader(*lines);
  std::vector<std::u16string> fields;
  std::u16string field;
  failed = false;
  while (!reader.AtEnd()) {
    switch (reader.Next(field)) {
      case DiCsvFieldReader::Read::kField:
        fields.push_back(field);
        break;
      case DiCsvFieldReader::Read::kNothingLeft:
        Fail("nothing left before the reader's end");
      case DiCsvFieldReader::Read::kFailed:
        failed = true;
        return fields;
    }
  }
  Check(reader.Next(field) == DiCsvFieldReader::Read::kNothingLeft, "a field after the end");
  return fields;
}

void CheckRawBytes(MemoryFileSystem& files, const std::filesystem::path& file) {
  bool failed = false;
  const std::vector<std::u16string> fields = ReadFields(files, file, failed);
  IoError error{};
  auto lines = OpenLineReader(files, file, error);
  std::vector<std::u16string> expected;
  std::u16string line;
  while (!lines->AtEnd() && lines->ReadLine(line)) {
    for (std::u16string& f : FieldsOf(line)) expected.push_back(std::move(f));
  }
  Check(fields == expected, "the fields differ from those of the rules");
}

// Rows of fields from the bytes: 0xFF ends a row, 0xFE ends a field; other bytes pick
// characters. A field is written unquoted when it can be (no comma, no blank in front, bit 6 of
// its first byte), else quoted, perhaps with blanks in front.
void CheckRows(MemoryFileSystem& files, const std::filesystem::path& file, const std::uint8_t* data,
               std::size_t size) {
  static constexpr char16_t kCharacters[] = u"a1,あ錠ｶﾞ!（）\\ 　-．。0";
  constexpr std::size_t kCount = sizeof(kCharacters) / sizeof(char16_t) - 1;
  std::vector<std::vector<std::u16string>> rows(1, std::vector<std::u16string>(1));
  std::vector<std::vector<bool>> quoted(1, std::vector<bool>(1, true));
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      rows.emplace_back(1);
      quoted.emplace_back(1, (i + 1 < size) && (data[i + 1] & 0x40) == 0);
    } else if (data[i] == 0xFE) {
      rows.back().emplace_back();
      quoted.back().push_back((i + 1 < size) && (data[i + 1] & 0x40) == 0);
    } else {
      rows.back().back() += kCharacters[data[i] % kCount];
    }
  }
  std::u16string text;
  std::vector<std::u16string> expected;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t f = 0; f < rows[r].size(); ++f) {
      const std::u16string& field = rows[r][f];
      const bool can_stand_bare = field.find(u',') == std::u16string::npos &&
                                  (field.empty() || field[0] != u' ') &&
                                  (field.empty() || field.back() != u' ');
      if (f > 0) text += u',';
      if (quoted[r][f] || !can_stand_bare) {
        if (quoted[r][f] && (f % 2) == 1) text += u"  ";
        text += u'"' + field + u'"';
      } else {
        text += field;
      }
      expected.push_back(field);
    }
    text += u"\r\n";
  }
  std::string bytes;
  std::size_t bad = 0;
  Check(EncodeCp932(text, bytes, bad), "the rows cannot be encoded");
  files.AddFile(file, bytes);
  bool failed = false;
  const std::vector<std::u16string> fields = ReadFields(files, file, failed);
  Check(!failed, "rows as mode 1 writes them fail to read");
  Check(fields == expected, "rows as mode 1 writes them read as other fields");
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex::fuzz;
  if (size == 0) return 0;
  const std::filesystem::path file = "/ZORVA_DIC.csv";
  sorubex::MemoryFileSystem files;
  if ((data[0] & 1) != 0) {
    CheckRows(files, file, data + 1, size - 1);
  } else {
    files.AddFile(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    CheckRawBytes(files, file);
  }
  return 0;
}
