/*
 * Unpacks one archive member in a single forward pass. Open refuses what the directory entry
 * already rules out, then holds the local header against that entry and builds a reader that knows
 * where the data starts. Read takes its bytes from ReadStored or ReadDeflated, which both draw on
 * ReadPacked, and keeps a running count and CRC-32. Once the data ends, CheckEnd compares these
 * with the recorded values and, if the flags call for it, looks for the data descriptor. Bytes
 * handed out before that point are therefore not yet verified.
 */
#include "archive/zip_member_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "archive/little_endian.h"
#include "archive/read_exactly.h"
#include "archive/zip_extra.h"
#include "archive/zip_format.h"

namespace sorubex {
namespace {

// Packed bytes read from the archive at a time: small enough to be cheap, large enough that the
// reads cost little beside inflating.
constexpr std::size_t kInputChunk = 64 << 10;

bool IsEncrypted(std::uint16_t flags, std::uint16_t method) {
  return (flags & (zip::kFlagEncrypted | zip::kFlagStrongEncryption)) != 0 ||
         method == zip::kMethodAes;
}

// The local header in front of the member's data: it must agree with the directory. Returns the
// offset of the data, or sets `error`.
std::optional<std::uint64_t> CheckLocalHeader(ByteSource& source, const ZipDirectory& directory,
                                              const ZipEntry& member, std::uint16_t& flags,
                                              ZipError& error) {
  using Kind = ZipError::Kind;
  auto fail = [&](Kind kind) -> std::optional<std::uint64_t> {
    error.kind = kind;
    return std::nullopt;
  };
  std::string header;
  if (auto kind = ReadExactly(source, member.local_header_offset, zip::kLocalHeaderSize, header,
                              error.error_number, Kind::kBadLocalHeader)) {
    return fail(*kind);
  }
  LittleEndianReader r(header);
  if (r.U32() != zip::kLocalHeaderSignature) return fail(Kind::kBadLocalHeader);
  r.U16();  // version needed
  flags = r.U16();
  const std::uint16_t method = r.U16();
  r.U32();  // time and date
  const std::uint32_t crc = r.U32();
  std::uint64_t packed_size = r.U32();
  std::uint64_t size = r.U32();
  const std::uint16_t name_size = r.U16();
  const std::uint16_t extra_size = r.U16();
  // Asked before the methods are compared, so that a member whose local header alone says it is
  // encrypted is reported as such and not as a bad header.
  if (IsEncrypted(flags, method)) return fail(Kind::kEncrypted);
  if (method != member.method) return fail(Kind::kBadLocalHeader);
  const std::uint64_t extra_offset = member.local_header_offset + zip::kLocalHeaderSize + name_size;
  const std::uint64_t data_offset = extra_offset + extra_size;
  // The first test keeps the unsigned subtraction in the second from wrapping, and comparing with
  // the room left, not with a sum, means a huge recorded size cannot overflow: with data_end 500
  // and data_offset 450, a packed_size above 50 fails.
  if (data_offset > directory.data_end || member.packed_size > directory.data_end - data_offset) {
    return fail(Kind::kBadLocalHeader);
  }
  // With a data descriptor the header's CRC and sizes may be 0; the descriptor is checked instead.
  if (flags & zip::kFlagDataDescriptor) return data_offset;
  // A 32-bit field holding the marker means that the real size is in the zip64 extra, so the extra
  // must be applied before the sizes are compared.
  if (size == zip::kZip64Marker32 || packed_size == zip::kZip64Marker32) {
    std::string extra;
    if (auto kind = ReadExactly(source, extra_offset, extra_size, extra, error.error_number,
                                Kind::kBadLocalHeader)) {
      return fail(*kind);
    }
    if (!zip::ApplyLocalZip64Extra(extra, size, packed_size)) return fail(Kind::kBadLocalHeader);
  }
  if (size != member.size || packed_size != member.packed_size) return fail(Kind::kSizeMismatch);
  if (crc != member.crc32) return fail(Kind::kBadLocalHeader);
  return data_offset;
}

}  // namespace

// inflateEnd needs the struct to free zlib's own state, so the delete comes second. After a failed
// inflateInit2 it finds no state and frees nothing.
void ZipMemberReader::InflateEnd::operator()(z_stream_s* stream) const {
  inflateEnd(stream);
  delete stream;
}

// Takes the source over at once, so a refusal destroys it too. The checks on the directory entry
// come first and cost no read.
std::unique_ptr<ZipMemberReader> ZipMemberReader::Open(std::unique_ptr<ByteSource> source,
                                                       const ZipDirectory& directory,
                                                       const ZipEntry& member, ZipError& error) {
  using Kind = ZipError::Kind;
  error = ZipError{.kind = Kind::kRead,
                   .archive = directory.archive,
                   .member = member.name,
                   .method = member.method};
  auto fail = [&](Kind kind) -> std::unique_ptr<ZipMemberReader> {
    error.kind = kind;
    return nullptr;
  };
  if (IsEncrypted(member.flags, member.method)) return fail(Kind::kEncrypted);
  if (member.method != zip::kMethodStored && member.method != zip::kMethodDeflated) {
    return fail(Kind::kUnsupportedMethod);
  }
  if (member.method == zip::kMethodStored && member.packed_size != member.size) {
    return fail(Kind::kSizeMismatch);
  }
  std::uint16_t flags = 0;
  const std::optional<std::uint64_t> data_offset =
      CheckLocalHeader(*source, directory, member, flags, error);
  if (!data_offset) return nullptr;
  std::unique_ptr<ZipMemberReader> reader(
      new ZipMemberReader(std::move(source), directory, member, *data_offset));
  // The local header's flags replace the directory's, which the constructor put there: CheckEnd
  // goes by them to decide whether a descriptor follows the data.
  reader->flags_ = flags;
  if (member.method == zip::kMethodDeflated) {
    std::unique_ptr<z_stream_s, InflateEnd> stream(new z_stream_s{});
    // Raw deflate: a zip member has no zlib header or trailer.
    if (inflateInit2(stream.get(), -MAX_WBITS) != Z_OK) {
      error.error_number = ENOMEM;
      return fail(Kind::kRead);
    }
    reader->inflate_ = std::move(stream);
    reader->input_.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(kInputChunk, std::max<std::uint64_t>(member.packed_size, 1))));
  }
  return reader;
}

