// The Windows console: its control events as clicks on 中断, and what a message looks like on a
// console and in a redirected file.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "app/cli/console_win32.h"
#include "app/cli/terminal.h"
#include "app/cli/terminal_frame.h"
#include "test_support.h"
#include "text/io_error.h"
#include "text/utf.h"

namespace sorubex {
namespace {

void PumpAWhile(RunFrame& frame) {
  for (int i = 0; i < 1 << 16; ++i) frame.PumpEvents();
}

// Windows runs the handler on a thread of its own; each event is one click, taken once.
TEST(ConsoleControl, CtrlCAndCtrlBreakAreEachOneClickOnCancel) {
  std::ostringstream out, err;
  TerminalFrame frame(out, err, false);
  InstallInterruptHandler();
  for (DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    SCOPED_TRACE(event);
    frame.BeginRun(10);
    PumpAWhile(frame);
    EXPECT_FALSE(frame.IsCancelRequested());
    BOOL handled = FALSE;
    std::thread([&] { handled = OnConsoleControl(event); }).join();
    EXPECT_TRUE(handled);
    PumpAWhile(frame);
    EXPECT_TRUE(frame.IsCancelRequested());
  }
  frame.BeginRun(10);
  PumpAWhile(frame);
  EXPECT_FALSE(frame.IsCancelRequested()) << "a press was taken twice";
  // Logging off and shutting down are left to the system.
  EXPECT_FALSE(OnConsoleControl(CTRL_LOGOFF_EVENT));
}

// The console gets every character; a file or pipe gets CP932, "?" where it has none.
TEST(ConsoleText, AMissingJapaneseNameOnAConsoleAndInAFile) {
  IoError e{IoError::Kind::kOpenRead, testing::Utf8Path("辞書\\存在しない.csv")};
  e.error_number = ENOENT;
  const std::string message = "sorubex: " + ToUtf8(IoErrorMessage(e)) + "\n";
  EXPECT_EQ(ConsoleText(message),
            L"sorubex: ファイル「辞書\\存在しない.csv」を開けません（ファイルまたはフォルダーが"
            L"ありません）。\n");
  EXPECT_EQ(RedirectedBytes(message), testing::Cp932(message));
  EXPECT_EQ(RedirectedBytes("Ａ①髙 ñ 😀 x"), testing::Cp932("Ａ①髙 ? ? x"));
}

}  // namespace
}  // namespace sorubex
