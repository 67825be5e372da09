#include "mydic/my_dic.h"

#include <array>
#include <memory>

#include "dictionary/dictionary_file.h"
#include "run/frame_texts.h"
#include "run/input_guard.h"
#include "run/line_pass.h"
#include "run/scratch_outputs.h"
#include "text/character_folds.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kStartLog = u" MY_DICs.csvからMY_DICs.htmを作成します．";
constexpr std::u16string_view kFinishLog = u" MY_DICs.csvからMY_DICs.htmを作成しました．";
constexpr std::u16string_view kTitle = u"MY_DIC";
constexpr std::size_t kFieldsBeforeDefinitions = 4;
constexpr std::size_t kLongKeys = 1 << 16;  // characters in the four fields before definitions

// The entry with every line encoded as it is written.
void WriteEntryText(LineWriter& out, std::span<const std::u16string_view> fields,
                    std::u16string& definition) {
  WritePlainHeadwordLine(out, fields[3]);
  for (std::size_t key : {3, 0, 1, 2}) WriteKeyLine(out, fields[key]);
  for (std::size_t i = kFieldsBeforeDefinitions; i < fields.size(); ++i) {
    out.WriteLine(kDefinitionStart);
    CleanMyDicDefinition(fields[i], definition);
    out.WriteLine(definition);
    out.WriteLine(kDefinitionEnd);
  }
}

std::u16string TooFewFieldsMessage(std::int64_t line, std::size_t found) {
  return JoinText({u"ファイル「", FromUtf8(kMyDicInput), u"」の ", DecimalText(line),
                   u" 行目には項目が ", DecimalText(found),
                   u" つしかありません。1 行に、二重引用符で囲んでコンマで区切った項目"
                   u"（キー1,キー2,キー3,見出し語,説明…）が 4 つ以上必要です。"});
}

std::u16string SameFileMessage() {
  return JoinText({u"「", FromUtf8(kMyDicOutput), u"」が「", FromUtf8(kMyDicInput),
                   u"」と同じファイルです。書き込むと入力が失われるため、作成しません。"});
}

}  // namespace

// One scan for the four steps. Step 1 puts a "\" only where step 2 would put one anyway, so
// after step 2 every comma of either width is a "\": step 3 therefore finds a quote, a comma or
// backslash of either width, and a quote; step 4 removes the quotes left. The text never grows.
void CleanMyDicLine(std::u16string_view line, std::u16string& cleaned,
                    std::vector<std::u16string_view>& fields) {
  static const char16_t lone_quote = LoneFold(u'"'), lone_comma = LoneFold(u','),
                        lone_backslash = LoneFold(u'\\');
  // Each character's fold is read once, into a local: the output is char16_t too, so the
  // compiler must take every store as one that may change the table.
  const char16_t* const folds = CharacterFolds();
  const char16_t quote = lone_quote, comma = lone_comma, backslash = lone_backslash;
  const std::size_t n = line.size();
  cleaned.resize(n);
  char16_t* const first = cleaned.data();
  char16_t* out = first;
  // Where each field ends, kept as an offset until the text is whole; the split needs no pass
  // of its own, since only this step writes commas.
  fields.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = line[i];
    const char16_t fold = folds[c];
    if (fold == quote) {
      if (i + 2 < n) {
        const char16_t second = folds[line[i + 1]];
        if ((second == comma || second == backslash) && folds[line[i + 2]] == quote) {
          fields.emplace_back(first, static_cast<std::size_t>(out - first));
          *out++ = u',';
          i += 2;
        }
      }
      continue;
    }
    *out++ = fold == comma ? u'\\' : c;
  }
  const auto length = static_cast<std::size_t>(out - first);
  cleaned.resize(length);
  fields.emplace_back(first, length);
  // Each field runs from just after the comma before it to its own end.
  for (std::size_t k = fields.size(); k-- > 1;) {
    const std::size_t begin = fields[k - 1].size() + 1;
    fields[k] = std::u16string_view(first + begin, fields[k].size() - begin);
  }
}