ZipMemberReader::ZipMemberReader(std::unique_ptr<ByteSource> source, const ZipDirectory& directory,
                                 const ZipEntry& member, std::uint64_t data_offset)
    : source_(std::move(source)),
      error_{.kind = ZipError::Kind::kRead,
             .archive = directory.archive,
             .member = member.name,
             .method = member.method},
      flags_(member.flags),
      crc32_(member.crc32),
      size_(member.size),
      packed_size_(member.packed_size),
      data_offset_(data_offset),
      data_end_(directory.data_end) {}

ZipMemberReader::~ZipMemberReader() = default;

// Bytes still waiting in input_ are taken off: 65536 read with 1536 not yet inflated count as
// 64000. CheckEnd relies on this to notice data left over after the stream.
std::uint64_t ZipMemberReader::packed_bytes_read() const {
  return inflate_ ? packed_read_ - inflate_->avail_in : packed_read_;
}

bool ZipMemberReader::Fail(ZipError::Kind kind, int error_number) {
  error_.kind = kind;
  error_.error_number = error_number;
  failed_ = true;
  return false;
}

std::optional<std::size_t> ZipMemberReader::Read(char* buffer, std::size_t size) {
  if (failed_) return std::nullopt;
  // A size of 0 also gives 0, so a caller who wants to recognise the end must ask for at least one
  // byte.
  if (at_end_ || size == 0) return 0;
  std::size_t got = 0;
  if (!(inflate_ ? ReadDeflated(buffer, size, got) : ReadStored(buffer, size, got))) {
    return std::nullopt;
  }
  unpacked_crc32_ = crc32_z(unpacked_crc32_, reinterpret_cast<const Bytef*>(buffer), got);
  unpacked_ += got;
  // More than recorded is a fault found at once, not after unpacking without bound.
  if (unpacked_ > size_) {
    Fail(ZipError::Kind::kSizeMismatch);
    return std::nullopt;
  }
  // Checked before this call's bytes are returned, so they are withheld if the member proves
  // wrong.
  if (at_end_ && !CheckEnd()) return std::nullopt;
  return got;
}

