#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>

#include "test_support.h"
#include "text/io_error.h"
#include "text/utf.h"

namespace sorubex {
namespace {

std::string Message(DWORD code) {
  IoError e{.kind = IoError::Kind::kOpenRead, .file = "y.csv"};
  e.error_number = EACCES;  // what the C runtime makes of most Windows errors
  e.windows_error = code;
  return ToUtf8(IoErrorMessage(e));
}

TEST(IoErrorMessageWin32, WindowsCausesInWindowsWords) {
  // Windows's own sentence, in parentheses without its full stop.
  const std::string denied = Message(ERROR_ACCESS_DENIED);
  EXPECT_TRUE(denied.starts_with("ファイル「y.csv」を開けません（")) << denied;
  EXPECT_TRUE(denied.ends_with("）。")) << denied;
  EXPECT_EQ(denied.find("アクセスが許可されていません"), std::string::npos) << denied;
  EXPECT_EQ(denied.find(".）"), std::string::npos) << denied;
  EXPECT_EQ(denied.find("\r"), std::string::npos) << denied;
  // A code Windows has no words for is still told.
  EXPECT_EQ(Message(0x2FFFFFFF), "ファイル「y.csv」を開けません（Windows のエラー 805306367）。");
}

struct HandleCloser {
  void operator()(HANDLE h) const { CloseHandle(h); }
};

// The input left open in Excel, which shares a file with no one: the message says so.
TEST(IoErrorMessageWin32, FileInUseByAnotherProgram) {
  testing::ScratchFolder dir;
  const std::filesystem::path file = dir / "y.csv";
  testing::WriteBytes(file, "\"1\"\r\n");
  const std::unique_ptr<void, HandleCloser> held(CreateFileW(
      file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);

  std::FILE* f = _wfopen(file.c_str(), L"rb");
  IoError e{.kind = IoError::Kind::kOpenRead, .file = file};
  CaptureLastError(e);
  if (f != nullptr) std::fclose(f);
  ASSERT_EQ(f, nullptr);
  EXPECT_EQ(e.windows_error, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
  const std::string message = ToUtf8(IoErrorMessage(e));
  EXPECT_NE(message.find("ほかのプログラム（Excel など）がこのファイルを使用中です"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace sorubex