void CleanMyDicDefinition(std::u16string_view field, std::u16string& out) {
  static const char16_t lone_backslash = LoneFold(u'\\'), lone_bang = LoneFold(u'!');
  const char16_t* const folds = CharacterFolds();
  const char16_t backslash = lone_backslash, bang = lone_bang;
  // Room for exactly what goes in: three more for each "<BR>".
  std::size_t room = field.size();
  for (char16_t c : field) room += folds[c] == bang ? 3 : 0;
  out.resize(room);
  char16_t* dst = out.data();
  for (char16_t c : field) {
    const char16_t fold = folds[c];  // once: the stores below may alias the table
    if (fold == backslash) {
      *dst++ = u'，';
    } else if (fold == bang) {
      for (char16_t b : std::u16string_view(u"<BR>")) *dst++ = b;
    } else {
      *dst++ = c;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
}

void WriteMyDicEntry(LineWriter& out, std::span<const std::u16string_view> fields,
                     MyDicEntryScratch& scratch) {
  static const std::string definition_start = EncodedFixedText(kDefinitionStart);
  static const std::string definition_end = EncodedFixedText(kDefinitionEnd);
  // The headword is also the first key: its fields are encoded once, into room of four bytes a
  // character, except on a line so long that the room would cost more than encoding twice.
  std::array<std::string_view, kFieldsBeforeDefinitions> key{};
  const std::span<const std::u16string_view> keys = fields.first(kFieldsBeforeDefinitions);
  std::size_t length = 0;
  for (std::u16string_view k : keys) length += k.size();
  if (length > kLongKeys || !EncodeFields(keys, scratch.encoded, key)) {
    // As text, the writer names the line and the character it cannot write.
    WriteEntryText(out, fields, scratch.definition);
    return;
  }
  WritePlainHeadwordLine(out, key[3]);
  for (std::size_t k : {3, 0, 1, 2}) WriteKeyLine(out, key[k]);
  // Definitions are written once each, encoded straight into the writer.
  for (std::size_t i = kFieldsBeforeDefinitions; i < fields.size(); ++i) {
    out.WriteEncodedLine({definition_start});
    CleanMyDicDefinition(fields[i], scratch.definition);
    out.WriteLine(scratch.definition);
    out.WriteEncodedLine({definition_end});
  }
}

RunOutcome ConvertMyDic(RunFrame& frame, FileSystem& files) {
  frame.LogStart(kStartLog);
  const std::filesystem::path folder = frame.State().program_folder;
  const std::filesystem::path input_path = folder / kMyDicInput;
  const std::filesystem::path output_path = folder / kMyDicOutput;

  IoError error{};
  std::unique_ptr<LineReader> input = OpenLineReader(files, input_path, error);
  if (!input) return ReportedFailureEnd(frame, IoErrorMessage(error), false);
  if (InputIsAnOutput(files, input_path.u16string(), {{output_path, false}})) {
    return ReportedFailureEnd(frame, SameFileMessage(), false);
  }

  frame.BeginRun(FileSize(files, input_path));

  ScratchOutputs outputs(files);
  std::unique_ptr<LineWriter> output = outputs.Create(output_path, error);
  if (!output) return ReportedFailureEnd(frame, IoErrorMessage(error), true);
  WriteDictionaryHeader(*output, kTitle);

  std::int64_t total = 0;
  std::vector<std::u16string_view> fields;
  MyDicEntryScratch scratch;
  std::u16string cleaned;
  const std::optional<RunOutcome> stopped =
      PassOverLines(frame, input, {output.get()}, [&](const std::u16string& line) -> RunFailure {
        CleanMyDicLine(line, cleaned, fields);
        if (!line.empty()) {
          if (fields.size() < kFieldsBeforeDefinitions) {
            return TooFewFieldsMessage(input->line_number(), fields.size());
          }
          WriteMyDicEntry(*output, fields, scratch);
        }
        total += static_cast<std::int64_t>(cleaned.size()) + 2;
        frame.SetProgress(total);
        return std::nullopt;
      });
  if (stopped) return *stopped;

  WriteDictionaryFooter(*output);
  const bool written = output->Close();
  input.reset();
  if (!written) return ReportedFailureEnd(frame, IoErrorMessage(output->error()), true);
  // A cancel handled by the last pump: the file is complete, but the user asked to stop, and the
  // old one stays.
  if (frame.IsCancelRequested()) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  if (const std::optional<std::u16string> failure = outputs.PutInPlace({output_path})) {
    return ReportedFailureEnd(frame, *failure, true);
  }
  frame.FinishRun();
  frame.LogFinish(kFinishLog);
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kCompleted;
}

}  // namespace sorubex
