/*
 * Makes a StarDict dictionary from each of several HTML ones, under a single progress total. Run
 * adds up the input sizes before it begins, then has Write take the inputs in turn: entries stream
 * from PassOverDictionary into a StarDictWriter, whose Finish puts the result in place. An input
 * that fails or is cancelled ends the run at once, and the dictionaries finished before it stay
 * where they are.
 */
#include "book/stardict_run.h"

#include <memory>
#include <optional>
#include <string>

#include "book/dictionary_pass.h"
#include "book/stardict_writer.h"
#include "dictionary/dictionary_reader.h"
#include "run/frame_texts.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kStartLog = u" 辞書からStarDict形式の辞書を作成します．";
constexpr std::u16string_view kFinishLog = u" 辞書からStarDict形式の辞書を作成しました．";

class StarDictRun {
 public:
  StarDictRun(RunFrame& frame, FileSystem& files, const std::filesystem::path& folder,
              const CalendarDate& date)
      : frame_(frame), files_(files), folder_(folder), date_(date) {}

  RunOutcome Run(const std::vector<std::filesystem::path>& inputs) {
    frame_.LogStart(kStartLog);
    std::int64_t total = 0;
    for (const std::filesystem::path& input : inputs) total += FileSize(files_, input);
    frame_.BeginRun(total);
    for (const std::filesystem::path& input : inputs) {
      // A value here means the run is over and Write has already ended it on the frame; FinishRun
      // and the closing log line are for a complete run.
      if (std::optional<RunOutcome> stopped = Write(input)) return *stopped;
    }
    frame_.FinishRun();
    frame_.LogFinish(kFinishLog);
    frame_.SetStatusText(kRestingStatus);
    return RunOutcome::kCompleted;
  }

 private:
  // Nothing when the dictionary of `input` is in place; otherwise how the run ended.
  std::optional<RunOutcome> Write(const std::filesystem::path& input) {
    IoError error{};
    std::unique_ptr<StarDictWriter> writer =
        StarDictWriter::Begin(files_, folder_, input.stem().u16string(), error);
    if (!writer) return ReportedFailureEnd(frame_, IoErrorMessage(error), true);
    std::u16string title;
    const PassEnd end = PassOverDictionary(
        frame_, files_, input, title,
        [&writer](const DictionaryEntry& entry, IoError& e) { return writer->Add(entry, e); },
        done_, error);
    // Finish is tried only after a pass that read to its end, so a cancelled one cannot replace an
    // older dictionary.
    if (end == PassEnd::kRead &&
        writer->Finish(DistinctTitle(title, input.stem().u16string(), titles_), date_, error)) {
      return std::nullopt;
    }
    // Given up, the writer takes its scratch folder with it: the dictionary there stays.
    writer.reset();
    if (end == PassEnd::kCancelled) {
      CancelEnd(frame_);
      return RunOutcome::kCancelled;
    }
    return ReportedFailureEnd(frame_, IoErrorMessage(error), true);
  }

  RunFrame& frame_;
  FileSystem& files_;
  const std::filesystem::path& folder_;
  const CalendarDate& date_;
  // Handed to the pass of every input and not reset between them, since the total covers them all.
  std::int64_t done_ = 0;
  std::set<std::u16string> titles_;
};

}  // namespace

RunOutcome WriteStarDictionaries(RunFrame& frame, FileSystem& files,
                                 const std::vector<std::filesystem::path>& dictionaries,
                                 const std::filesystem::path& folder, const CalendarDate& date) {
  return StarDictRun(frame, files, folder, date).Run(dictionaries);
}

}  // namespace sorubex
