// Mode 4 over arbitrary MY_DICs.csv bytes, with cancel at any pump, against a model written
// straight from the mode's rules: the four replacements of the line clean-up and the two of the
// definitions done one after the other with TextReplaceAll, the split at every comma, the entry
// lines, the frame of the file and the running progress total.
//
// Input: the first byte scripts the run (fuzz_support.h); the rest is MY_DICs.csv.

#include <algorithm>

#include "fuzz_support.h"
#include "mydic/my_dic.h"
#include "text/cp932.h"
#include "text/line_reader.h"
#include "text/text_compare.h"
#include "text/utf.h"

namespace sorubex::fuzz {
namespace {

std::u16string ModelLine(std::u16string_view line) {
  std::u16string s = TextReplaceAll(line, u"\",\"", u"\"\\\"");
  s = TextReplaceAll(s, u"，", u"\\");
  s = TextReplaceAll(s, u"\"\\\"", u"\",\"");
  return TextReplaceAll(s, u"\"", u"");
}

std::u16string ModelDefinition(std::u16string_view field) {
  return TextReplaceAll(TextReplaceAll(field, u"\\", u"，"), u"!", u"<BR>");
}

std::vector<std::u16string> SplitAtCommas(const std::u16string& line) {
  std::vector<std::u16string> fields(1);
  for (char16_t c : line) {
    if (c == u',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

void Add(std::string& bytes, std::u16string_view line) {
  std::size_t bad = 0;
  Check(EncodeCp932(line, bytes, bad), "the model's line cannot be encoded");
  bytes += "\r\n";
}

// One input line as the model sees it.
struct ModelLineResult {
  bool too_few_fields = false;
  std::string entry;      // CP932 bytes of its entry (empty for an empty line)
  std::int64_t progress;  // what it adds to the running total
};

ModelLineResult Model(std::u16string_view line) {
  const std::u16string cleaned = ModelLine(line);
  std::u16string got;
  std::vector<std::u16string_view> fields;
  CleanMyDicLine(line, got, fields);
  CheckThat(got == cleaned,
            [&] { return "line clean-up differs from the four replacements: " + ToUtf8(line); });
  ModelLineResult r{false, {}, static_cast<std::int64_t>(cleaned.size()) + 2};
  if (line.empty()) return r;
  const std::vector<std::u16string> f = SplitAtCommas(cleaned);
  CheckThat(std::equal(fields.begin(), fields.end(), f.begin(), f.end()),
            [&] { return "the clean-up's fields differ from the split: " + ToUtf8(line); });
  if (f.size() < 4) {
    r.too_few_fields = true;
    return r;
  }
  Add(r.entry, u"<dt>" + f[3] + u"</dt>");
  for (int k : {3, 0, 1, 2}) Add(r.entry, u"<key type=\"かな\">" + f[k] + u"</key>");
  for (std::size_t i = 4; i < f.size(); ++i) {
    const std::u16string definition = ModelDefinition(f[i]);
    CleanMyDicDefinition(f[i], got);
    CheckThat(got == definition, [&] { return "definition clean-up differs: " + ToUtf8(f[i]); });
    Add(r.entry, u"<dd>");
    Add(r.entry, definition);
    Add(r.entry, u"</dd>");
  }
  return r;
}

std::string Frame(bool header) {
  std::string bytes;
  if (header) {
    for (auto line :
         {u"<HTML>", u"<HEAD>", u"  <TITLE>MY_DIC</TITLE>", u"</HEAD>", u"<BODY>", u"<dl>"})
      Add(bytes, line);
  } else {
    for (auto line : {u"</dl>", u"</BODY>", u"</HTML>"}) Add(bytes, line);
  }
  return bytes;
}

void CheckAgainstModel(const RunResult& r) {
  // The lines as the reader gives them (the reader is checked on its own by cp932_line_fuzz).
  IoError error{};
  auto reader = OpenLineReader(*r.files, r.folder / "MY_DICs.csv", error);
  Check(reader != nullptr, "the model cannot open the input");
  std::vector<std::u16string> lines;
  bool unreadable = false;
  std::u16string line;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) {
      unreadable = true;
      break;
    }
    lines.push_back(line);
  }
  reader.reset();

  std::string expected = Frame(true);
  std::vector<std::string> progress;
  std::int64_t total = 0;
  RunOutcome outcome = RunOutcome::kCompleted;
  const std::size_t cancel = static_cast<std::size_t>(r.script.cancel_at_pump);
  std::size_t pumps = 0;
  std::size_t i = 0;
  for (;; ++i) {
    if (i == lines.size() && !unreadable) break;  // at the end
    if (cancel > 0 && i == cancel) {
      outcome = RunOutcome::kCancelled;
      break;
    }
    ++pumps;
    if (i == lines.size()) {  // the line that cannot be read
      outcome = RunOutcome::kFailed;
      break;
    }
    const ModelLineResult m = Model(lines[i]);
    if (m.too_few_fields) {
      outcome = RunOutcome::kFailed;
      break;
    }
    expected += m.entry;
    total += m.progress;
    progress.push_back("SetProgress " + std::to_string(total));
  }
  if (outcome == RunOutcome::kCompleted) {
    expected += Frame(false);
    if (cancel > 0 && cancel == lines.size()) outcome = RunOutcome::kCancelled;
  }

  CheckThat(r.outcome == outcome, [&] {
    return "outcome " + std::to_string(static_cast<int>(r.outcome)) + ", the model says " +
           std::to_string(static_cast<int>(outcome));
  });
  // Only a complete dictionary is put in place; a run that stops leaves none where none was.
  if (outcome != RunOutcome::kCompleted) expected.clear();
  CheckThat(BytesOf(*r.files, r.folder / "MY_DICs.htm") == expected,
            [&] { return "MY_DICs.htm differs from the model"; });
  CheckThat(r.frame->CallsStartingWith("SetProgress") == progress,
            [&] { return "the progress totals differ from the model"; });
  CheckThat(static_cast<std::size_t>(r.frame->pumps) == pumps, [&] {
    return "pumped " + std::to_string(r.frame->pumps) + " times, not " + std::to_string(pumps);
  });
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  static const fuzz::Conversion kMyDic{ConvertMyDic, 4, "MY_DICs.csv", false, {"MY_DICs.htm"}};
  fuzz::FuzzConversion(kMyDic, data, size, fuzz::CheckAgainstModel);
  return 0;
}
