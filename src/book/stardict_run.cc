#include "book/stardict_run.h"

#include <memory>
#include <optional>
#include <string>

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
    std::unique_ptr<LineReader> reader = OpenLineReader(files_, input, error);
    if (!reader) return ReportedFailureEnd(frame_, IoErrorMessage(error), true);
    std::unique_ptr<StarDictWriter> writer =
        StarDictWriter::Begin(files_, folder_, input.stem().u16string(), error);
    if (!writer) return ReportedFailureEnd(frame_, IoErrorMessage(error), true);
    bool cancelled = false;
    bool written = true;
    std::u16string title;
    const bool read = ReadDictionary(
        *reader, title,
        [&](DictionaryEntry&& entry) {
          frame_.PumpEvents();
          if (frame_.IsCancelRequested()) {
            cancelled = true;
            return false;
          }
          written = writer->Add(entry, error);
          frame_.SetProgress(done_ + reader->bytes_read());
          return written;
        },
        error);
    // Given up, the writer takes its scratch folder with it: the dictionary there stays.
    if (cancelled) {
      writer.reset();
      CancelEnd(frame_);
      return RunOutcome::kCancelled;
    }
    if (!read || !written ||
        !writer->Finish(title.empty() ? input.stem().u16string() : title, date_, error)) {
      writer.reset();
      return ReportedFailureEnd(frame_, IoErrorMessage(error), true);
    }
    done_ += reader->bytes_read();
    return std::nullopt;
  }

  RunFrame& frame_;
  FileSystem& files_;
  const std::filesystem::path& folder_;
  const CalendarDate& date_;
  std::int64_t done_ = 0;
};

}  // namespace

RunOutcome WriteStarDictionaries(RunFrame& frame, FileSystem& files,
                                 const std::vector<std::filesystem::path>& dictionaries,
                                 const std::filesystem::path& folder, const CalendarDate& date) {
  return StarDictRun(frame, files, folder, date).Run(dictionaries);
}

}  // namespace sorubex
