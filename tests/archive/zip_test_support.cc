/*
 * Lays out zip archives in memory, in the order the format wants, and reads a member back through
 * OpenZipMember. BuildZip writes the local headers with their data, then the directory, then the
 * end records, and reports where each header begins, so that Put16, Put32 and Put64 can overwrite
 * a field afterwards. GapSource and FailingSource serve such bytes to ReadMember with zeros in
 * front or with a read error. Positions in BuiltZip index the bytes, while the offsets stored in
 * the archive also count the gap.
 */
#include "zip_test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "archive/zip_archive.h"
#include "testing/memory_byte_source.h"

namespace sorubex::testing {
namespace {

// In a 32-bit size or offset field this value says that the real one stands in a zip64 field.
constexpr std::uint32_t kMarker32 = 0xFFFFFFFF;

// Low byte first, as zip stores its numbers: 0x1234 goes out as 34 12. Append32 and Append64 send
// their low half first to keep that order.
void Append16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Append32(std::string& out, std::uint32_t v) {
  Append16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Append16(out, static_cast<std::uint16_t>(v >> 16));
}
void Append64(std::string& out, std::uint64_t v) {
  Append32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  Append32(out, static_cast<std::uint32_t>(v >> 32));
}

// The marker itself is refused too, since it would be taken for a pointer to a zip64 field. The
// expectation only records a failure; the narrowed value is still returned and building goes on.
std::uint32_t Narrow(std::uint64_t v) {
  EXPECT_LT(v, std::uint64_t{kMarker32}) << "needs zip64";
  return static_cast<std::uint32_t>(v);
}

}  // namespace

std::string RawDeflate(std::string_view data) {
  // Negative window bits make zlib leave out its own header and checksum, which a zip member does
  // not carry.
  z_stream s{};
  EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  // The bound covers the worst case, so one deflate call with Z_FINISH can end the stream; the
  // spare room is cut off below.
  std::string out(deflateBound(&s, data.size()), '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

std::uint32_t Crc32(std::string_view data) {
  return static_cast<std::uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

// The length stays the same as long as the whole field lies inside the string, so recorded
// positions remain valid.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
  std::string v;
  Append16(v, value);
  bytes.replace(at, 2, v);
}
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  std::string v;
  Append32(v, value);
  bytes.replace(at, 4, v);
}
void Put64(std::string& bytes, std::size_t at, std::uint64_t value) {
  std::string v;
  Append64(v, value);
  bytes.replace(at, 8, v);
}

BuiltZip BuildZip(const std::vector<TestMember>& members, const ZipOptions& options) {
  BuiltZip zip;
  std::string& out = zip.bytes;
  const std::uint16_t version = options.zip64 ? 45 : 20;
  std::vector<std::string> packed;
  std::vector<std::uint64_t> offsets;
  for (const TestMember& m : members) {
    // Given bytes win over the method. Otherwise only method 8 packs, and under any other number
    // the data goes in unchanged.
    packed.push_back(m.packed_given ? m.packed : m.method == 8 ? RawDeflate(m.data) : m.data);
    const std::string& p = packed.back();
    // Taken over the unpacked data even when the packed bytes are given, so a test can make the
    // two disagree.
    const std::uint32_t crc = Crc32(m.data);
    const std::uint16_t flags = m.flags | (m.descriptor ? 1 << 3 : 0);
    // With a gap of 5 GiB the first member has offset 5368709120 here but position 0 in
    // local_headers.
    offsets.push_back(options.gap + out.size());
    zip.local_headers.push_back(out.size());
    std::string zip64_extra;
    if (options.zip64) {
      Append16(zip64_extra, 1);
      Append16(zip64_extra, 16);
      // Unpacked size first, then packed: the reverse of the order in the fixed header below.
      Append64(zip64_extra, m.descriptor ? 0 : m.data.size());
      Append64(zip64_extra, m.descriptor ? 0 : p.size());
    }
    Append32(out, 0x04034b50);
    Append16(out, version);
    Append16(out, flags);
    Append16(out, m.method);
    // The time is the low half and so goes out first: 0x4800 is 9 << 11, hour 9.
    Append32(out, 0x58B54800);  // 2024-05-21 09:00
    Append32(out, m.descriptor ? 0 : crc);
    Append32(out, options.zip64 ? kMarker32 : m.descriptor ? 0 : Narrow(p.size()));
    Append32(out, options.zip64 ? kMarker32 : m.descriptor ? 0 : Narrow(m.data.size()));
    Append16(out, static_cast<std::uint16_t>(m.name.size()));
    Append16(out, static_cast<std::uint16_t>(zip64_extra.size() + m.extra.size()));
    out += m.name + zip64_extra + m.extra + p;
    // The descriptor takes 24 bytes with 8-byte sizes and 16 with 4-byte ones.
    if (m.descriptor) {
      Append32(out, 0x08074b50);
      Append32(out, crc);
      if (options.zip64) {
        Append64(out, p.size());
        Append64(out, m.data.size());
      } else {
        Append32(out, Narrow(p.size()));
        Append32(out, Narrow(m.data.size()));
      }
    }
  }
  zip.directory = out.size();
  const std::uint64_t directory_offset = options.gap + out.size();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const TestMember& m = members[i];
    zip.central_headers.push_back(out.size());
    std::string zip64_extra;
    if (options.zip64) {
      Append16(zip64_extra, 1);
      Append16(zip64_extra, 24);
      Append64(zip64_extra, m.data.size());
      Append64(zip64_extra, packed[i].size());
      Append64(zip64_extra, offsets[i]);
    }
    Append32(out, 0x02014b50);
    Append16(out, version);
    Append16(out, version);
    Append16(out, m.flags | (m.descriptor ? 1 << 3 : 0));
    Append16(out, m.method);
    Append32(out, 0x58B54800);
    // The directory holds the real CRC and sizes even for a member whose local header has zeros.
    Append32(out, Crc32(m.data));
    Append32(out, options.zip64 ? kMarker32 : Narrow(packed[i].size()));
    Append32(out, options.zip64 ? kMarker32 : Narrow(m.data.size()));
    Append16(out, static_cast<std::uint16_t>(m.name.size()));
    Append16(out, static_cast<std::uint16_t>(zip64_extra.size() + m.extra.size()));
    Append16(out, 0);  // comment
    Append16(out, 0);  // disk
    Append16(out, 0);  // internal attributes
    Append32(out, 0);  // external attributes
    Append32(out, options.zip64 ? kMarker32 : Narrow(offsets[i]));
    out += m.name + zip64_extra + m.extra;
  }
  const std::uint64_t directory_size = out.size() - zip.directory;
  if (options.zip64) {
    const std::uint64_t record = options.gap + out.size();
    Append32(out, 0x06064b50);
    // Counts the record's bytes after this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
    Append64(out, 44);
    Append16(out, 45);
    Append16(out, 45);
    Append32(out, 0);
    Append32(out, 0);
    Append64(out, members.size());
    Append64(out, members.size());
    Append64(out, directory_size);
    Append64(out, directory_offset);
    Append32(out, 0x07064b50);
    Append32(out, 0);
    Append64(out, record);
    Append32(out, 1);
  }
  // The plain end record, not the zip64 one, which begins 56 + 20 = 76 bytes earlier.
  zip.end_record = out.size();
  const auto entries = static_cast<std::uint16_t>(options.zip64 ? 0xFFFF : members.size());
  Append32(out, 0x06054b50);
  Append16(out, 0);
  Append16(out, 0);
  Append16(out, entries);
  Append16(out, entries);
  Append32(out, options.zip64 ? kMarker32 : Narrow(directory_size));
  Append32(out, options.zip64 ? kMarker32 : Narrow(directory_offset));
  Append16(out, static_cast<std::uint16_t>(options.comment.size()));
  out += options.comment;
  return zip;
}

// A read may span the gap and the bytes: with a gap of 10, 5 bytes from offset 8 are 2 zeros and
// then the first 3 stored bytes. Past the end it returns 0.
std::size_t GapSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                              int& /*error_number*/) {
  std::size_t done = 0;
  if (offset < gap_) {
    done = static_cast<std::size_t>(std::min<std::uint64_t>(size, gap_ - offset));
    std::memset(buffer, 0, done);
  }
  // Wraps around when the read ends inside the gap, but then `done` equals `size` and the value is
  // not used.
  const std::uint64_t from = offset + done - gap_;
  if (done < size && from < bytes_.size()) {
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(size - done, bytes_.size() - from));
    std::memcpy(buffer + done, bytes_.data() + from, n);
    done += n;
  }
  return done;
}

