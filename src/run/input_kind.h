// A look at the first line of a run's input, before any output is made, so that a file of
// another kind (a DI text given where a CSV is read, say) is refused instead of being turned into
// a broken dictionary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace sorubex {

struct InputLine {
  std::filesystem::path file;  // as messages name it: "ARCHIVE/MEMBER" for a member of an archive
  std::int64_t number = 0;     // 1-based
  std::u16string text;         // as read, without its line end
};

// Tells whether a line holds nothing the mode reads, and so gives way to the next one.
using HoldsNothing = bool (*)(std::u16string_view line);
// Tells whether a line is of the kind the mode reads.
using FitsKind = bool (*)(std::u16string_view line);

// The message for a line of another kind: the file, the line's number and its beginning, then
// `expected`, the sentences that say the line is not of the mode's kind and what that kind is.
std::u16string WrongInputKindMessage(const InputLine& line, std::u16string_view expected);

// Reads the input as OpenInputLineReader opens it (the member of an archive included) through a
// reader of its own, which leaves the conversion's reader at its start, up to the first line
// that `holds_nothing` passes over. Nothing when that line fits or the input has no such line;
// else the failure to report: WrongInputKindMessage, or the read error's message.
std::optional<std::u16string> InputKindFailure(FileSystem& files, const std::filesystem::path& file,
                                               std::u16string_view extension,
                                               HoldsNothing holds_nothing, FitsKind fits,
                                               std::u16string_view expected);

}  // namespace sorubex
