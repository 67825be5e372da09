#include "app/cli/terminal_frame.h"

#include <algorithm>

#include "app/cli/terminal.h"
#include "run/frame_texts.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// A message box's lines may be joined by a lone CR; a terminal needs line feeds.
std::string ForTerminal(std::u16string_view text) {
  std::string s = ToUtf8(text);
  for (char& c : s) {
    if (c == '\r') c = '\n';
  }
  return s;
}

}  // namespace

// Columns a character takes on a terminal: two for the wide East Asian ones, roughly.
int Columns(std::string_view utf8) {
  int columns = 0;
  for (char16_t c : FromUtf8(utf8)) {
    if (c >= 0xDC00 && c < 0xE000) continue;  // the second half of a pair
    const bool narrow = c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F);
    columns += narrow ? 1 : 2;
  }
  return columns;
}

TerminalFrame::TerminalFrame(std::ostream& out, std::ostream& err, bool show_progress,
                             const Clock& clock)
    : RunFrame(clock), out_(out), err_(err), show_progress_(show_progress) {
  set_poll_interval(1 << 14);  // Ctrl-C is still seen within milliseconds
}

TerminalFrame::~TerminalFrame() { ClearBar(); }

void TerminalFrame::ShowRunBegun(std::int64_t max) {
  max_ = max;
  bar_shown_ = show_progress_;
  Draw(true);
}

void TerminalFrame::SetProgress(std::int64_t value) {
  value_ = value;
  Draw(false);
}

void TerminalFrame::PollEvents() {
  // Each Ctrl-C is one click on 中断, taken once: a press the run does not look at (during the
  // last line, say) does not also stop the sort that follows, as in the window.
  if (TakeInterrupt()) {
    state.cancel_requested = true;
  }
}

void TerminalFrame::FinishRun() {
  value_ = max_;
  ClearBar();
}

void TerminalFrame::AbortRun() { ClearBar(); }

void TerminalFrame::ShowLogLine(std::u16string_view line) {
  ClearBar();
  out_ << ToUtf8(line) << std::endl;
}

void TerminalFrame::SetStatusText(std::u16string_view text) {
  status_ = text == kRestingStatus ? std::string() : ToUtf8(text);
  Draw(false);
}

void TerminalFrame::ShowMessage(std::u16string_view text) {
  const bool was_shown = bar_shown_;
  ClearBar();
  out_ << ForTerminal(text) << std::endl;
  bar_shown_ = was_shown;
}

bool TerminalFrame::AskOkCancel(std::u16string_view text) {
  const bool answer = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  const bool was_shown = bar_shown_;
  ClearBar();
  out_ << ForTerminal(text) << "\n-> " << (answer ? "OK" : "キャンセル") << std::endl;
  bar_shown_ = was_shown;
  return answer;
}

void TerminalFrame::ReportFailure(std::u16string_view text) {
  ClearBar();
  out_.flush();
  err_ << "sorubex: " << ForTerminal(text) << std::endl;
}

void TerminalFrame::Draw(bool force) {
  if (!bar_shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - last_draw_ < kRedrawInterval) return;
  last_draw_ = now;
  const double fraction =
      max_ > 0 ? std::min(1.0, static_cast<double>(value_) / static_cast<double>(max_)) : 0.0;
  const int filled = static_cast<int>(fraction * kBarWidth);
  // Appended piece by piece: a chain of operator+ sets off GCC 12's false -Wrestrict at -O3.
  std::string bar = "[";
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
  bar += "] ";
  bar += std::to_string(static_cast<int>(fraction * 100));
  bar += "% ";
  bar += status_;
  err_ << '\r' << bar;
  if (escapes_) {
    err_ << "\x1b[K";
  } else {
    // Without escapes a shorter line is made as long as the last with spaces.
    const int columns = Columns(bar);
    if (columns < drawn_columns_) err_ << std::string(drawn_columns_ - columns, ' ');
    drawn_columns_ = columns;
  }
  err_ << std::flush;
}

void TerminalFrame::ClearBar() {
  if (!bar_shown_) return;
  if (escapes_) {
    err_ << "\r\x1b[K" << std::flush;
  } else {
    err_ << '\r' << std::string(drawn_columns_, ' ') << '\r' << std::flush;
    drawn_columns_ = 0;
  }
  bar_shown_ = false;
}

}  // namespace sorubex