std::size_t FailingSource::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                                  int& error_number) {
  // Subtracting avoids an overflow of offset + size. With fail_at 100, 10 bytes from 90 succeed
  // and 11 fail, without handing out the bytes before the bad one.
  if (offset <= fail_at_ && fail_at_ - offset < size) {
    error_number = error_number_;
    return 0;
  }
  return bytes_.ReadAt(offset, buffer, size, error_number);
}

MemberOutcome ReadMember(std::unique_ptr<ByteSource> source, std::u16string_view extension,
                         std::size_t buffer_size) {
  MemberOutcome outcome;
  std::unique_ptr<ZipMemberReader> reader =
      OpenZipMember(std::move(source), kArchiveName, extension, outcome.error);
  if (!reader) return outcome;
  outcome.member = reader->member_name();
  std::string buffer(buffer_size, '\0');
  std::uint64_t progress = 0;
  for (;;) {
    // No value means failure and 0 means the end, so `buffer_size` must be above 0.
    const std::optional<std::size_t> got = reader->Read(buffer.data(), buffer.size());
    EXPECT_GE(reader->packed_bytes_read(), progress);
    EXPECT_LE(reader->packed_bytes_read(), reader->packed_size());
    progress = reader->packed_bytes_read();
    if (!got) {
      outcome.error = reader->error();
      EXPECT_FALSE(reader->Read(buffer.data(), buffer.size())) << "a failed reader read on";
      return outcome;
    }
    EXPECT_LE(*got, buffer.size());
    if (*got == 0) break;
    outcome.data.append(buffer.data(), *got);
  }
  EXPECT_EQ(reader->Read(buffer.data(), buffer.size()), std::optional<std::size_t>(0));
  EXPECT_EQ(outcome.data.size(), reader->size());
  EXPECT_EQ(progress, reader->packed_size());
  outcome.ok = true;
  return outcome;
}

MemberOutcome ReadMember(std::string archive, std::u16string_view extension,
                         std::size_t buffer_size) {
  return ReadMember(std::make_unique<MemoryByteSource>(std::move(archive)), extension, buffer_size);
}

}  // namespace sorubex::testing
