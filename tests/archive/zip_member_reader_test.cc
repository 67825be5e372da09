// Members unpacked whole: the real published price master, archives of another writer, archives
// built here in every form the reader takes, and each fault it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "archive/zip_archive.h"
#include "run/file_byte_source.h"
#include "test_support.h"
#include "testing/memory_byte_source.h"
#include "text/utf.h"
#include "zip_test_support.h"

namespace sorubex {
namespace {

using testing::BuildZip;
using testing::BuiltZip;
using testing::Crc32;
using testing::MemberOutcome;
using testing::Put16;
using testing::Put32;
using testing::Put64;
using testing::ReadMember;
using testing::TestMember;
using testing::ZipOptions;
using Kind = ZipError::Kind;

// EXPECT_TRUE only records a failed open with its message; the null source still goes to the
// caller.
std::unique_ptr<ByteSource> OpenTestFile(std::string_view relative) {
  IoError error{};
  std::unique_ptr<ByteSource> source = OpenFileByteSource(testing::TestData(relative), error);
  EXPECT_TRUE(source) << ToUtf8(IoErrorMessage(error));
  return source;
}

std::string Message(const MemberOutcome& o) { return ToUtf8(ZipErrorMessage(o.error)); }

// The real archive as downloaded: its member's size, CRC-32 and line count as `unzip -p` gives
// them, and its first line.
constexpr std::uint64_t kRealSize = 6223626;
constexpr std::uint64_t kRealPackedSize = 955374;
constexpr std::uint32_t kRealCrc = 0x3ba99d14;
constexpr std::size_t kRealLines = 19748;
constexpr std::string_view kRealFirstLine =
    "\"0\",\"Y\",\"610406079\",\"7\",\"ガスター散２％\",\"09\",\"ｶﾞｽﾀｰｻﾝ2%\",\"33\",\"1\",\"ｇ\","
    "\"1\",\"16.50\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\",\"0\",\"1\","
    "\"24.10\",\"0\",\"0\",\"1\",\"\",\"20240401\",\"99999999\",\"2325003B2029\",\"001495000\","
    "\"0\",\"ガスター散２％\",\"0\",\"2325003B2ZZZ\",\"【般】ファモチジン散２％\",\"2\",\"0\"\r\n";

TEST(ZipRealArchive, UnpacksThePriceMasterWithUnzipsSizeCrcAndLines) {
  // An odd buffer size as well, so reads end in the middle of lines and of deflate blocks.
  for (std::size_t buffer_size : {std::size_t{4093}, std::size_t{1} << 20}) {
    MemberOutcome o =
        ReadMember(OpenTestFile("price/real/y_ALL20240521.zip"), u".csv", buffer_size);
    ASSERT_TRUE(o.ok) << Message(o);
    EXPECT_EQ(ToUtf8(o.member), "y_ALL20240521.csv");
    EXPECT_EQ(o.data.size(), kRealSize);
    EXPECT_EQ(Crc32(o.data), kRealCrc);
    // Counting bytes is enough to count lines, since 0x0A is never the second byte of a CP932
    // character.
    EXPECT_EQ(static_cast<std::size_t>(std::count(o.data.begin(), o.data.end(), '\n')), kRealLines);
    // The expected line is UTF-8 in the source and the member is CP932, so it is converted first.
    // The + 1 keeps the line feed, with which kRealFirstLine ends too.
    EXPECT_EQ(o.data.substr(0, o.data.find('\n') + 1), testing::Cp932(kRealFirstLine));
    EXPECT_EQ(o.data.substr(o.data.size() - 2), "\r\n");
  }
}

// Reads through the reader itself and not through ReadMember, because the count of packed bytes
// has to be looked at between reads.
TEST(ZipRealArchive, ProgressFollowsThePackedBytesInChunks) {
  ZipError error{};
  std::unique_ptr<ZipMemberReader> reader =
      OpenZipMember(OpenTestFile("price/real/y_ALL20240521.zip"), "y.zip", u".csv", error);
  ASSERT_TRUE(reader) << ToUtf8(ZipErrorMessage(error));
  EXPECT_EQ(reader->packed_size(), kRealPackedSize);
  EXPECT_EQ(reader->size(), kRealSize);
  EXPECT_EQ(reader->packed_bytes_read(), 0u);
  std::string buffer(4096, '\0');
  ASSERT_EQ(reader->Read(buffer.data(), buffer.size()), std::optional<std::size_t>(4096));
  // A first read takes one chunk of packed bytes, not the member.
  EXPECT_GT(reader->packed_bytes_read(), 0u);
  // At most 65536 of the 955374 packed bytes: a reader that loaded the whole member at once would
  // fail here, and its progress would jump straight to the end.
  EXPECT_LE(reader->packed_bytes_read(), 64u << 10);
  std::uint64_t unpacked = 4096;
  std::uint64_t at_half = 0;
  // An empty result and a count of 0 both end the loop; the totals checked after it show whether
  // the whole member came through.
  while (std::optional<std::size_t> got = reader->Read(buffer.data(), buffer.size())) {
    if (*got == 0) break;
    unpacked += *got;
    // Taken once, at the first read that brings the text to 3111813 bytes or more; zero means not
    // taken yet.
    if (at_half == 0 && unpacked >= kRealSize / 2) at_half = reader->packed_bytes_read();
  }
  EXPECT_EQ(unpacked, kRealSize);
  // The count must end exactly on the packed size, so that progress measured against packed_size()
  // arrives at its full value.
  EXPECT_EQ(reader->packed_bytes_read(), kRealPackedSize);
  // Price lines pack evenly, so half the text is about half the packed bytes.
  EXPECT_GT(at_half, kRealPackedSize * 4 / 10);
  // The two bounds are 382149 and 573224 packed bytes, around an exact half of 477687.
  EXPECT_LT(at_half, kRealPackedSize * 6 / 10);
}

// Two lines of a price master and one DI line, as tests/data/archive/make_fixtures.py writes them.
const std::string kCsv = testing::Cp932(
    "\"1\",\"Y\",\"610406079\",\"ガスター散２％\",\"ｶﾞｽﾀｰｻﾝ2%\"\r\n"
    "\"2\",\"Y\",\"620000001\",\"アスピリン\",\"ｱｽﾋﾟﾘﾝ\"\r\n");
const std::string kTxt = testing::Cp932("1234567100     ガスター錠１０ｍｇ \r\n");

// The extension picks the member: several.zip gives a different one for ".csv" and for ".txt".
// ".csv" also finds "data/y_ALL.CSV", so case does not matter, and the name is given with its
// folder.
TEST(ZipReader, ReadsWhatPythonsZipfileWrote) {
  struct Case {
    const char* file;
    std::u16string_view extension;
    const char* member;
    // Refers to kCsv or kTxt, which outlive the table.
    const std::string& data;
  } cases[] = {
      {"utf8_name.zip", u".csv", "薬価基準.csv", kCsv},
      {"cp932_name.zip", u".csv", "薬価基準.csv", kCsv},
      {"stored_with_comment.zip", u".csv", "y.csv", kCsv},
      {"data_descriptor.zip", u".csv", "y.csv", kCsv},
      {"zip64_local.zip", u".csv", "y.csv", kCsv},
      {"zip64_all.zip", u".csv", "y.csv", kCsv},
      {"several.zip", u".csv", "data/y_ALL.CSV", kCsv},
      {"several.zip", u".txt", "読んでください.txt", kTxt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MemberOutcome o = ReadMember(OpenTestFile(std::string("archive/") + c.file), c.extension);
    ASSERT_TRUE(o.ok) << Message(o);
    EXPECT_EQ(ToUtf8(o.member), c.member);
    EXPECT_EQ(o.data, c.data);
  }
}

// The error also lists files. When several fit, they are the candidates; when none fits, they are
// the files that the archive has instead. With no file at all the kind is kNoFile, whatever the
// extension, and the list is empty.
TEST(ZipReader, RefusesWhatPythonsZipfileWroteWhenNoMemberFits) {
  struct Case {
    const char* file;
    std::u16string_view extension;
    Kind kind;
    std::vector<std::u16string> listed;
  } cases[] = {
      {"two_csv.zip",
       u".csv",
       Kind::kSeveralFittingFiles,
       {u"y_ALL20240521.csv", u"y_20240613.csv"}},
      {"several.zip",
       u".htm",
       Kind::kNoFittingFile,
       {u"読んでください.txt", u"data/y_ALL.CSV", u"data/logo.png"}},
      {"folder_only.zip", u".csv", Kind::kNoFile, {}},
      {"empty.zip", u".csv", Kind::kNoFile, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MemberOutcome o = ReadMember(OpenTestFile(std::string("archive/") + c.file), c.extension);
    ASSERT_FALSE(o.ok);
    EXPECT_EQ(o.error.kind, c.kind) << Message(o);
    EXPECT_EQ(o.error.files, c.listed) << Message(o);
  }
}

// Bytes that deflate cannot shrink, so that the packed data spans several input chunks.
std::string NoiseBytes(std::size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(15);
  std::string bytes(size, '\0');
  // Keeps the low 8 bits of each 32-bit number.
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// One copy of kCsv is two lines, 93 bytes in CP932, so 2000 copies make 186000 bytes that deflate
// packs very small.
std::string RepeatedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kCsv;
  return text;
}

// Each form is built in memory, read back through ReadMember and compared with the data it was
// built from. The member to be read stands last in its list, which is why the expected data is
// taken from back().
TEST(ZipReader, UnpacksEveryFormWhateverTheBufferSize) {
  const std::string lines = RepeatedLines(2000);
  const std::string noise = NoiseBytes(300 << 10);
  struct Case {
    const char* what;
    // A member is given as name, data, method (8, deflate, if left out; 0 is stored), flags, extra
    // field and whether a data descriptor follows the data.
    std::vector<TestMember> members;
    // The first option asks for zip64 records, the second is the archive's comment.
    ZipOptions options;
    std::string appended;  // after the archive
  } cases[] = {
      {"deflated", {{"y.csv", lines}}, {}, ""},
      {"stored", {{"y.csv", lines, 0}}, {}, ""},
      {"deflated, packing nothing", {{"y.csv", noise}}, {}, ""},
      {"stored, empty", {{"y.csv", "", 0}}, {}, ""},
      {"deflated, empty", {{"y.csv", ""}}, {}, ""},
      {"data descriptor", {{"y.csv", lines, 8, 0, "", true}}, {}, ""},
      {"data descriptor, zip64", {{"y.csv", lines, 8, 0, "", true}}, {true}, ""},
      {"zip64 everywhere", {{"y.csv", lines}}, {true}, ""},
      {"after another member", {{"a.txt", noise}, {"y.csv", lines}}, {}, ""},
      {"comment", {{"y.csv", lines}}, {false, "薬価基準 2024"}, ""},
      // A comment that looks like an end record must not be taken for it.
      {"comment holding an end record",
       {{"y.csv", lines}},
       {false, std::string("PK\x05\x06", 4) + std::string(18, '\0') + "版"},
       ""},
      {"bytes after the archive", {{"y.csv", lines}}, {}, "appended by a download"},
  };
  // The false end record in the comment case has 4 + 18 = 22 bytes, the full length of a real one,
  // and lies nearer the end of the file. A search from the end meets it first and, if it took it,
  // would see an archive of no members.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Added after building, so no length or offset in the archive accounts for these bytes; the
    // end record has to be found although it does not end the file.
    const std::string archive = BuildZip(c.members, c.options).bytes + c.appended;
    // 777 makes reads end in the middle of lines, and 1 MiB is larger than any member here, so a
    // read may also ask for more than there is.
    for (std::size_t buffer_size : {std::size_t{1}, std::size_t{777}, std::size_t{1} << 20}) {
      SCOPED_TRACE(buffer_size);
      if (buffer_size == 1 && c.members.back().data.size() > 100000) continue;  // slow, no news
      MemberOutcome o = ReadMember(archive, u".csv", buffer_size);
      ASSERT_TRUE(o.ok) << Message(o);
      EXPECT_EQ(o.data, c.members.back().data);
    }
  }
}

TEST(ZipReader, ReachesMembersBeyondFourGibibytes) {
  // Zero bytes in front of the members, served without memory, push the offsets past 32 bits
  // (zip64) and, without zip64, close to them.
  struct Case {
    // 5 GiB is beyond what a 32-bit offset can hold, so that case needs zip64. The other gap ends
    // 100000 bytes short of 4 GiB.
    std::uint64_t gap;
    bool zip64;
  } cases[] = {{std::uint64_t{5} << 30, true}, {(std::uint64_t{4} << 30) - 100000, false}};
  // 9300 bytes before packing, well within the 100000 left under 4 GiB, so the offsets of the
  // second case still fit in 32 bits.
  const std::string lines = RepeatedLines(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // The gap goes to BuildZip so that the recorded offsets count it, and to GapSource, which puts
    // it in front of the bytes. The two must be equal, or every offset would point to the wrong
    // place.
    const BuiltZip zip = BuildZip({{"y.csv", lines}}, {c.zip64, "", c.gap});
    MemberOutcome o = ReadMember(std::make_unique<testing::GapSource>(c.gap, zip.bytes), u".csv");
    ASSERT_TRUE(o.ok) << Message(o);
    EXPECT_EQ(o.data, lines);
  }
}

// One field of a sound archive changed, and what the reader must make of it.
struct Fault {
  const char* what;
  // Applied to the finished archive. Left empty where `members` alone already build the faulty
  // one, as with a packed stream cut in half.
  std::function<void(BuiltZip&)> change;
  Kind kind;
  // A replacement that is to be changed through the offsets below must keep a first member with a
  // five-byte name, since kLocalData and kCentralExtra count on it. The expected messages name
  // "y.csv" as well.
  std::vector<TestMember> members = {{"y.csv", RepeatedLines(20)}};
  // Builds the archive with zip64 records, which the faults in those records need.
  bool zip64 = false;
};

// Offsets of fields in the headers (and of the data, after the name "y.csv").
constexpr std::size_t kLocalFlags = 6, kLocalMethod = 8, kLocalCrc = 14, kLocalPacked = 18,
                      kLocalSize = 22, kLocalNameSize = 26, kLocalData = 30 + 5;
// Counted from the signature of the central header, whose fixed part is 46 bytes; the extra field
// follows the name, at 51. In a zip64 archive a local extra field likewise stands at kLocalData,
// before the data, so writing 0x9999 at either place replaces the id of the zip64 field and hides
// it from the reader.
constexpr std::size_t kCentralFlags = 8, kCentralMethod = 10, kCentralCrc = 16, kCentralPacked = 20,
                      kCentralSize = 24, kCentralDisk = 34, kCentralOffset = 42,
                      kCentralExtra = 46 + 5;
// Counted from the signature of the end record. The members are counted twice, those on this disk
// at 8 and all of them at 10. The comment's length at 20 is the last field, so the comment starts
// at 22.
constexpr std::size_t kEndDisk = 4, kEndEntriesHere = 8, kEndEntries = 10, kEndSize = 12,
                      kEndOffset = 16, kEndCommentSize = 20;

// Reads a little-endian number from its highest byte down: 14 9D A9 3B gives 0x3BA99D14. Without
// the cast a byte from 0x80 up could be sign-extended and overwrite the bytes already shifted in.
// `at` must leave four bytes to read.
std::uint32_t Get32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Changes a 32-bit field of the member's local and central header alike.
void Both32(BuiltZip& z, std::size_t local, std::size_t central,
            const std::function<std::uint32_t(std::uint32_t)>& f) {
  // Only the first member is changed. The two headers stay in agreement, so what the reader
  // refuses is the value itself and not a difference between the headers, which has cases of its
  // own.
  Put32(z.bytes, z.local_headers[0] + local, f(Get32(z.bytes, z.local_headers[0] + local)));
  Put32(z.bytes, z.central_headers[0] + central, f(Get32(z.bytes, z.central_headers[0] + central)));
}
// Sets the whole field, unlike Both32, which derives the new value from the old. Flags of 1
// therefore mean encrypted and nothing else.
void Both16(BuiltZip& z, std::size_t local, std::size_t central, std::uint16_t v) {
  Put16(z.bytes, z.local_headers[0] + local, v);
  Put16(z.bytes, z.central_headers[0] + central, v);
}

// Each case builds an archive, changes it if there is a change to make, and reads it. The read
// must end with the expected kind, and the message must name the archive, and the member exactly
// where the fault concerns one.
TEST(ZipFaults, EachFaultEndsTheReadWithItsCause) {
  const std::string lines = RepeatedLines(20);
  // Given to BuildZip as ready-packed data, so that a stream cut in half or followed by "xyz" can
  // be stored under a packed size that covers exactly those bytes.
  const std::string packed = testing::RawDeflate(lines);
  // These three turn an offset within a header into a position in z.bytes.
  auto local = [](BuiltZip& z, std::size_t at) { return z.local_headers[0] + at; };
  auto central = [](BuiltZip& z, std::size_t at) { return z.central_headers[0] + at; };
  auto end = [](BuiltZip& z, std::size_t at) { return z.end_record + at; };
  // Some changes count back from a known place. The data descriptor ends at the directory with
  // CRC, packed size and size, four bytes each, so directory - 12 is the CRC. In a zip64 archive
  // the 20-byte locator stands right before the end record and the 56-byte zip64 end record before
  // that: end_record - 20 + 8 is the locator's offset of that record, and end_record - 20 - 56 +
  // 16 is the record's disk number.
  const Fault faults[] = {
      // The data.
      {"wrong CRC",
       [](BuiltZip& z) { Both32(z, kLocalCrc, kCentralCrc, [](auto v) { return v ^ 1; }); },
       Kind::kCrcMismatch},
      {"recorded size too small",
       [](BuiltZip& z) { Both32(z, kLocalSize, kCentralSize, [](auto v) { return v - 1; }); },
       Kind::kSizeMismatch},
      {"recorded size too large",
       [](BuiltZip& z) { Both32(z, kLocalSize, kCentralSize, [](auto v) { return v + 1; }); },
       Kind::kSizeMismatch},
      {"deflated data broken", [&](BuiltZip& z) { z.bytes[local(z, kLocalData)] = '\xFF'; },
       Kind::kCorruptData},
      {"deflated stream cut short by its packed size",
       nullptr,
       Kind::kTruncatedData,
       {{"y.csv", lines, 8, 0, "", false, packed.substr(0, packed.size() / 2), true}}},
      {"bytes after the deflated stream",
       nullptr,
       Kind::kSizeMismatch,
       {{"y.csv", lines, 8, 0, "", false, packed + "xyz", true}}},
      {"stored, packed size not the size",
       nullptr,
       Kind::kSizeMismatch,
       {{"y.csv", lines, 0, 0, "", false, lines + "x", true}}},
      {"data descriptor disagrees",
       [](BuiltZip& z) { z.bytes[z.directory - 12] ^= 1; },
       Kind::kBadDataDescriptor,
       {{"y.csv", lines, 8, 0, "", true}}},
      // What cannot be read.
      {"encrypted", [](BuiltZip& z) { Both16(z, kLocalFlags, kCentralFlags, 1); },
       Kind::kEncrypted},
      {"encrypted, said by the local header only",
       [&](BuiltZip& z) { Put16(z.bytes, local(z, kLocalFlags), 1); }, Kind::kEncrypted},
      {"AES", [](BuiltZip& z) { Both16(z, kLocalMethod, kCentralMethod, 99); }, Kind::kEncrypted},
      {"BZIP2", [](BuiltZip& z) { Both16(z, kLocalMethod, kCentralMethod, 12); },
       Kind::kUnsupportedMethod},
      // The local header.
      {"local header signature", [&](BuiltZip& z) { z.bytes[local(z, 0)] = 'Q'; },
       Kind::kBadLocalHeader},
      {"local header's method differs",
       [&](BuiltZip& z) { Put16(z.bytes, local(z, kLocalMethod), 0); }, Kind::kBadLocalHeader},
      {"local header's CRC differs", [&](BuiltZip& z) { z.bytes[local(z, kLocalCrc)] ^= 1; },
       Kind::kBadLocalHeader},
      {"local header's size differs", [&](BuiltZip& z) { z.bytes[local(z, kLocalSize)] ^= 1; },
       Kind::kSizeMismatch},
      {"local header's packed size differs",
       [&](BuiltZip& z) { z.bytes[local(z, kLocalPacked)] ^= 1; }, Kind::kSizeMismatch},
      {"local name running into the directory",
       [&](BuiltZip& z) { Put16(z.bytes, local(z, kLocalNameSize), 0xFFFF); },
       Kind::kBadLocalHeader},
      {"local extra field pushing the data into the directory",
       [&](BuiltZip& z) { Put16(z.bytes, local(z, kLocalNameSize + 2), 10); },
       Kind::kBadLocalHeader},
      {"local zip64 field missing",
       [&](BuiltZip& z) { Put16(z.bytes, local(z, kLocalData), 0x9999); },
       Kind::kBadLocalHeader,
       {{"y.csv", lines}},
       true},
      // The directory.
      {"central header signature", [&](BuiltZip& z) { z.bytes[central(z, 0)] = 'Q'; },
       Kind::kBadDirectory},
      {"member beyond the directory",
       [&](BuiltZip& z) { Put32(z.bytes, central(z, kCentralOffset), z.directory); },
       Kind::kBadDirectory},
      {"packed size reaching into the directory",
       [&](BuiltZip& z) { Put32(z.bytes, central(z, kCentralPacked), z.directory); },
       Kind::kBadDirectory},
      {"directory beyond the file",
       [&](BuiltZip& z) { Put32(z.bytes, end(z, kEndOffset), z.bytes.size() + 100); },
       Kind::kBadDirectory},
      {"directory running into the end record",
       [&](BuiltZip& z) { Put32(z.bytes, end(z, kEndSize), Get32(z.bytes, end(z, kEndSize)) + 1); },
       Kind::kBadDirectory},
      {"more members than the directory holds",
       [&](BuiltZip& z) {
         // Both counts are raised together; with only one changed they would differ, which is the
         // next case, and the missing second header would not be what is tested.
         Put16(z.bytes, end(z, kEndEntriesHere), 2);
         Put16(z.bytes, end(z, kEndEntries), 2);
       },
       Kind::kBadDirectory},
      {"member counts that differ",
       [&](BuiltZip& z) { Put16(z.bytes, end(z, kEndEntriesHere), 0); }, Kind::kBadDirectory},
      {"marked for zip64 without its records",
       [&](BuiltZip& z) { Put32(z.bytes, end(z, kEndOffset), 0xFFFFFFFF); }, Kind::kBadDirectory},
      {"zip64 end record outside the file",
       [&](BuiltZip& z) { Put64(z.bytes, z.end_record - 20 + 8, std::uint64_t{1} << 40); },
       Kind::kBadDirectory,
       {{"y.csv", lines}},
       true},
      {"zip64 end record signature",
       [&](BuiltZip& z) { z.bytes[z.end_record - 20 - 56] = 'Q'; },
       Kind::kBadDirectory,
       {{"y.csv", lines}},
       true},
      {"central zip64 field missing",
       [&](BuiltZip& z) { Put16(z.bytes, central(z, kCentralExtra), 0x9999); },
       Kind::kBadDirectory,
       {{"y.csv", lines}},
       true},
      {"split archive", [&](BuiltZip& z) { Put16(z.bytes, end(z, kEndDisk), 1); }, Kind::kSpanned},
      {"member on another disk", [&](BuiltZip& z) { Put16(z.bytes, central(z, kCentralDisk), 1); },
       Kind::kSpanned},
      {"split archive, said by zip64",
       [&](BuiltZip& z) { z.bytes[z.end_record - 20 - 56 + 16] = 1; },
       Kind::kSpanned,
       {{"y.csv", lines}},
       true},
      {"comment longer than the file",
       [&](BuiltZip& z) { Put16(z.bytes, end(z, kEndCommentSize), 10); }, Kind::kNotZip},
      // The archive as a whole.
      {"no end record: not a zip archive",
       [](BuiltZip& z) { z.bytes = testing::Cp932("これは ZIP ではありません。\r\n"); },
       Kind::kNotZip},
      {"0 bytes", [](BuiltZip& z) { z.bytes.clear(); }, Kind::kEmpty},
      {"an end record alone", nullptr, Kind::kNoFile, {}},
      {"a folder alone", nullptr, Kind::kNoFile, {{"data/", "", 0}}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    // Built anew for each fault, so no change carries over to the next case.
    BuiltZip zip = BuildZip(f.members, {f.zip64});
    // A changed archive must be readable before the change, or the refusal would prove nothing
    // about it. Cases without members or without a change are exempt, being unreadable as built.
    ASSERT_TRUE(ReadMember(zip.bytes).ok || f.members.empty() || f.change == nullptr)
        << "the archive is sound before it is changed";
    if (f.change) f.change(zip);
    MemberOutcome o = ReadMember(zip.bytes);
    ASSERT_FALSE(o.ok);
    EXPECT_EQ(o.error.kind, f.kind) << Message(o);
    EXPECT_NE(Message(o).find(testing::kArchiveName), std::string::npos) << Message(o);
    // Relies on the order of ZipError::Kind: the kinds from kEncrypted on concern a member, so a
    // new kind has to be added on the right side of it. kRead can occur either way and is in none
    // of these cases.
    const bool member_concerned = o.error.kind >= Kind::kEncrypted;
    EXPECT_EQ(ToUtf8(o.error.member), member_concerned ? "y.csv" : "") << Message(o);
    if (member_concerned) {
      EXPECT_NE(Message(o).find("「y.csv」"), std::string::npos) << Message(o);
    }
  }
}

TEST(ZipFaults, UnpackingStopsWhereTheRecordedSizeIsPassed) {
  // 4 MiB of zeros recorded as 100 bytes: refused on the read that passes the record, not after
  // all of it has been unpacked and handed on.
  const std::string zeros(4 << 20, '\0');
  BuiltZip zip = BuildZip({{"y.csv", zeros}});
  // Both headers say 100, so the false size is not noticed by comparing them, only by unpacking.
  Both32(zip, kLocalSize, kCentralSize, [](auto) { return 100; });
  // With a buffer of 64 bytes the second read would bring the total to 128 and pass the recorded
  // 100. What was handed over before it is therefore small.
  MemberOutcome o = ReadMember(zip.bytes, u".csv", 64);
  ASSERT_FALSE(o.ok);
  EXPECT_EQ(o.error.kind, Kind::kSizeMismatch);
  EXPECT_LE(o.data.size(), 100u);
}

TEST(ZipFaults, TruncatedAnywhereIsNoArchive) {
  // The end record is what goes first, so a cut at any byte, in a header, in the data, in the
  // directory or in the end record itself, leaves no archive to read.
  const BuiltZip zip = BuildZip({{"a.txt", kTxt}, {"y.csv", RepeatedLines(10)}}, {false, "版"});
  // Stops one byte short of the full, sound archive. The archive has a comment, so the last cuts
  // fall inside it: the end record is then whole, but its comment length runs past the end of the
  // file.
  for (std::size_t size = 0; size < zip.bytes.size(); ++size) {
    SCOPED_TRACE(size);
    MemberOutcome o = ReadMember(zip.bytes.substr(0, size));
    ASSERT_FALSE(o.ok);
    // No bytes at all is a kind of its own, told apart from a file that is merely not an archive.
    EXPECT_EQ(o.error.kind, size == 0 ? Kind::kEmpty : Kind::kNotZip);
  }
}

// A read that runs over `cut` comes up short there, as when the file is cut while it is read.
class ShrinkingSource final : public ByteSource {
 public:
  ShrinkingSource(std::string bytes, std::uint64_t cut) : bytes_(std::move(bytes)), cut_(cut) {}
  // Still the full size, so the reader looks for the end record and the directory in their usual
  // places and the shortage shows only when the data is read.
  std::uint64_t Size() const override { return bytes_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                     int& error_number) override {
    // With a cut at 1000, a read of 200 bytes at 900 gets 100. The first test keeps the
    // subtraction from wrapping below zero. Reads that start at or after the cut pass unchanged,
    // as they must: the directory and the end record lie there, and without them the member would
    // never be reached.
    if (offset < cut_ && cut_ - offset < size) size = static_cast<std::size_t>(cut_ - offset);
    return bytes_.ReadAt(offset, buffer, size, error_number);
  }

 private:
  MemoryByteSource bytes_;
  std::uint64_t cut_;
};

TEST(ZipFaults, ReadFailuresAndShortReadsNameTheArchiveAndTheMember) {
  // 204800 bytes that do not shrink, so the packed data is long with either method and a fault in
  // its middle comes after many reads of 4096 bytes have succeeded.
  const std::string noise = NoiseBytes(200 << 10);
  for (std::uint16_t method : {0, 8}) {
    SCOPED_TRACE(method);
    // The flag marks the name as UTF-8, the encoding of the literal here.
    const BuiltZip zip = BuildZip({{"薬価.csv", noise, method, 1 << 11}});
    // The directory follows the member's data, and the local header with its name takes only 40
    // bytes, so half of the directory's offset lies deep inside the data. The directory + 10 used
    // below falls in the first central header.
    const std::size_t middle = zip.directory / 2;
    struct Case {
      const char* what;
      std::unique_ptr<ByteSource> source;
      Kind kind;
      bool member_concerned;
    } cases[] = {
        {"read error in the directory",
         std::make_unique<testing::FailingSource>(zip.bytes, zip.directory + 10, EIO), Kind::kRead,
         false},
        {"read error in the data", std::make_unique<testing::FailingSource>(zip.bytes, middle, EIO),
         Kind::kRead, true},
        {"file cut while read", std::make_unique<ShrinkingSource>(zip.bytes, middle),
         Kind::kTruncatedData, true},
    };
    // Not const, because each source is moved out into the read.
    for (Case& c : cases) {
      SCOPED_TRACE(c.what);
      MemberOutcome o = ReadMember(std::move(c.source), u".csv", 4096);
      ASSERT_FALSE(o.ok);
      EXPECT_EQ(o.error.kind, c.kind);
      // A fault partway must leave less than the whole member, and the next check compares what
      // did arrive with the start of the original.
      EXPECT_LT(o.data.size(), noise.size());
      EXPECT_EQ(noise.compare(0, o.data.size(), o.data), 0) << "what came before is sound";
      const std::string message = Message(o);
      EXPECT_NE(message.find(testing::kArchiveName), std::string::npos) << message;
      EXPECT_EQ(message.find("薬価.csv") != std::string::npos, c.member_concerned) << message;
      // Only a failed read has a system error to explain, EIO here; a file that comes up short is
      // reported as truncated data instead.
      if (c.kind == Kind::kRead) {
        EXPECT_NE(message.find("入出力エラー"), std::string::npos) << message;
      }
    }
  }
}

}  // namespace
}  // namespace sorubex
