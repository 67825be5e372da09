// The line sort against the exchange sort done step by step: for any rows (equal ones by case,
// width and kana included, long ones whose sort key prefixes tie) and a cancel at any pump, the
// rows must end in exactly the order the steps give, with the same pumps and progress values.
//
// Input: byte 0 bit 0 chooses how the rest becomes text (set: each byte one character of a table
// of characters that fold together, 0xFF between rows, 0xFE a long common head; else two bytes a
// UTF-16 unit, 0xFFFF between rows); bytes 1 and 2 are the pump that handles 中断 (0: none).

#include "fuzz_support.h"
#include "run/line_sort.h"
#include "testing/recording_frame.h"
#include "text/text_compare.h"

namespace sorubex::fuzz {
namespace {

constexpr char16_t kAlphabet[] = u"aAａＡbBｂびビﾋﾞひﾋ゛カガｶﾞかが ,\"錠1１ーｰ・-－'‐";
constexpr std::size_t kLetters = sizeof(kAlphabet) / sizeof(char16_t) - 1;
// Long enough that the sort key prefixes of two rows sharing it tie.
const std::u16string kLongHead(200, u'ア');

std::vector<std::u16string> Rows(const std::uint8_t* data, std::size_t size, bool alphabet) {
  std::vector<std::u16string> rows(1);
  if (alphabet) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0xFF) {
        rows.emplace_back();
      } else if (data[i] == 0xFE) {
        rows.back() += kLongHead;
      } else {
        rows.back() += kAlphabet[data[i] % kLetters];
      }
    }
  } else {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      const char16_t c = static_cast<char16_t>(data[i] << 8 | data[i + 1]);
      if (c == 0xFFFF) {
        rows.emplace_back();
      } else {
        rows.back() += c;
      }
    }
  }
  return rows;
}

// The steps as they stand: cell i against every later cell j, exchanged when i sorts after j; a
// pump before every comparison, the cancel check before every pump, progress after every i.
struct Steps {
  std::vector<std::u16string> rows;
  std::vector<std::string> progress;
  int pumps = 0;
  bool cancelled = false;
};

Steps Exchange(std::vector<std::u16string> rows, int cancel_at) {
  Steps s;
  const std::size_t count = rows.size();
  for (std::size_t i = 0; i + 1 < count && !s.cancelled; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (cancel_at > 0 && s.pumps >= cancel_at) {
        s.cancelled = true;
        break;
      }
      ++s.pumps;
      if (TextCompare(rows[i], rows[j]) > 0) std::swap(rows[i], rows[j]);
    }
    if (!s.cancelled) s.progress.push_back("SetProgress " + std::to_string(i));
  }
  s.progress.push_back("SetProgress " + std::to_string(count));
  s.rows = std::move(rows);
  return s;
}

}  // namespace
}  // namespace sorubex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sorubex;
  using namespace sorubex::fuzz;
  if (size < 3) return 0;
  std::vector<std::u16string> rows = Rows(data + 3, size - 3, (data[0] & 1) != 0);
  if (rows.size() > 60) return 0;  // the steps take the square of the count
  const int cancel_at = data[1] << 8 | data[2];
  const Steps expected = Exchange(rows, cancel_at);
  const std::vector<std::u16string> given = rows;

  RecordingFrame frame;
  if (cancel_at > 0) frame.CancelAtPump(cancel_at);
  SortLinesWithProgress(frame, rows);

  // A sort stopped by 中断 before its last comparison keeps nothing of its work: its caller writes
  // no sorted file. One handled in the last pump lets it complete.
  Check(rows == (expected.cancelled ? given : expected.rows),
        expected.cancelled ? "a cancelled sort changed the rows"
                           : "the rows are not in the order of the exchange steps");
  Check(frame.pumps == expected.pumps,
        "pumped " + std::to_string(frame.pumps) + " times, not " + std::to_string(expected.pumps));
  Check(frame.CallsStartingWith("SetProgress") == expected.progress, "other progress values");
  Check(frame.CallsStartingWith("BeginRun") ==
            std::vector<std::string>{"BeginRun " + std::to_string(rows.size())},
        "not one BeginRun with the count");
  Check(!frame.running, "the sort left the bar shown");
  Check(frame.state.cancel_requested == (cancel_at > 0 && cancel_at <= expected.pumps),
        "the cancel flag does not tell whether 中断 was handled");
  return 0;
}
