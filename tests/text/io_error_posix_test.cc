/*
 * Checks on POSIX that an exhausted quota has its own wording, and that capturing takes the
 * current errno and leaves the Windows code zero.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "text/io_error.h"
#include "text/utf.h"

namespace sorubex {
namespace {

TEST(IoErrorMessagePosix, QuotaAndCapturedErrno) {
  IoError e{.kind = IoError::Kind::kWrite, .file = "y.csv"};
  e.error_number = EDQUOT;
  EXPECT_EQ(ToUtf8(IoErrorMessage(e)),
            "ファイル「y.csv」に書き込めません（ディスクの使用量の上限に達しました）。");
  errno = ENOENT;
  CaptureLastError(e);
  EXPECT_EQ(e.error_number, ENOENT);
  EXPECT_EQ(e.windows_error, 0u);
}

}  // namespace
}  // namespace sorubex
