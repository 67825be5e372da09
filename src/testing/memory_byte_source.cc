/*
 * Copies a range out of the held bytes, cut short at their end, and leaves the error number
 * untouched.
 */
#include "testing/memory_byte_source.h"

#include <algorithm>
#include <cstring>

namespace sorubex {

std::size_t MemoryByteSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                                     int& /*error_number*/) {
  // Keeps the subtraction below from wrapping.
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - offset);
  std::memcpy(buffer, bytes_.data() + offset, n);
  return n;
}

}  // namespace sorubex
