// The directory of a zip archive: its members, read from the central directory at its end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/byte_source.h"
#include "archive/zip_error.h"

namespace sorubex {

struct ZipEntry {
  std::u16string name;  // as CP932, or as UTF-8 when the entry's flag says so
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint64_t packed_size = 0;
  std::uint64_t size = 0;
  std::uint64_t local_header_offset = 0;
};

struct ZipDirectory {
  std::filesystem::path archive;
  // Every member's header and data lie before this offset, the start of the central directory.
  std::uint64_t data_end = 0;
  std::vector<ZipEntry> files;  // in the directory's order; folders are left out
};

// Finds the archive's end record and reads its directory, with every length and offset checked
// against the size of the source, zip64 records where 32 bits do not suffice. Nothing is returned
// and `error` says why when the archive is empty, not a zip archive, split, or broken.
std::optional<ZipDirectory> ReadZipDirectory(ByteSource& source,
                                             const std::filesystem::path& archive, ZipError& error);

}  // namespace sorubex
