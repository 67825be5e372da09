#include "run/input_kind.h"

#include <memory>

#include "run/input_lines.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// Enough of the line for the user to know it again; a line of the wrong kind may be very long.
constexpr std::size_t kShownCharacters = 20;

std::u16string Beginning(std::u16string_view text) {
  if (text.size() <= kShownCharacters) return std::u16string(text);
  return std::u16string(text.substr(0, kShownCharacters)) + u"…";
}

}  // namespace

std::u16string WrongInputKindMessage(const InputLine& line, std::u16string_view expected) {
  return JoinText({u"ファイル「", DisplayName(line.file), u"」の ",
                   FromUtf8(std::to_string(line.number)), u" 行目「", Beginning(line.text),
                   u"」は、", expected});
}

std::optional<std::u16string> InputKindFailure(FileSystem& files, const std::filesystem::path& file,
                                               std::u16string_view extension,
                                               HoldsNothing holds_nothing, FitsKind fits,
                                               std::u16string_view expected) {
  IoError error{};
  InputProgress progress;
  std::unique_ptr<LineReader> input = OpenInputLineReader(files, file, extension, progress, error);
  if (!input) return IoErrorMessage(error);
  InputLine line{input->file(), 0, {}};
  while (!input->AtEnd()) {
    if (!input->ReadLine(line.text)) return IoErrorMessage(input->error());
    if (holds_nothing(line.text)) continue;
    if (fits(line.text)) return std::nullopt;
    line.number = input->line_number();
    return WrongInputKindMessage(line, expected);
  }
  return std::nullopt;
}

}  // namespace sorubex
