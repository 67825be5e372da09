// The look at an input's first line that a mode makes before its outputs: which line it takes,
// what it tells of a line of another kind, and that a read failure is told as such.
#include "run/input_kind.h"

#include <gtest/gtest.h>

#include "archive/zip_test_support.h"
#include "test_support.h"
#include "testing/memory_file_system.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::Cp932;

bool IsEmpty(std::u16string_view line) { return line.empty(); }
bool IsBlank(std::u16string_view line) { return line.find_first_not_of(u' ') == line.npos; }
bool StartsWithA(std::u16string_view line) { return line.starts_with(u"A"); }

std::optional<std::string> Failure(FileSystem& files, const std::filesystem::path& file,
                                   HoldsNothing holds_nothing = IsEmpty) {
  const std::optional<std::u16string> failure =
      InputKindFailure(files, file, u".txt", holds_nothing, StartsWithA, u"A の行ではありません。");
  if (!failure) return std::nullopt;
  return ToUtf8(*failure);
}

TEST(InputKind, TheFirstLineThatHoldsSomethingDecides) {
  const struct {
    std::string bytes;
    HoldsNothing holds_nothing;
    std::optional<std::string> told;  // nothing: the input is let through
  } cases[] = {
      {"", IsEmpty, std::nullopt},  // no line at all
      {"\r\n\r\n", IsEmpty, std::nullopt},
      {"A1\r\nB2\r\n", IsEmpty, std::nullopt},  // the lines after the first are not looked at
      {"\r\n\r\nA1\r\nB2", IsEmpty, std::nullopt},
      {"B1\r\nA2\r\n", IsEmpty, "ファイル「/in/x.txt」の 1 行目「B1」は、A の行ではありません。"},
      {"\r\n  \r\nB3\r\n", IsBlank,
       "ファイル「/in/x.txt」の 3 行目「B3」は、A の行ではありません。"},
      {"\r\n  \r\nB3\r\n", IsEmpty,
       "ファイル「/in/x.txt」の 2 行目「  」は、A の行ではありません。"},
      // A long line is shown by its first twenty characters.
      {Cp932("ＢＢＢＢＢＢＢＢＢＢ0123456789こ\r\n"), IsEmpty,
       "ファイル「/in/x.txt」の 1 行目「ＢＢＢＢＢＢＢＢＢＢ0123456789…」は、A "
       "の行ではありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    MemoryFileSystem files;
    files.AddFile("/in/x.txt", c.bytes);
    EXPECT_EQ(Failure(files, "/in/x.txt", c.holds_nothing), c.told);
    EXPECT_EQ(files.open_files(), 0);
  }
}

// The member of an archive is read and named as the conversion's reader names it.
TEST(InputKind, AMemberOfAnArchiveIsNamedInsideIt) {
  MemoryFileSystem files;
  files.AddFile("/in/x.zip", testing::BuildZip({{"DI.txt", "B1\r\n"}}).bytes);
  const std::optional<std::string> told = Failure(files, "/in/x.zip");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("DI.txt」の 1 行目「B1」"), std::string::npos) << *told;
  EXPECT_NE(told->find("x.zip"), std::string::npos) << *told;
}

// An input that cannot be opened or read is told as the conversion would tell it.
TEST(InputKind, AFailedOpenOrReadIsToldAsSuch) {
  MemoryFileSystem files;
  files.AddFile("/in/x.txt", "A1\r\n");
  files.FailReadAt("/in/x.txt", 1);
  std::optional<std::string> told = Failure(files, "/in/x.txt");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("読み込めません"), std::string::npos) << *told;
  EXPECT_EQ(files.open_files(), 0);

  told = Failure(files, "/in/missing.txt");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("missing.txt"), std::string::npos) << *told;
  EXPECT_NE(told->find("開けません"), std::string::npos) << *told;
}

}  // namespace
}  // namespace sorubex
