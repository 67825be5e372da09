// The input of a run: a file, or the member of an archive named in its place, read line by line
// with the progress the bar shows.
#include "run/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "archive/zip_test_support.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::BuildZip;
using testing::TestMember;

// Lines of a price master.
std::string PriceLines(int count) {
  std::string utf8;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i * 7919 % 100003);
    utf8 += "\"0\",\"Y\",\"6104" + n + "\",\"7\",\"ガスター散" + n + "％\",\"09\",\"ｶﾞｽﾀｰｻﾝ" + n +
            "%\",\"33\",\"" + std::to_string(i % 13) + "\"\r\n";
  }
  return testing::Cp932(utf8);
}

struct Read {
  bool opened = false;
  std::vector<std::u16string> lines;
  std::optional<IoError> failure;  // of the open or of a line
  std::filesystem::path name;      // as messages give it
  InputProgress progress;
  std::vector<std::int64_t> values;  // the bar's value after each line, counting its characters
};

Read ReadAll(FileSystem& files, const std::filesystem::path& file, std::u16string_view extension) {
  Read r;
  IoError error{};
  std::unique_ptr<LineReader> reader =
      OpenInputLineReader(files, file, extension, r.progress, error);
  if (!reader) {
    r.failure = error;
    return r;
  }
  r.opened = true;
  r.name = reader->file();
  std::u16string line;
  std::int64_t characters = 0;
  while (!reader->AtEnd()) {
    if (!reader->ReadLine(line)) {
      r.failure = reader->error();
      break;
    }
    r.lines.push_back(line);
    characters += static_cast<std::int64_t>(line.size()) + 2;
    r.values.push_back(r.progress.Value(characters));
  }
  return r;
}

// Enough lines to span many buffers both packed and unpacked (some 1.3 MB, 200 kB packed).
const std::string& LongText() {
  static const std::string text = PriceLines(20000);
  return text;
}
const std::string& LongTextPacked() {
  static const std::string packed = testing::RawDeflate(LongText());
  return packed;
}

// A member holding the long text, deflated once for all the tests (deflating it anew each time
// would take most of their time).
TestMember LongMember(std::string name) {
  TestMember member{std::move(name), LongText()};
  member.packed = LongTextPacked();
  member.packed_given = true;
  return member;
}

std::string Told(const Read& r) { return r.failure ? ToUtf8(IoErrorMessage(*r.failure)) : ""; }

TEST(InputLines, AFileIsReadAsItIsAndItsBarCountsCharacters) {
  MemoryFileSystem files;
  const std::string text = PriceLines(3);
  files.AddFile("/in/y.csv", text);
  const Read r = ReadAll(files, "/in/y.csv", u".csv");
  ASSERT_TRUE(r.opened) << Told(r);
  EXPECT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.name, "/in/y.csv");
  EXPECT_EQ(r.progress.max(), static_cast<std::int64_t>(text.size()));
  EXPECT_EQ(r.progress.Value(123), 123);
}

// The member the mode reads gives the lines of the file it was packed from, whatever the case of
// the archive's name, the method, or the other members beside it.
TEST(InputLines, AMemberOfAnArchiveReadsAsTheFileItHolds) {
  const std::string& text = LongText();
  MemoryFileSystem plain;
  plain.AddFile("/in/y.csv", text);
  const Read expected = ReadAll(plain, "/in/y.csv", u".csv");
  ASSERT_TRUE(expected.opened);
  const struct {
    const char* name;
    std::vector<TestMember> members;
    std::u16string_view extension;
    const char* member;
  } cases[] = {
      {"/in/y_ALL.zip", {LongMember("y_ALL.csv")}, u".csv", "y_ALL.csv"},
      {"/in/Y_ALL.ZIP", {{"y_ALL.csv", text, 0}}, u".csv", "y_ALL.csv"},  // stored
      {"/in/y.Zip", {{"readme.txt", "read me"}, LongMember("data/y.CSV")}, u".csv", "data/y.CSV"},
      {"/in/DI.zip", {LongMember("DI2405.TXT"), {"y.csv", "x"}}, u".txt", "DI2405.TXT"},
      {"/in/one.zip", {LongMember("y.dat")}, u".txt", "y.dat"},  // the only file, whatever its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    const std::string archive = BuildZip(c.members).bytes;
    files.AddFile(c.name, archive);
    const Read r = ReadAll(files, c.name, c.extension);
    ASSERT_TRUE(r.opened) << Told(r);
    EXPECT_FALSE(r.failure) << Told(r);
    EXPECT_TRUE(r.lines == expected.lines) << r.lines.size() << " lines";
    EXPECT_EQ(r.name, std::filesystem::path(c.name) / c.member);
    // The bar goes over the archive, never back, and ends on the member's last packed byte.
    EXPECT_EQ(r.progress.max(), static_cast<std::int64_t>(archive.size()));
    ASSERT_FALSE(r.values.empty());
    EXPECT_TRUE(std::is_sorted(r.values.begin(), r.values.end()));
    EXPECT_LE(r.values.back(), r.progress.max());
    const TestMember& read = *std::find_if(c.members.begin(), c.members.end(),
                                           [&](const TestMember& m) { return m.data == text; });
    const std::size_t packed = read.method == 8 ? LongTextPacked().size() : text.size();
    EXPECT_EQ(r.values.back(), static_cast<std::int64_t>(packed));
    EXPECT_NE(r.values.front(), r.values.back()) << "the bar stood still";
    EXPECT_EQ(files.open_files(), 0);
  }
}

