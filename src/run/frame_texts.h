// Texts the run frame and every conversion share, and the ends every run can take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_frame.h"

namespace sorubex {

// The cancel end's message, which mode 2 shows after every failure it reports.
inline constexpr std::u16string_view kCancelMessage = u"何らかのエラーが発生しました．";
// A stop the user chose (中断, closing the window, Ctrl-C): the outputs were never replaced.
inline constexpr std::u16string_view kUserStopMessage =
    u"処理を中断しました。以前のファイルはそのまま残っています。";
// Added to every failure a run reports: a run replaces an output only once it is complete.
inline constexpr std::u16string_view kEarlierFilesKept = u"以前のファイルはそのまま残っています。";
// A run that threw (memory exhausted, say): its scratch files went with it, so the outputs are
// the earlier ones.
inline constexpr std::u16string_view kRunBrokeMessage =
    u"予期しないエラー（メモリー不足など）のため処理を中止しました。以前のファイルはそのまま残って"
    u"います。";
inline constexpr std::u16string_view kInputGuardMessage = u"入力ファイルを正しく指定してください．";
inline constexpr std::u16string_view kCsvGuardMessage = u"ファイルを正しく指定してください．";
inline constexpr std::u16string_view kRestingStatus = u"ｽﾃｰﾀｽ";
inline constexpr std::u16string_view kLogStartPrefix = u"開始：";
inline constexpr std::u16string_view kLogFinishPrefix = u"終了：";
// A run that ended early: the stop line closes the step whose start line has no finish line.
inline constexpr std::u16string_view kLogStopPrefix = u"中止：";
inline constexpr std::u16string_view kLogFailedMessage = u" 処理を中止しました．";
inline constexpr std::u16string_view kLogUserStopMessage = u" 処理を中断しました．";

// The time as the log shows it: hours without a leading zero, two-digit minutes and seconds.
std::u16string LogTimeText(int hours, int minutes, int seconds);

// "PICODE:" + the first seven characters of the line + " " + " 12" + "レコード".
std::u16string RecordCountText(std::u16string_view line, std::int64_t count);

// The end of a run the user stopped: bar hidden, the stop message, status back to rest. Files are
// closed by the caller before.
void CancelEnd(RunFrame& frame);

// The failure end of modes 1, 3 and 4: when the run had begun, the bar goes; the failure is
// reported, saying the earlier files were kept, status back to rest. Returns kFailed.
RunOutcome ReportedFailureEnd(RunFrame& frame, std::u16string_view message, bool running);

// The failure end of mode 2: the failure is reported as above, then the bar goes and the cancel
// message follows, as the window shows it for every failure of this mode. Returns kFailed.
RunOutcome CancelEndAfterReport(RunFrame& frame, std::u16string_view message);

}  // namespace sorubex
