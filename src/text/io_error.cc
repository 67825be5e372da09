/*
 * Builds the Japanese message for an IoError. IoErrorMessage first prepares the quoted file name
 * and an optional line phrase, then picks a sentence by the error's kind. Sentences about a failed
 * system call also take a cause from Reason, which asks the platform before the errno table here.
 * Nothing is kept between calls.
 */
#include "text/io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "text/io_error_reason.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The causes errno tells on every platform; io_error_<platform>.cc adds the platform's own.
struct ErrnoReason {
  int error_number;
  // A phrase without a final 。, because the messages set it inside （） and end the sentence after
  // them.
  const char16_t* reason;
};
constexpr ErrnoReason kErrnoReasons[] = {
    {ENOENT, u"ファイルまたはフォルダーがありません"},
    {EACCES, u"アクセスが許可されていません"},
    {EPERM, u"アクセスが許可されていません"},
    {EISDIR, u"ファイルではなくフォルダーです"},
    // A file another program holds open (Windows tells it as a sharing violation).
    {EBUSY, u"ほかのプログラムが使用中です"},
    {ENOSPC, u"ディスクの空きがありません"},
    {EROFS, u"書き込みできない場所です"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {EIO, u"ディスクまたは接続先の入出力エラーです"},
    {EFBIG, u"ファイルが大きすぎます"},
    {ENOTDIR, u"途中のフォルダーがファイルです"},
    {ENAMETOOLONG, u"名前が長すぎます"},
};

// The platform's words win. On Windows, ERROR_FILE_NOT_FOUND yields none there, so an errno of
// ENOENT gets its wording from the table.
std::u16string Reason(const IoError& e) {
  if (std::optional<std::u16string> reason = PlatformReason(e)) return *reason;
  for (const ErrnoReason& r : kErrnoReasons) {
    if (r.error_number == e.error_number) return r.reason;
  }
  // Numbers without a row end here, in the C library's words. They are converted at once because a
  // later strerror call may overwrite its buffer.
  return FromUtf8(std::strerror(e.error_number));
}

// At least four digits: é gives U+00E9. A char16_t never needs more, so the text and its NUL take
// 7 of the 8 bytes.
std::u16string Hex(char16_t c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return FromUtf8(buffer);
}

}  // namespace

// The temporary from u8string lives until the full expression ends, so the pointer stays valid
// throughout FromUtf8.
std::u16string DisplayName(const std::filesystem::path& file) {
  return FromUtf8(reinterpret_cast<const char*>(file.u8string().c_str()));
}

std::u16string IoErrorMessage(const IoError& e) {
  const auto join = JoinText;
  const std::u16string name = join({u"「", DisplayName(e.file), u"」"});
  const std::u16string where = e.line > 0 ? join({u"の ", DecimalText(e.line), u" 行目"}) : u"";
  switch (e.kind) {
    case IoError::Kind::kOpenRead:
      return join({u"ファイル", name, u"を開けません（", Reason(e), u"）。"});
    case IoError::Kind::kRead:
      return join({u"ファイル", name, where, u"を読み込めません（", Reason(e), u"）。"});
    // byte_offset counts from 0 and the message from 1, so offset 0 reads as 1 バイト目.
    case IoError::Kind::kDecode:
      return join({u"ファイル", name, where, u"（先頭から ", DecimalText(e.byte_offset + 1),
                   u" バイト目）に Shift_JIS（CP932）として読めないバイトがあります。",
                   u"Shift_JIS で保存したファイルを指定してください。"});
    case IoError::Kind::kCreate:
      return join({u"ファイル", name, u"を作成できません（", Reason(e), u"）。"});
    case IoError::Kind::kWrite:
      return join({u"ファイル", name, u"に書き込めません（", Reason(e), u"）。"});
    // The text says that no new file is left, so the caller must have removed it by then.
    case IoError::Kind::kReplace:
      return join(
          {u"ファイル", name, u"を新しいものに置き換えられません（", Reason(e), u"）。",
           u"新しいファイルは残していません。",
           u"ほかのプログラムがこのファイルを開いているときは、そのプログラムを閉じてから、",
           u"もう一度実行してください。"});
    // Needs byte_offset set, as kDecode and kBinary do.
    case IoError::Kind::kUtf8:
      return join(
          {u"ファイル", name, where, u"（先頭から ", DecimalText(e.byte_offset + 1),
           u" バイト目）に UTF-8 の文字があります。このファイルは UTF-8 で保存されているため",
           u"読めません。Shift_JIS（CP932）で保存し直してから指定してください。"});
    case IoError::Kind::kUtf16:
      return join({u"ファイル", name, u"は UTF-16 で保存されているため読めません。",
                   u"Shift_JIS（CP932）で保存し直してから指定してください。"});
    case IoError::Kind::kBinary:
      return join(
          {u"ファイル", name, where, u"（先頭から ", DecimalText(e.byte_offset + 1),
           u" バイト目）にテキストにはない NUL バイトがあります。",
           u"UTF-16 やバイナリのファイルではなく、Shift_JIS（CP932）のテキストファイルを指定して",
           u"ください。"});
    case IoError::Kind::kEncode:
      return join({u"ファイル", name, where, u"に Shift_JIS（CP932）で書けない文字「",
                   std::u16string_view(&e.character, 1), u"」（", Hex(e.character),
                   u"）があります。"});
    case IoError::Kind::kArchive:
      return e.message;
    case IoError::Kind::kFormat:
      return join(
          {u"ファイル", name, where, u"は HTML形式辞書として読めません（", e.message, u"）。"});
  }
  // Reached only when kind holds no listed value.
  return name;
}

}  // namespace sorubex
