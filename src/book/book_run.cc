/*
 * Runs the two book writers one after the other over the same list of input paths. Neither starts
 * unless the form state names a dictionary and asks for at least one format; otherwise a message
 * is shown and the run is refused.
 */
#include "book/book_run.h"

#include <filesystem>
#include <vector>

#include "book/epwing_book.h"
#include "book/stardict_run.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kNoDictionaryMessage =
    u"辞書ビューア用に変換するHTML形式辞書（.htm）を指定してください．";
constexpr std::u16string_view kNoBookMessage =
    u"作る辞書がありません（EPWING 形式も StarDict 形式も外されています）．";

}  // namespace

RunOutcome ConvertToBooks(RunFrame& frame, FileSystem& files) {
  const FormState& state = frame.State();
  if (state.dictionaries.empty() || (!state.write_epwing && !state.write_stardict)) {
    frame.ShowMessage(state.dictionaries.empty() ? kNoDictionaryMessage : kNoBookMessage);
    return RunOutcome::kRefused;
  }
  std::vector<std::filesystem::path> inputs;
  for (const std::u16string& name : state.dictionaries) inputs.emplace_back(name);
  const std::filesystem::path folder = state.program_folder;
  if (state.write_epwing) {
    const RunOutcome outcome = WriteEpwingBook(frame, files, inputs, folder);
    // An EPWING run that did not complete ends the whole run with its outcome, before StarDict is
    // begun.
    if (outcome != RunOutcome::kCompleted) return outcome;
  }
  if (!state.write_stardict) return RunOutcome::kCompleted;
  return WriteStarDictionaries(frame, files, inputs, folder, LocalDateToday());
}

}  // namespace sorubex
