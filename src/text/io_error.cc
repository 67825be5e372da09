#include "text/io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "text/utf.h"

namespace sorubex {
namespace {

std::u16string Reason(int error_number) {
  switch (error_number) {
    case ENOENT:
      return u"ファイルまたはフォルダーがありません";
    case EACCES:
    case EPERM:
      return u"アクセスが許可されていません";
    case EISDIR:
      return u"ファイルではなくフォルダーです";
    case EBUSY:  // a file another program holds open (Windows tells it as a sharing violation)
      return u"ほかのプログラムが使用中です";
    case ENOSPC:
      return u"ディスクの空きがありません";
    case EROFS:
      return u"書き込みできない場所です";
    case EMFILE:
    case ENFILE:
      return u"開いているファイルが多すぎます";
    case EIO:
      return u"ディスクまたは接続先の入出力エラーです";
    case EDQUOT:
      return u"ディスクの使用量の上限に達しました";
    case EFBIG:
      return u"ファイルが大きすぎます";
    case ENOTDIR:
      return u"途中のフォルダーがファイルです";
    case ENAMETOOLONG:
      return u"名前が長すぎます";
    default:
      return FromUtf8(std::strerror(error_number));
  }
}

std::u16string Number(std::int64_t n) { return FromUtf8(std::to_string(n)); }

std::u16string Hex(char16_t c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return FromUtf8(buffer);
}

}  // namespace

std::u16string DisplayName(const std::filesystem::path& file) {
  return FromUtf8(reinterpret_cast<const char*>(file.u8string().c_str()));
}

std::u16string IoErrorMessage(const IoError& e) {
  // Appends into one string: chains of operator+ on u16string set off a false -Wrestrict in
  // GCC 12 at -O3.
  const auto join = [](std::initializer_list<std::u16string_view> pieces) {
    std::u16string text;
    for (std::u16string_view piece : pieces) text += piece;
    return text;
  };
  const std::u16string name = join({u"「", DisplayName(e.file), u"」"});
  const std::u16string where = e.line > 0 ? join({u"の ", Number(e.line), u" 行目"}) : u"";
  switch (e.kind) {
    case IoError::Kind::kOpenRead:
      return join({u"ファイル", name, u"を開けません（", Reason(e.error_number), u"）。"});
    case IoError::Kind::kRead:
      return join(
          {u"ファイル", name, where, u"を読み込めません（", Reason(e.error_number), u"）。"});
    case IoError::Kind::kDecode:
      return join({u"ファイル", name, where, u"（先頭から ", Number(e.byte_offset + 1),
                   u" バイト目）に Shift_JIS（CP932）として読めないバイトがあります。",
                   u"Shift_JIS で保存したファイルを指定してください。"});
    case IoError::Kind::kCreate:
      return join({u"ファイル", name, u"を作成できません（", Reason(e.error_number), u"）。"});
    case IoError::Kind::kWrite:
      return join({u"ファイル", name, u"に書き込めません（", Reason(e.error_number), u"）。",
                   u"このファイルは完成していません。"});
    case IoError::Kind::kUtf8:
      return join(
          {u"ファイル", name, where, u"（先頭から ", Number(e.byte_offset + 1),
           u" バイト目）に UTF-8 の文字があります。このファイルは UTF-8 で保存されているため",
           u"読めません。Shift_JIS（CP932）で保存し直してから指定してください。"});
    case IoError::Kind::kUtf16:
      return join({u"ファイル", name, u"は UTF-16 で保存されているため読めません。",
                   u"Shift_JIS（CP932）で保存し直してから指定してください。"});
    case IoError::Kind::kBinary:
      return join(
          {u"ファイル", name, where, u"（先頭から ", Number(e.byte_offset + 1),
           u" バイト目）にテキストにはない NUL バイトがあります。",
           u"UTF-16 やバイナリのファイルではなく、Shift_JIS（CP932）のテキストファイルを指定して",
           u"ください。"});
    case IoError::Kind::kEncode:
      return join({u"ファイル", name, where, u"に Shift_JIS（CP932）で書けない文字「",
                   std::u16string_view(&e.character, 1), u"」（", Hex(e.character),
                   u"）があります。", u"このファイルは完成していません。"});
  }
  return name;
}

}  // namespace sorubex
