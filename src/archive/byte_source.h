// A file read at offsets: what the archive reader reads an archive through, so that the program
// reads from disk and the tests and the fuzzer from memory (testing/memory_byte_source.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sorubex {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The size in bytes, as it was when the source was opened.
  virtual std::uint64_t Size() const = 0;

  // Reads up to `size` bytes at `offset` into `buffer` and returns how many were read: fewer only
  // at the end of the source, or on a failure, when `error_number` is set to its errno (it is
  // left alone otherwise).
  virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                             int& error_number) = 0;
};

}  // namespace sorubex
