#include "archive/zip_directory.h"

#include <algorithm>
#include <string_view>

#include "archive/little_endian.h"
#include "archive/read_exactly.h"
#include "archive/zip_extra.h"
#include "archive/zip_format.h"
#include "text/cp932.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// About 300,000 members; anything larger is no archive this program is given.
constexpr std::uint64_t kMaxDirectorySize = std::uint64_t{16} << 20;

// What the end record says, from its zip64 form where there is one.
struct EndRecord {
  std::uint64_t entries = 0;
  std::uint64_t directory_size = 0;
  std::uint64_t directory_offset = 0;
  std::uint64_t directory_end = 0;  // the directory must end here: at the (zip64) end record
};

// CP932 as Japanese archivers write names; a byte that is not CP932 shows as U+FFFD, so that the
// name can still be shown and chosen by its extension.
std::u16string DecodeCp932Name(std::string_view raw) {
  std::u16string name;
  std::size_t bad = 0;
  if (DecodeCp932(raw, name, bad)) return name;
  // From the first bad byte on, one character at a time, so that a name of 64 KiB of bad bytes
  // costs no more than a good one.
  for (std::size_t i = bad; i < raw.size();) {
    if (DecodeCp932(raw.substr(i, 1), name, bad)) {
      ++i;
    } else if (i + 1 < raw.size() && DecodeCp932(raw.substr(i, 2), name, bad)) {
      i += 2;
    } else {
      name += u'\uFFFD';
      ++i;
    }
  }
  return name;
}

std::u16string DecodeName(std::string_view raw, std::uint16_t flags, std::string_view extra) {
  if (flags & zip::kFlagUtf8) return FromUtf8(raw);
  if (const std::optional<std::string_view> utf8 = zip::UnicodePathName(extra, raw)) {
    return FromUtf8(*utf8);
  }
  return DecodeCp932Name(raw);
}

bool IsFolder(std::u16string_view name) {
  return !name.empty() && (name.back() == u'/' || name.back() == u'\\');
}

class DirectoryReader {
 public:
  DirectoryReader(ByteSource& source, const std::filesystem::path& archive, ZipError& error)
      : source_(source), archive_(archive), error_(error) {}

  std::optional<ZipDirectory> Read();

 private:
  bool Fail(ZipError::Kind kind) {
    error_ = ZipError{.kind = kind, .archive = archive_};
    return false;
  }
  // Exactly `size` bytes at `offset`; a source that ends before fails with `short_kind`.
  bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out, ZipError::Kind short_kind);
  bool FindEnd(EndRecord& end);
  bool ReadZip64End(std::uint64_t end_offset, EndRecord& end);
  bool ReadEntry(LittleEndianReader& r, std::uint64_t data_end, ZipEntry& entry);

  ByteSource& source_;
  const std::filesystem::path& archive_;
  ZipError& error_;
};

bool DirectoryReader::ReadAt(std::uint64_t offset, std::size_t size, std::string& out,
                             ZipError::Kind short_kind) {
  int error_number = 0;
  if (const auto kind = ReadExactly(source_, offset, size, out, error_number, short_kind)) {
    Fail(*kind);
    error_.error_number = error_number;
    return false;
  }
  return true;
}

bool DirectoryReader::FindEnd(EndRecord& end) {
  const std::uint64_t size = source_.Size();
  if (size == 0) return Fail(ZipError::Kind::kEmpty);
  if (size < zip::kEndSize) return Fail(ZipError::Kind::kNotZip);
  // The end record is followed by a comment of up to 64 KiB; the last record whose comment ends
  // the file is the one, else the last whose comment fits in it (bytes appended after the
  // archive, as some downloads get).
  const auto tail_size =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, zip::kEndSize + zip::kMaxCommentSize));
  const std::uint64_t tail_offset = size - tail_size;
  std::string tail;
  if (!ReadAt(tail_offset, tail_size, tail, ZipError::Kind::kNotZip)) return false;
  std::optional<std::size_t> found;
  for (std::size_t pos = tail_size - zip::kEndSize + 1; pos-- > 0;) {
    LittleEndianReader r(std::string_view(tail).substr(pos, zip::kEndSize));
    if (r.U32() != zip::kEndSignature) continue;
    r.Take(16);
    const std::size_t record_end = pos + zip::kEndSize + r.U16();
    if (record_end == tail_size) {
      found = pos;
      break;
    }
    if (record_end < tail_size && !found) found = pos;
  }
  if (!found) return Fail(ZipError::Kind::kNotZip);

  LittleEndianReader r(std::string_view(tail).substr(*found, zip::kEndSize));
  r.U32();
  const std::uint16_t disk = r.U16();
  const std::uint16_t directory_disk = r.U16();
  const std::uint16_t entries_here = r.U16();
  const std::uint16_t entries = r.U16();
  const std::uint32_t directory_size = r.U32();
  const std::uint32_t directory_offset = r.U32();
  const std::uint64_t end_offset = tail_offset + *found;
  end = EndRecord{entries, directory_size, directory_offset, end_offset};

  std::string locator;
  if (end_offset >= zip::kZip64LocatorSize &&
      !ReadAt(end_offset - zip::kZip64LocatorSize, zip::kZip64LocatorSize, locator,
              ZipError::Kind::kNotZip)) {
    return false;
  }
  if (LittleEndianReader(locator).U32() == zip::kZip64LocatorSignature) {
    return ReadZip64End(end_offset, end);
  }
  if (entries == zip::kZip64Marker16 || directory_size == zip::kZip64Marker32 ||
      directory_offset == zip::kZip64Marker32) {
    return Fail(ZipError::Kind::kBadDirectory);  // marked for zip64, which is not there
  }
  if (disk != 0 || directory_disk != 0) return Fail(ZipError::Kind::kSpanned);
  return entries_here == entries || Fail(ZipError::Kind::kBadDirectory);
}