bool ZipMemberReader::ReadPacked(char* buffer, std::size_t size, std::size_t& got) {
  int error_number = 0;
  // Within the directory's bounds, so a short read means the file has become shorter since it was
  // opened.
  if (auto kind = ReadExactly(*source_, data_offset_ + packed_read_, buffer, size, error_number,
                              ZipError::Kind::kTruncatedData)) {
    return Fail(*kind, error_number);
  }
  got = size;
  packed_read_ += got;
  return true;
}

// 100000 packed bytes read with a 65536-byte buffer come as 65536 and then 34464, the second call
// setting at_end_. An empty member ends on its first call.
bool ZipMemberReader::ReadStored(char* buffer, std::size_t size, std::size_t& got) {
  const auto n =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, packed_size_ - packed_read_));
  if (!ReadPacked(buffer, n, got)) return false;
  at_end_ = packed_read_ == packed_size_;
  return true;
}

bool ZipMemberReader::ReadDeflated(char* buffer, std::size_t size, std::size_t& got) {
  z_stream_s& s = *inflate_;
  const auto wanted =
      static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
  s.next_out = reinterpret_cast<Bytef*>(buffer);
  s.avail_out = wanted;
  // inflate may use up a whole chunk without giving a byte, and returning 0 then would look like
  // the end, so the loop goes on until there is output or the stream ends.
  while (s.avail_out == wanted) {
    // Refilled only when used up, as next_in points into input_ and a refill overwrites it.
    if (s.avail_in == 0 && packed_read_ < packed_size_) {
      const auto n = static_cast<std::size_t>(
          std::min<std::uint64_t>(input_.size(), packed_size_ - packed_read_));
      std::size_t read = 0;
      if (!ReadPacked(input_.data(), n, read)) return false;
      s.next_in = reinterpret_cast<Bytef*>(input_.data());
      s.avail_in = static_cast<uInt>(read);
    }
    const int status = inflate(&s, Z_NO_FLUSH);
    // If the previous call's output filled the buffer exactly, the end may show only now, with no
    // bytes: Read then checks it and returns 0.
    if (status == Z_STREAM_END) {
      at_end_ = true;
      break;
    }
    if (status == Z_OK) continue;
    if (status == Z_BUF_ERROR && s.avail_in == 0 && packed_read_ == packed_size_) {
      return Fail(ZipError::Kind::kTruncatedData);
    }
    if (status == Z_MEM_ERROR) return Fail(ZipError::Kind::kRead, ENOMEM);
    return Fail(ZipError::Kind::kCorruptData);
  }
  got = wanted - s.avail_out;
  return true;
}

bool ZipMemberReader::CheckEnd() {
  // A deflated stream that ends before the recorded packed size has bytes after it that
  // belong to nothing.
  if (unpacked_ != size_ || packed_bytes_read() != packed_size_) {
    return Fail(ZipError::Kind::kSizeMismatch);
  }
  if (unpacked_crc32_ != crc32_) return Fail(ZipError::Kind::kCrcMismatch);
  return (flags_ & zip::kFlagDataDescriptor) == 0 || CheckDataDescriptor();
}

bool ZipMemberReader::CheckDataDescriptor() {
  // Its four forms: with or without its signature, sizes of 32 or 64 bits.
  const std::uint64_t at = data_offset_ + packed_size_;
  // 24 is the longest form: signature 4, CRC 4 and two sizes of 8. Near data_end_ fewer bytes may
  // be left, and 12 are enough for the shortest. CheckLocalHeader has made sure that `at` is not
  // past data_end_.
  const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(24, data_end_ - at));
  std::string bytes;
  int error_number = 0;
  if (auto kind = ReadExactly(*source_, at, available, bytes, error_number,
                              ZipError::Kind::kTruncatedData)) {
    return Fail(*kind, error_number);
  }
  for (const bool signed_form : {true, false}) {
    for (const bool wide : {false, true}) {
      // Each form is tried from the first byte again. The unsigned ones come last, so a CRC that
      // happens to equal the signature can still be matched there.
      LittleEndianReader r(bytes);
      if (signed_form && r.U32() != zip::kDataDescriptorSignature) continue;
      const std::uint32_t crc = r.U32();
      const std::uint64_t packed_size = wide ? r.U64() : r.U32();
      const std::uint64_t size = wide ? r.U64() : r.U32();
      if (r.ok() && crc == crc32_ && packed_size == packed_size_ && size == size_) return true;
    }
  }
  return Fail(ZipError::Kind::kBadDataDescriptor);
}

}  // namespace sorubex
