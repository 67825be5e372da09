// What went wrong with a file, told so that the user can act on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sorubex {

struct IoError {
  // kUtf8, kUtf16: the file is text in another encoding; kBinary: it holds a NUL byte, which no
  // text file does (UTF-16 without a byte order mark, or binary data). kArchive: the file is a
  // zip archive, or a member of one, that cannot be read; `message` tells it whole. kFormat: the
  // line `line` of the file is not in the form the file must have; `message` says what is wrong.
  enum class Kind {
    kOpenRead,
    kRead,
    kDecode,
    kCreate,
    kWrite,
    kReplace,  // a finished file could not be put in place of the old one
    kEncode,
    kUtf8,
    kUtf16,
    kBinary,
    kArchive,
    kFormat
  };
  Kind kind;
  std::filesystem::path file{};
  std::int64_t line = 0;            // 1-based; 0 where no line is concerned
  std::int64_t byte_offset = 0;     // from the start of the file (kDecode, kBinary)
  int error_number = 0;             // errno of the failed call (kOpenRead..kWrite)
  char16_t character = 0;           // the character that cannot be written (kEncode)
  std::uint32_t windows_error = 0;  // GetLastError() of a failed Windows call; 0 elsewhere
  std::u16string message{};         // kArchive: the whole sentences; kFormat: what is wrong
};

// One Japanese sentence naming the file, the line where there is one, and the cause: the
// system's own words for a Windows error, in the user's language.
std::u16string IoErrorMessage(const IoError& error);

// Right after a failed call: its cause into `error` (errno, and on Windows GetLastError()).
void CaptureLastError(IoError& error);

// The name of a file as the user gave it, for messages.
std::u16string DisplayName(const std::filesystem::path& file);

}  // namespace sorubex