bool DirectoryReader::ReadZip64End(std::uint64_t end_offset, EndRecord& end) {
  const std::uint64_t locator_offset = end_offset - zip::kZip64LocatorSize;
  std::string bytes;
  if (!ReadAt(locator_offset, zip::kZip64LocatorSize, bytes, ZipError::Kind::kNotZip)) {
    return false;
  }
  LittleEndianReader locator(bytes);
  locator.U32();
  const std::uint32_t record_disk = locator.U32();
  const std::uint64_t record_offset = locator.U64();
  const std::uint32_t disks = locator.U32();
  if (record_disk != 0 || disks > 1) return Fail(ZipError::Kind::kSpanned);
  if (record_offset > locator_offset || locator_offset - record_offset < zip::kZip64EndSize) {
    return Fail(ZipError::Kind::kBadDirectory);
  }
  if (!ReadAt(record_offset, zip::kZip64EndSize, bytes, ZipError::Kind::kBadDirectory)) {
    return false;
  }
  LittleEndianReader r(bytes);
  if (r.U32() != zip::kZip64EndSignature) return Fail(ZipError::Kind::kBadDirectory);
  r.U64();  // size of the record
  r.U16();  // version made by
  r.U16();  // version needed
  const std::uint32_t disk = r.U32();
  const std::uint32_t directory_disk = r.U32();
  const std::uint64_t entries_here = r.U64();
  const std::uint64_t entries = r.U64();
  const std::uint64_t directory_size = r.U64();
  const std::uint64_t directory_offset = r.U64();
  if (disk != 0 || directory_disk != 0) return Fail(ZipError::Kind::kSpanned);
  if (entries_here != entries) return Fail(ZipError::Kind::kBadDirectory);
  end = EndRecord{entries, directory_size, directory_offset, record_offset};
  return true;
}

bool DirectoryReader::ReadEntry(LittleEndianReader& r, std::uint64_t data_end, ZipEntry& e) {
  if (r.U32() != zip::kCentralHeaderSignature) return Fail(ZipError::Kind::kBadDirectory);
  r.U16();  // version made by
  r.U16();  // version needed
  e.flags = r.U16();
  e.method = r.U16();
  r.U32();  // time and date
  e.crc32 = r.U32();
  zip::Zip64Values values;
  values.packed_size = r.U32();
  values.size = r.U32();
  const std::uint16_t name_size = r.U16();
  const std::uint16_t extra_size = r.U16();
  const std::uint16_t comment_size = r.U16();
  values.disk = r.U16();
  r.U16();  // internal attributes
  r.U32();  // external attributes
  values.local_header_offset = r.U32();
  const std::string_view raw_name = r.Take(name_size);
  const std::string_view extra = r.Take(extra_size);
  r.Take(comment_size);
  if (!r.ok() || !zip::ApplyZip64Extra(extra, values)) return Fail(ZipError::Kind::kBadDirectory);
  if (values.disk != 0) return Fail(ZipError::Kind::kSpanned);
  // The local header and the packed data must lie before the directory.
  if (data_end < zip::kLocalHeaderSize ||
      values.local_header_offset > data_end - zip::kLocalHeaderSize ||
      values.packed_size > data_end - zip::kLocalHeaderSize - values.local_header_offset) {
    return Fail(ZipError::Kind::kBadDirectory);
  }
  e.packed_size = values.packed_size;
  e.size = values.size;
  e.local_header_offset = values.local_header_offset;
  e.name = DecodeName(raw_name, e.flags, extra);
  return true;
}

std::optional<ZipDirectory> DirectoryReader::Read() {
  EndRecord end;
  if (!FindEnd(end)) return std::nullopt;
  if (end.directory_offset > end.directory_end ||
      end.directory_size > end.directory_end - end.directory_offset) {
    Fail(ZipError::Kind::kBadDirectory);
    return std::nullopt;
  }
  if (end.directory_size > kMaxDirectorySize) {
    Fail(ZipError::Kind::kDirectoryTooLarge);
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadAt(end.directory_offset, static_cast<std::size_t>(end.directory_size), bytes,
              ZipError::Kind::kBadDirectory)) {
    return std::nullopt;
  }
  ZipDirectory directory{archive_, end.directory_offset, {}};
  LittleEndianReader r(bytes);
  for (std::uint64_t i = 0; i < end.entries; ++i) {
    ZipEntry entry;
    if (!ReadEntry(r, end.directory_offset, entry)) return std::nullopt;
    if (!IsFolder(entry.name)) directory.files.push_back(std::move(entry));
  }
  return directory;
}

}  // namespace

std::optional<ZipDirectory> ReadZipDirectory(ByteSource& source,
                                             const std::filesystem::path& archive,
                                             ZipError& error) {
  return DirectoryReader(source, archive, error).Read();
}

}  // namespace sorubex
