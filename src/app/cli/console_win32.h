// The Windows console: the command line read as UTF-16, text shown with WriteConsoleW on a
// console and written as CP932 bytes to a file or a pipe (what Japanese Windows tools do).
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

// The arguments of the running process from its wide command line, as UTF-8.
std::vector<std::string> Utf8Arguments();

// What goes to a console: the UTF-8 text as UTF-16, every character kept.
std::wstring ConsoleText(std::string_view utf8);
// What goes to a file or a pipe: CP932 bytes, "?" for a character CP932 cannot hold.
std::string RedirectedBytes(std::string_view utf8);

// A stream buffer over a standard handle that writes whole characters in the form its handle
// takes: a console, or anything else.
class ConsoleStreamBuf final : public std::streambuf {
 public:
  explicit ConsoleStreamBuf(DWORD std_handle);
  ~ConsoleStreamBuf() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void WriteOut(bool everything);

  HANDLE handle_;
  bool console_;
  std::string pending_;  // UTF-8 not written yet
};

// The console control handler: Ctrl-C, Ctrl-Break and closing the console are one click on
// 中断. A close waits (briefly) for MarkRunOver, so that the run closes its files first.
BOOL WINAPI OnConsoleControl(DWORD event);
void MarkRunOver();

}  // namespace sorubex
