// Reading exactly N bytes at an offset of an archive, as both zip readers do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/byte_source.h"
#include "archive/zip_error.h"

namespace sorubex {

// Exactly `size` bytes at `offset` into `buffer`: nothing, or the kind of the failure (kRead
// with `error_number` set, or `short_kind` when the source ends first).
inline std::optional<ZipError::Kind> ReadExactly(ByteSource& source, std::uint64_t offset,
                                                 char* buffer, std::size_t size, int& error_number,
                                                 ZipError::Kind short_kind) {
  const std::size_t got = source.ReadAt(offset, buffer, size, error_number);
  if (error_number != 0) return ZipError::Kind::kRead;
  if (got != size) return short_kind;
  return std::nullopt;
}

// The same into `out`, which takes the size.
inline std::optional<ZipError::Kind> ReadExactly(ByteSource& source, std::uint64_t offset,
                                                 std::size_t size, std::string& out,
                                                 int& error_number, ZipError::Kind short_kind) {
  out.resize(size);
  return ReadExactly(source, offset, out.data(), size, error_number, short_kind);
}

}  // namespace sorubex
