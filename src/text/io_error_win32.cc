#include <windows.h>

#include <cerrno>
#include <memory>

#include "text/io_error_reason.h"
#include "text/utf.h"

namespace sorubex {
namespace {

struct LocalFreer {
  void operator()(wchar_t* p) const { LocalFree(p); }
};

// Windows's own sentence for the error in the user's language, without its final full stop,
// as it stands in parentheses in our sentence.
std::optional<std::u16string> SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFreer> owned(text);
  if (n == 0 || text == nullptr) return std::nullopt;
  std::u16string message(reinterpret_cast<const char16_t*>(text), n);
  while (!message.empty() &&
         (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' ' ||
          message.back() == u'。' || message.back() == u'.')) {
    message.pop_back();
  }
  if (message.empty()) return std::nullopt;
  return message;
}

}  // namespace

std::optional<std::u16string> PlatformReason(const IoError& error) {
  const DWORD code = error.windows_error;
  // A missing file or folder is told in the program's own words, as on every platform: errno
  // says it as well, and the system's sentence for it may not even be in Japanese.
  if (code == 0 || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
    return std::nullopt;
  }
  // The common case: the input is still open in Excel, which opens files without sharing.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
    return u"ほかのプログラム（Excel など）がこのファイルを使用中です。"
           u"そのプログラムでファイルを閉じてから、もう一度実行してください";
  }
  if (std::optional<std::u16string> message = SystemMessage(code)) return message;
  return u"Windows のエラー " + DecimalText(code);
}

void CaptureLastError(IoError& error) {
  error.windows_error = GetLastError();
  error.error_number = errno;
}

}  // namespace sorubex
