/*
 * Turns the wide command line into UTF-8 arguments and carries UTF-8 output to a Windows standard
 * handle. ConsoleStreamBuf collects bytes in pending_ and passes them on at a line feed, at
 * kFlushSize or on a flush, as UTF-16 for a console and as CP932 otherwise. A character cut off at
 * the end of the buffer waits there for its remaining bytes.
 */
#include "app/cli/console_win32.h"

#include <shellapi.h>

#include <memory>

#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// CommandLineToArgvW returns the pointers and their strings as one block, so a single LocalFree
// releases both.
struct LocalFreer {
  void operator()(wchar_t** p) const { LocalFree(p); }
};

constexpr std::size_t kFlushSize = 4096;

// The length of the longest front part of `utf8` that ends on a whole character.
std::size_t WholeCharacters(std::string_view utf8) {
  // Steps back over continuation bytes to the lead byte and compares the length it announces with
  // the bytes present. For a tail E3 81, back is 1 and needed is 3, so both bytes are held back;
  // with E3 81 82 the whole text goes out.
  std::size_t end = utf8.size();
  std::size_t back = 0;
  while (back < 4 && back < end &&
         (static_cast<unsigned char>(utf8[end - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  // Empty text, or nothing but continuation bytes: there is no lead byte to wait for.
  if (back == end) return end;
  const auto lead = static_cast<unsigned char>(utf8[end - 1 - back]);
  const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return back + 1 < needed ? end - 1 - back : end;
}

}  // namespace

std::vector<std::string> Utf8Arguments() {
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalFreer> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  if (argv == nullptr) return arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back(ToUtf8(reinterpret_cast<const char16_t*>(argv.get()[i])));
  }
  return arguments;
}

std::wstring ConsoleText(std::string_view utf8) {
  const std::u16string text = FromUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string RedirectedBytes(std::string_view utf8) {
  const std::u16string text = FromUtf8(utf8);
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A surrogate pair is one character, and never one CP932 has.
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00 &&
                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    std::string one;
    std::size_t bad = 0;
    if (!pair && EncodeCp932(std::u16string_view(&text[i], 1), one, bad)) {
      bytes += one;
    } else {
      bytes += '?';
      // Skips the second half, so that a pair gives one "?" and not two.
      if (pair) ++i;
    }
  }
  return bytes;
}

ConsoleStreamBuf::ConsoleStreamBuf(DWORD std_handle) : handle_(GetStdHandle(std_handle)) {
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, which is how the two are told apart from a console.
  console_ =
      handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr && GetConsoleMode(handle_, &mode);
}

// Nothing can complete a partial character any more, so the rest is written as it is.
ConsoleStreamBuf::~ConsoleStreamBuf() { WriteOut(true); }

// No put area is set, so each character written to the stream arrives here.
ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (c == '\n' || pending_.size() >= kFlushSize) WriteOut(false);
  return c;
}

int ConsoleStreamBuf::sync() {
  WriteOut(false);
  return 0;
}

void ConsoleStreamBuf::WriteOut(bool everything) {
  if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr) {
    // Without a handle the text is dropped, or pending_ would keep growing.
    pending_.clear();
    return;
  }
  const std::size_t n = everything ? pending_.size() : WholeCharacters(pending_);
  if (n == 0) return;
  const std::string_view text(pending_.data(), n);
  if (console_) {
    const std::wstring wide = ConsoleText(text);
    DWORD written = 0;
    WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    // A console program's lines end in CR LF when they go to a file.
    std::string bytes;
    // Going byte by byte is possible because the second byte of a CP932 character is never 0x0A.
    for (char c : RedirectedBytes(text)) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    DWORD written = 0;
    WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  pending_.erase(0, n);
}

}  // namespace sorubex
