/*
 * Pins the exact sentences shown to the user when a file operation fails. Each table row pairs an
 * operation and an errno with its expected message, and one loop builds the error, formats it and
 * compares it as UTF-8. The operation decides the main clause, the errno the reason in brackets.
 */
#include "text/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "text/utf.h"

namespace sorubex {
namespace {

// The causes errno tells, word for word, as every platform says them.
TEST(IoErrorMessage, NamesTheFileTheLineAndTheCause) {
  struct Case {
    IoError::Kind kind;
    int error_number;
    // Zero leaves the line out of the message; 12 in the read case gives "12 行目".
    std::int64_t line;
    const char* message;
  } cases[] = {
      {IoError::Kind::kOpenRead, ENOENT, 0,
       "ファイル「y.csv」を開けません（ファイルまたはフォルダーがありません）。"},
      {IoError::Kind::kOpenRead, EACCES, 0,
       "ファイル「y.csv」を開けません（アクセスが許可されていません）。"},
      {IoError::Kind::kOpenRead, EISDIR, 0,
       "ファイル「y.csv」を開けません（ファイルではなくフォルダーです）。"},
      {IoError::Kind::kRead, EIO, 12,
       "ファイル「y.csv」の 12 行目を読み込めません（ディスクまたは接続先の入出力エラーです）。"},
      {IoError::Kind::kCreate, EROFS, 0,
       "ファイル「y.csv」を作成できません（書き込みできない場所です）。"},
      {IoError::Kind::kCreate, EMFILE, 0,
       "ファイル「y.csv」を作成できません（開いているファイルが多すぎます）。"},
      {IoError::Kind::kWrite, ENOSPC, 0,
       "ファイル「y.csv」に書き込めません（ディスクの空きがありません）。"},
      {IoError::Kind::kWrite, EFBIG, 0,
       "ファイル「y.csv」に書き込めません（ファイルが大きすぎます）。"},
      {IoError::Kind::kCreate, ENOTDIR, 0,
       "ファイル「y.csv」を作成できません（途中のフォルダーがファイルです）。"},
      {IoError::Kind::kCreate, ENAMETOOLONG, 0,
       "ファイル「y.csv」を作成できません（名前が長すぎます）。"},
      // An old output another program holds: the new one is not kept anywhere.
      {IoError::Kind::kReplace, EBUSY, 0,
       "ファイル「y.csv」を新しいものに置き換えられません（ほかのプログラムが使用中です）。"
       "新しいファイルは残していません。ほかのプログラムがこのファイルを開いているときは、"
       "そのプログラムを閉じてから、もう一度実行してください。"},
  };
  for (const Case& c : cases) {
    // A new error for each row, with unnamed members at their defaults, keeps one case from
    // affecting the next.
    IoError e{.kind = c.kind, .file = "y.csv"};
    e.error_number = c.error_number;
    e.line = c.line;
    EXPECT_EQ(ToUtf8(IoErrorMessage(e)), c.message);
  }
}

}  // namespace
}  // namespace sorubex
