#include "mydic/my_dic.h"

#include <memory>

#include "run/frame_texts.h"
#include "run/same_file.h"
#include "dictionary/dictionary_file.h"
#include "text/line_reader.h"
#include "text/line_writer.h"
#include "text/open_file.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr std::u16string_view kStartLog = u" MY_DICs.csvからMY_DICs.htmを作成します．";
constexpr std::u16string_view kFinishLog = u" MY_DICs.csvからMY_DICs.htmを作成しました．";
constexpr std::u16string_view kTitle = u"MY_DIC";
constexpr std::size_t kFieldsBeforeDefinitions = 4;

// Field boundaries of a cleaned line: views into it, split at every ",".
void SplitAtCommas(std::u16string_view line, std::vector<std::u16string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == u',') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
}

// The clean-up's searches are for punctuation only, which folds alone, so each step tests one
// character's fold at a time.
struct Folds {
  const char16_t* table = CharacterFolds();
  const char16_t quote = LoneFold(u'"'), comma = LoneFold(u','), backslash = LoneFold(u'\\'),
                 bang = LoneFold(u'!');
  bool Is(char16_t c, char16_t folded) const { return table[c] == folded; }
};

void WriteEntry(LineWriter& out, const std::vector<std::u16string_view>& fields,
                std::u16string& scratch) {
  WritePlainHeadwordLine(out, fields[3]);
  for (std::size_t key : {3, 0, 1, 2}) WriteKeyLine(out, fields[key]);
  for (std::size_t i = kFieldsBeforeDefinitions; i < fields.size(); ++i) {
    out.WriteLine(kDefinitionStart);
    CleanMyDicDefinition(fields[i], scratch);
    out.WriteLine(scratch);
    out.WriteLine(kDefinitionEnd);
  }
}

std::u16string TooFewFieldsMessage(std::int64_t line, std::size_t found) {
  return u"ファイル「" + FromUtf8(kMyDicInput) + u"」の " + FromUtf8(std::to_string(line)) +
         u" 行目には項目が " + FromUtf8(std::to_string(found)) +
         u" つしかありません。1 行に、二重引用符で囲んでコンマで区切った項目"
         u"（キー1,キー2,キー3,見出し語,説明…）が 4 つ以上必要です。";
}

std::u16string SameFileMessage() {
  return u"「" + FromUtf8(kMyDicOutput) + u"」が「" + FromUtf8(kMyDicInput) +
         u"」と同じファイルです。書き込むと入力が失われるため、作成しません。";
}

}  // namespace

std::u16string CleanMyDicLine(std::u16string_view line) {
  std::u16string cleaned;
  CleanMyDicLine(line, cleaned);
  return cleaned;
}

void CleanMyDicLine(std::u16string_view line, std::u16string& cleaned) {
  static const Folds folds;
  const Folds f = folds;  // a local copy stays in registers through the loop
  auto quote = [&](char16_t c) { return f.Is(c, f.quote); };
  const std::size_t n = line.size();
  // Steps 1 and 2 in one scan: no step 1 output holds a comma for step 2 to find. A three
  // character match gives three characters, so the text keeps its length.
  thread_local std::u16string kept;  // reused: one line after another
  kept.assign(line);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 2 < n && quote(line[i]) && f.Is(line[i + 1], f.comma) && quote(line[i + 2])) {
      kept[i] = u'"';
      kept[i + 1] = u'\\';
      kept[i + 2] = u'"';
      i += 2;
    } else if (f.Is(line[i], f.comma)) {
      kept[i] = u'\\';
    }
  }
  // Steps 3 and 4 in one scan: step 3 puts in quotes only for step 4 to take them out again.
  cleaned.resize(n);
  char16_t* out = cleaned.data();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = kept[i];
    if (i + 2 < n && quote(c) && f.Is(kept[i + 1], f.backslash) && quote(kept[i + 2])) {
      *out++ = u',';
      i += 2;
    } else if (!quote(c)) {
      *out++ = c;
    }
  }
  cleaned.resize(static_cast<std::size_t>(out - cleaned.data()));
}

std::u16string CleanMyDicDefinition(std::u16string_view field) {
  std::u16string out;
  CleanMyDicDefinition(field, out);
  return out;
}

void CleanMyDicDefinition(std::u16string_view field, std::u16string& out) {
  static const Folds folds;
  const Folds f = folds;  // a local copy stays in registers through the loop
  out.resize(field.size() * 4);  // "<BR>" is the longest piece put in
  char16_t* dst = out.data();
  for (char16_t c : field) {
    if (f.Is(c, f.backslash)) {
      *dst++ = u'，';
    } else if (f.Is(c, f.bang)) {
      for (char16_t b : std::u16string_view(u"<BR>")) *dst++ = b;
    } else {
      *dst++ = c;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
}

RunOutcome ConvertMyDic(RunFrame& frame) {
  frame.LogStart(kStartLog);
  const std::filesystem::path folder = frame.State().program_folder;
  const std::filesystem::path input_path = folder / kMyDicInput;
  const std::filesystem::path output_path = folder / kMyDicOutput;

  IoError error{};
  std::unique_ptr<LineReader> input = LineReader::Open(input_path, error);
  if (!input) return FailureEnd(frame, IoErrorMessage(error), false);
  if (IsSameFile(input_path, output_path)) return FailureEnd(frame, SameFileMessage(), false);

  frame.BeginRun(FileSize(input_path));

  std::unique_ptr<LineWriter> output = LineWriter::Create(output_path, error);
  if (!output) return FailureEnd(frame, IoErrorMessage(error), true);
  WriteDictionaryHeader(*output, kTitle);

  std::int64_t total = 0;
  std::u16string line;
  std::vector<std::u16string_view> fields;
  std::u16string scratch;
  std::u16string cleaned;
  while (!input->AtEnd()) {
    if (frame.IsCancelRequested()) {
      output->Close();
      input.reset();
      CancelEnd(frame);
      return RunOutcome::kCancelled;
    }
    frame.PumpEvents();
    if (!input->ReadLine(line)) {
      output->Close();
      return FailureEnd(frame, IoErrorMessage(input->error()), true);
    }
    CleanMyDicLine(line, cleaned);
    if (!line.empty()) {
      SplitAtCommas(cleaned, fields);
      if (fields.size() < kFieldsBeforeDefinitions) {
        output->Close();
        return FailureEnd(frame, TooFewFieldsMessage(input->line_number(), fields.size()), true);
      }
      WriteEntry(*output, fields, scratch);
      if (!output->ok()) {
        output->Close();
        return FailureEnd(frame, IoErrorMessage(output->error()), true);
      }
    }
    total += static_cast<std::int64_t>(cleaned.size()) + 2;
    frame.SetProgress(total);
  }

  WriteDictionaryFooter(*output);
  if (!output->Close()) return FailureEnd(frame, IoErrorMessage(output->error()), true);
  input.reset();
  frame.FinishRun();
  frame.LogFinish(kFinishLog);
  if (frame.IsCancelRequested()) {
    CancelEnd(frame);
    return RunOutcome::kCancelled;
  }
  frame.SetStatusText(kRestingStatus);
  return RunOutcome::kCompleted;
}

}  // namespace sorubex
