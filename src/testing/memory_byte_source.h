// An archive held in memory, read at offsets as the zip reader reads a file: for the tests and
// the fuzzer.
#pragma once

#include <cstdint>
#include <string>

#include "archive/byte_source.h"

namespace sorubex {

// Bytes held in memory.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override;

 private:
  std::string bytes_;
};

}  // namespace sorubex
