// The directory of an archive: the members' names in either encoding, and folders left out.
#include "archive/zip_directory.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "testing/memory_byte_source.h"
#include "text/utf.h"
#include "zip_test_support.h"

namespace sorubex {
namespace {

using testing::BuildZip;
using testing::Cp932;
using testing::TestMember;

// Builds an archive of `members` and gives the names its directory lists, in UTF-8 and in the
// order of `files`. A failed read is recorded with its message and gives an empty list, so the
// caller's comparison fails as well.
std::vector<std::string> FileNames(const std::vector<TestMember>& members) {
  MemoryByteSource source(BuildZip(members).bytes);
  ZipError error{};
  std::optional<ZipDirectory> directory = ReadZipDirectory(source, testing::kArchiveName, error);
  EXPECT_TRUE(directory) << ToUtf8(ZipErrorMessage(error));
  std::vector<std::string> names;
  if (directory) {
    for (const ZipEntry& e : directory->files) names.push_back(ToUtf8(e.name));
  }
  return names;
}

// The Info-ZIP field that gives a UTF-8 name beside one in another code page.
std::string UnicodePathField(std::string_view raw_name, std::string_view utf8, bool matching) {
  // The field starts with its id, 0x7075, which is "up" in little-endian order. The size counts
  // one version byte, four CRC bytes and the name: "薬.csv" is 7 bytes in UTF-8, so 5 + 7 = 12. Its
  // high byte is written as zero, so a name here may have at most 250 bytes.
  std::string field = "up";
  field += static_cast<char>(5 + utf8.size());
  field += '\0';
  field += '\1';
  // The CRC ties the field to the name in the header. With one bit flipped it belongs to some
  // other name, and the header's own name must be kept.
  const std::uint32_t crc = testing::Crc32(raw_name) ^ (matching ? 0 : 1);
  for (int i = 0; i < 4; ++i) field += static_cast<char>(crc >> (8 * i) & 0xFF);
  return field + std::string(utf8);
}

TEST(ZipDirectory, NamesAreCp932UnlessFlaggedUtf8) {
  // Bit 11 of a member's flags says that its name is UTF-8.
  constexpr std::uint16_t kUtf8 = 1 << 11;
  const std::string garbled = "\x96\xf2.csv";  // 薬 as CP437 would hold it: not CP932
  struct Case {
    const char* what;
    TestMember member;
    const char* name;
  } cases[] = {
      {"CP932, no flag", {Cp932("薬価基準.csv"), ""}, "薬価基準.csv"},
      {"UTF-8, flagged", {"薬価基準.csv", "", 8, kUtf8}, "薬価基準.csv"},
      {"half-width kana in CP932", {Cp932("ﾔｯｶ.csv"), ""}, "ﾔｯｶ.csv"},
      // The last byte of 表 is 0x5C, a backslash in ASCII: still a file, not a folder.
      {"CP932 ending in a 0x5C trail byte", {Cp932("一覧表"), ""}, "一覧表"},
      {"bytes that are not CP932", {"\x80\xFF.csv", ""}, "\uFFFD\uFFFD.csv"},
      {"bad bytes between good ones",
       {"\xFF" + Cp932("薬") + "\x80\xA0" + Cp932("価.csv") + "\xFD", ""},
       "\uFFFD薬\uFFFD\uFFFD価.csv\uFFFD"},
      {"flagged UTF-8 that is not UTF-8", {"\xE8\x96.csv", "", 8, kUtf8}, "\uFFFD.csv"},
      {"UTF-8 beside it in the Unicode path field",
       {garbled, "", 8, 0, UnicodePathField(garbled, "薬.csv", true)},
       "薬.csv"},
      {"a Unicode path field made for another name",
       {Cp932("旧.csv"), "", 8, 0, UnicodePathField(Cp932("旧.csv"), "新.csv", false)},
       "旧.csv"},
  };
  // Each byte that CP932 cannot decode becomes one U+FFFD, so "\x80\xFF" gives two; the cut-short
  // UTF-8 sequence E8 96 gives one for both its bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FileNames({c.member}), std::vector<std::string>{c.name});
  }
}

// A name ending in a slash or a backslash is a folder. The backslash has to be looked for in the
// decoded name, since the same byte can be the second half of a CP932 character.
TEST(ZipDirectory, FoldersAreLeftOut) {
  EXPECT_EQ(FileNames({{"data/", "", 0},
                       {"data/y.csv", "x"},
                       {Cp932("資料\\"), "", 0},
                       {Cp932("資料\\表.txt"), "x"},
                       {"README", "x"}}),
            (std::vector<std::string>{"data/y.csv", "資料\\表.txt", "README"}));
}

TEST(ZipDirectory, KeepsTheRecordedFieldsOfTheRealArchive) {
  std::string bytes = testing::ReadBytes(testing::TestData("price/real/y_ALL20240521.zip"));
  MemoryByteSource source(std::move(bytes));
  ZipError error{};
  std::optional<ZipDirectory> directory = ReadZipDirectory(source, testing::kArchiveName, error);
  ASSERT_TRUE(directory) << ToUtf8(ZipErrorMessage(error));
  ASSERT_EQ(directory->files.size(), 1u);
  const ZipEntry& e = directory->files[0];
  EXPECT_EQ(ToUtf8(e.name), "y_ALL20240521.csv");
  EXPECT_EQ(e.method, 8);
  EXPECT_EQ(e.size, 6223626u);
  EXPECT_EQ(e.packed_size, 955374u);
  EXPECT_EQ(e.crc32, 0x3ba99d14u);
  EXPECT_EQ(e.local_header_offset, 0u);
  // The member starts at 0: 30 bytes of fixed local header, 17 of name, no extra field, then the
  // packed data, which ends at 955421.
  EXPECT_EQ(directory->data_end, 0u + 30 + 17 + 955374);
}

}  // namespace
}  // namespace sorubex