// A member that turns out to be broken only at its end (a wrong CRC-32 or size) or part way
// (its data garbled, the archive unreadable there) fails on the line it stops at; the lines
// read whole before stand, and the end is never reached as though all were well.
TEST(InputLines, AMemberBrokenPartWayFailsAndIsNeverTakenForItsEnd) {
  const struct {
    const char* what;
    std::function<void(testing::BuiltZip&)> damage;
    std::int64_t fail_read_at;
    const char* cause;
  } cases[] = {
      {"a wrong CRC-32",
       [](testing::BuiltZip& z) {
         testing::Put32(z.bytes, z.local_headers[0] + 14, 0x12345678);
         testing::Put32(z.bytes, z.central_headers[0] + 16, 0x12345678);
       },
       -1, "検査値"},
      {"its packed data garbled half way",
       [](testing::BuiltZip& z) {
         const std::size_t packed = LongTextPacked().size();
         const std::size_t data = z.local_headers[0] + 30 + 5;  // after the header and the name
         std::fill_n(z.bytes.begin() + data + packed / 2, packed - packed / 2, '\0');
       },
       -1, "ダウンロードし直してください"},
      {"the archive unreadable half way", [](testing::BuiltZip&) {}, 0, "読み込めません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::BuiltZip zip = BuildZip({LongMember("y.csv")});
    c.damage(zip);
    MemoryFileSystem files;
    files.AddFile("/in/y.zip", zip.bytes);
    if (c.fail_read_at == 0) {
      files.FailReadAt("/in/y.zip", static_cast<std::int64_t>(zip.directory / 2));
    }
    const Read r = ReadAll(files, "/in/y.zip", u".csv");
    ASSERT_TRUE(r.opened) << Told(r);
    ASSERT_TRUE(r.failure) << "read to its end, " << r.lines.size() << " lines";
    EXPECT_LT(r.lines.size(), 20000u);
    EXPECT_EQ(r.failure->kind, IoError::Kind::kArchive);
    const std::string told = Told(r);
    EXPECT_NE(told.find("「/in/y.zip」"), std::string::npos) << told;
    EXPECT_NE(told.find("「y.csv」"), std::string::npos) << told;
    EXPECT_NE(told.find(c.cause), std::string::npos) << told;
    EXPECT_EQ(files.open_files(), 0);
  }
}

// What stops an archive before its first line: told in the archive reader's words, naming the
// archive; nothing is left open.
TEST(InputLines, AnArchiveThatCannotBeReadIsToldBeforeAnyLine) {
  const struct {
    const char* what;
    std::string bytes;
    int open_fault;
    const char* cause;
  } cases[] = {
      {"0 bytes", "", 0, "空"},
      {"no archive", PriceLines(2), 0, "ZIP 形式ではない"},
      {"two members that fit", BuildZip({{"a.csv", "a"}, {"b.csv", "b"}}).bytes, 0, "「b.csv」"},
      {"a folder only", BuildZip({{"data/", "", 0}}).bytes, 0, "ファイルが入っていません"},
      {"held by another program", BuildZip({{"y.csv", "a"}}).bytes, EBUSY, "使用中"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.AddFile("/in/y.zip", c.bytes);
    if (c.open_fault != 0) files.FailOpen("/in/y.zip", c.open_fault);
    const Read r = ReadAll(files, "/in/y.zip", u".csv");
    EXPECT_FALSE(r.opened);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->kind,
              c.open_fault != 0 ? IoError::Kind::kOpenRead : IoError::Kind::kArchive);
    const std::string told = Told(r);
    EXPECT_NE(told.find("y.zip"), std::string::npos) << told;
    EXPECT_NE(told.find(c.cause), std::string::npos) << told;
    EXPECT_EQ(files.open_files(), 0);
  }
}

TEST(InputLines, AnArchiveIsANameEndingInZipInAnyCase) {
  for (const char* name : {"y.zip", "Y.ZIP", "/in/y_ALL20240521.Zip", "in.zip/../y.zIp"}) {
    EXPECT_TRUE(IsArchiveName(name)) << name;
  }
  for (const char* name : {"y.csv", "y.zip.csv", "in.zip/y.csv", "yzip", "y.zi", ""}) {
    EXPECT_FALSE(IsArchiveName(name)) << name;
  }
}

}  // namespace
}  // namespace sorubex
