// An open file as the line reader and writer see it: bytes in or out, and the error number
// (an errno value) of what failed. The file seam (run/file_system.h) opens them: on the disk, or
// in memory for tests.
#pragma once

#include <cstddef>
#include <string>

namespace sorubex {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes into `buffer` and returns how many it read: fewer only at the end
  // of the file or on a failure, which sets `error_number` (otherwise left as it is).
  virtual std::size_t Read(char* buffer, std::size_t size, int& error_number) = 0;
  // After a failed read, the whole message of a file that knows more than an error number (a
  // member read out of an archive: which one, and what is wrong with it); empty otherwise.
  virtual std::u16string FailureMessage() const { return {}; }
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;  // closes the file if Close was not called
  // Writes the bytes and returns how many it wrote: fewer only on a failure, which sets
  // `error_number` (otherwise left as it is).
  virtual std::size_t Write(const char* data, std::size_t size, int& error_number) = 0;
  // Puts the bytes over the file's first ones, written before (a header known only once the
  // rest is), and returns how many it wrote, as Write does. Nothing is written after it.
  virtual std::size_t RewriteStart(const char* data, std::size_t size, int& error_number) = 0;
  // Writes out what is still held and closes the file: 0, or the error number of a failure.
  virtual int Close() = 0;
};

}  // namespace sorubex
