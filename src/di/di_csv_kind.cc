#include "di/di_csv_kind.h"

#include <algorithm>

#include "di/di_csv.h"
#include "di/di_line.h"
#include "run/input_kind.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kExpected =
    u"DI 辞書の CSV の行ではありません。DI 辞書の CSV（ZORVA_DIC.csv、ZORVA_DICs.csv）の各行には、"
    u"読み、一般名の読み、DI の行（7 桁のレコードコードと 3 桁のタグ番号で始まる）が、"
    u"二重引用符で囲んでコンマで区切って並びます。DI 辞書の CSV を指定してください。";
constexpr std::size_t kNumberTestLength = 8;

struct Field {
  std::u16string_view value;
  bool quoted = false;
};

// The field at `pos` as DiCsvFieldReader splits a line; `pos` moves to the field after it, past
// the end of the line when there is none. Nothing when the line is used up.
std::optional<Field> NextField(std::u16string_view line, std::size_t& pos) {
  if (pos > line.size()) return std::nullopt;
  while (pos < line.size() && line[pos] == u' ') ++pos;
  Field field;
  std::size_t next = 0;
  if (pos < line.size() && line[pos] == u'"') {
    const std::size_t close = line.find(u'"', pos + 1);
    const std::size_t end = close == std::u16string_view::npos ? line.size() : close;
    field = {line.substr(pos + 1, end - pos - 1), close != std::u16string_view::npos};
    next = end == line.size() ? end : end + 1;
  } else {
    const std::size_t end = std::min(line.find(u',', pos), line.size());
    field = {line.substr(pos, end - pos), false};
    next = end;
  }
  const std::size_t comma = line.find(u',', next);
  pos = comma == std::u16string_view::npos ? line.size() + 1 : comma + 1;
  return field;
}

bool IsDiLineField(const std::optional<Field>& field) {
  return field && field->quoted && BeginsWithCodeAndTag(field->value);
}

bool IsEmpty(std::u16string_view line) { return line.empty(); }

}  // namespace

bool FitsDiCsvRow(std::u16string_view line) {
  std::size_t pos = 0;
  const std::optional<Field> first = NextField(line, pos);
  if (!first || !first->quoted) return false;
  // The rebuild takes a field for a line field by its first eight characters, as here.
  if (ReadsAsNumber(first->value.substr(0, kNumberTestLength))) return IsDiLineField(first);
  const std::optional<Field> second_key = NextField(line, pos);
  if (!second_key || !second_key->quoted) return false;
  return IsDiLineField(NextField(line, pos));
}

// Only the first line that is not empty is looked at: rows are written by mode 1 all alike, so
// it tells a DI CSV from the files given in its place, and the rebuild's own failures (a field
// too short, a row cut short) stay where they are met. An empty line is passed over, as a DI CSV
// of no records is one empty line.
std::optional<std::u16string> DiCsvKindFailure(FileSystem& files,
                                               const std::filesystem::path& input,
                                               std::u16string_view member_extension) {
  return InputKindFailure(files, input, member_extension, IsEmpty, FitsDiCsvRow, kExpected);
}

}  // namespace sorubex
