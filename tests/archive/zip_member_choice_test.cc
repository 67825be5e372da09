// Which member a run reads, and the refusal that lists the candidates when that is not one.
#include "archive/zip_member_choice.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace sorubex {
namespace {

using Kind = ZipError::Kind;

ZipDirectory Directory(const std::vector<std::u16string>& names) {
  // The entries get a name and nothing else, so these tests cover a choice made by name alone.
  ZipDirectory directory{"y.zip", 0, {}};
  for (const std::u16string& name : names) directory.files.push_back(ZipEntry{name});
  return directory;
}

TEST(ZipMemberChoice, TheOnlyFileOrTheOneWithTheExtension) {
  // The extension fits in either case, but only at the end of the name and with its dot:
  // "Y_ALL.CSV" fits ".csv", while "y.csv.bak" and "csv" do not.
  struct Case {
    std::vector<std::u16string> names;
    std::u16string_view extension;
    std::u16string chosen;  // empty: refused
    Kind kind = Kind::kNoFile;
    std::vector<std::u16string> listed = {};
  } cases[] = {
      {{u"y_ALL20240521.csv"}, u".csv", u"y_ALL20240521.csv"},
      // The only file, whatever its name: what it holds is for the conversion to judge.
      {{u"価格.dat"}, u".csv", u"価格.dat"},
      {{u"読んでください.txt", u"y.csv"}, u".csv", u"y.csv"},
      {{u"読んでください.txt", u"data/Y_ALL.CSV"}, u".csv", u"data/Y_ALL.CSV"},
      {{u"DI0001.TXT", u"DI.pdf"}, u".txt", u"DI0001.TXT"},
      {{u"ZORVA_DIC.csv", u"説明.pdf"}, u".csv", u"ZORVA_DIC.csv"},
      {{u"y.csv.bak", u"y.csv"}, u".csv", u"y.csv"},
      {{}, u".csv", u"", Kind::kNoFile},
      {{u"a.csv", u"b.CSV", u"c.txt"},
       u".csv",
       u"",
       Kind::kSeveralFittingFiles,
       {u"a.csv", u"b.CSV"}},
      {{u"a.pdf", u"b.txt"}, u".csv", u"", Kind::kNoFittingFile, {u"a.pdf", u"b.txt"}},
      {{u"csv", u"b.txt"}, u".csv", u"", Kind::kNoFittingFile, {u"csv", u"b.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.chosen));
    // Kept in a variable, because the chosen entry comes back as a pointer and is read after the
    // call.
    const ZipDirectory directory = Directory(c.names);
    ZipError error{};
    const ZipEntry* entry = ChooseZipMember(directory, c.extension, error);
    if (!c.chosen.empty()) {
      ASSERT_NE(entry, nullptr) << ToUtf8(ZipErrorMessage(error));
      EXPECT_EQ(entry->name, c.chosen);
      continue;
    }
    ASSERT_EQ(entry, nullptr);
    EXPECT_EQ(error.kind, c.kind);
    // When several files fit, only those are listed, so "c.txt" is missing. When none fits, all
    // the files are, which shows the user what the archive holds.
    EXPECT_EQ(error.files, c.listed);
    const std::u16string message = ZipErrorMessage(error);
    EXPECT_NE(message.find(u"「y.zip」"), std::u16string::npos) << ToUtf8(message);
    for (const std::u16string& name : c.listed) {
      EXPECT_NE(message.find(u"「" + name + u"」"), std::u16string::npos) << ToUtf8(message);
    }
  }
}

TEST(ZipMemberChoice, ARefusalListsTenCandidatesAndCountsTheRest) {
  std::vector<std::u16string> names;
  for (int i = 1; i <= 12; ++i) names.push_back(FromUtf8("y" + std::to_string(i) + ".csv"));
  ZipError error{};
  // The directory is a temporary here, so the result may be compared with null but not read
  // afterwards.
  ASSERT_EQ(ChooseZipMember(Directory(names), u".csv", error), nullptr);
  const std::string message = ToUtf8(ZipErrorMessage(error));
  // Of twelve fitting names the first ten are written out, ending with "y10.csv", and 12 - 10 = 2
  // are only counted. The eleventh must therefore not appear.
  EXPECT_NE(message.find("「y10.csv」ほか 2 件"), std::string::npos) << message;
  EXPECT_EQ(message.find("y11.csv"), std::string::npos) << message;
}

}  // namespace
}  // namespace sorubex
