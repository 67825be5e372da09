/*
 * Runs ConvertToBooks on dictionaries in a scratch folder and checks what it leaves on disk and
 * tells the frame. The fixture fills the frame's state with two inputs, and each test changes that
 * state before a run. Whole output folders are compared through Tree, which turns a folder into a
 * map of paths and bytes. The tests cover complete runs, runs with one book left out, runs that
 * stop early and runs refused at the start.
 */
#include "book/book_run.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "book/dictionary_pass.h"
#include "test_support.h"
#include "testing/recording_frame.h"
#include "text/utf.h"

namespace sorubex {
namespace {

using testing::Disk;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// Every file under `folder`, by its path below it, with its bytes.
std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
  // Only regular files are listed, so a missing folder and an empty one both give an empty map.
  // Tests that care about the difference ask exists() as well.
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) {
      // The generic form has forward slashes on every platform, which the search for
      // "/DATA/HONMON" relies on.
      files[std::filesystem::relative(item.path(), folder).generic_string()] =
          ReadBytes(item.path());
    }
  }
  return files;
}

// GoogleTest builds a new fixture object for each test, so folder and frame start fresh every
// time.
class BookRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.state.program_folder = dir.path();
    for (const char* name : {"di/records.expected.htm", "mydic/example.expected.htm"}) {
      // Only the file name is kept, so both inputs lie directly in the program folder. Without
      // ".htm" it also names the StarDict folder: records.expected.htm gives
      // StarDict/records.expected.
      const std::filesystem::path to = dir / std::filesystem::path(name).filename().string();
      WriteBytes(to, testing::FixtureBytes(name));
      frame.state.dictionaries.push_back(to.u16string());
    }
  }

  ScratchFolder dir;
  RecordingFrame frame;
};

TEST_F(BookRunTest, WritesTheBookAndAStarDictionaryForEachInput) {
  ASSERT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kCompleted)
      << ::testing::PrintToString(frame.failures);
  const auto epwing = Tree(dir / "EPWING");
  EXPECT_TRUE(epwing.contains("CATALOGS"));
  // One HONMON for each of the two inputs, wherever its subbook folder is.
  EXPECT_EQ(std::count_if(epwing.begin(), epwing.end(),
                          [](const auto& f) { return f.first.ends_with("/DATA/HONMON"); }),
            2);
  for (const char* name : {"records.expected", "example.expected"}) {
    SCOPED_TRACE(name);
    const auto stardict = Tree(dir / "StarDict" / name);
    for (const char* extension : {".ifo", ".idx", ".syn", ".dict.dz"}) {
      EXPECT_TRUE(stardict.contains(name + std::string(extension))) << extension;
    }
  }
  // The whole log is compared, so an extra line, a missing one or another order fails: the EPWING
  // book must be finished before the StarDict dictionaries begin.
  EXPECT_EQ(frame.log,
            (std::vector<std::string>{"開始：9:05:07 辞書からEPWING形式の辞書を作成します．",
                                      "終了：9:05:07 辞書からEPWING形式の辞書を作成しました．",
                                      "開始：9:05:07 辞書からStarDict形式の辞書を作成します．",
                                      "終了：9:05:07 辞書からStarDict形式の辞書を作成しました．"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "EPWING.new"));
}

TEST_F(BookRunTest, EachBookIsLeftOutWhenNotAskedFor) {
  frame.state.write_stardict = false;
  ASSERT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kCompleted);
  EXPECT_TRUE(std::filesystem::exists(dir / "EPWING" / "CATALOGS"));
  EXPECT_FALSE(std::filesystem::exists(dir / "StarDict"));
  // The first run's book has to go, or its presence after the second run would say nothing about
  // what that run wrote.
  std::filesystem::remove_all(dir / "EPWING");
  frame.state.write_stardict = true;
  frame.state.write_epwing = false;
  ASSERT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kCompleted);
  EXPECT_FALSE(std::filesystem::exists(dir / "EPWING"));
  EXPECT_TRUE(std::filesystem::exists(dir / "StarDict" / "example.expected"));
}

// Last month's books stay byte for byte when this month's run stops early, whichever way.
TEST_F(BookRunTest, AStoppedRunLeavesLastMonthsBooks) {
  // This complete run makes the books that every stopped run below must leave untouched.
  ASSERT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kCompleted);
  const auto epwing = Tree(dir / "EPWING");
  const auto stardict = Tree(dir / "StarDict");
  const std::filesystem::path broken = dir / "broken.htm";
  // Ends right after a key, with the list and the body still open. The file lies in the folder for
  // all the cases, but only one of them adds it to its inputs.
  WriteBytes(broken,
             "<HTML>\r\n<HEAD>\r\n  <TITLE>X</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<dl>\r\n"
             "<key type=\"\x82\xa9\x82\xc8\">\x82\xa0</key>\r\n");
  // `epwing` decides which book the stop falls in: when it is false, the StarDict dictionaries are
  // the only work, so the same CancelAtPump(2) strikes there instead.
  struct Case {
    const char* name;
    bool epwing;
    std::function<void(RecordingFrame&)> stop;
    RunOutcome outcome;
  } cases[] = {
      {"a cancel in the book", true, [](RecordingFrame& f) { f.CancelAtPump(2); },
       RunOutcome::kCancelled},
      {"a cancel in the StarDict dictionaries", false, [](RecordingFrame& f) { f.CancelAtPump(2); },
       RunOutcome::kCancelled},
      {"a dictionary that cannot be read", true,
       [&](RecordingFrame& f) { f.state.dictionaries.push_back(broken.u16string()); },
       RunOutcome::kFailed},
      {"a dictionary that is not there", false,
       [&](RecordingFrame& f) { f.state.dictionaries.push_back((dir / "none.htm").u16string()); },
       RunOutcome::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new frame for each case keeps failures and cancels from carrying over, and a bad path
    // added by `stop` does not reach the shared list.
    RecordingFrame again;
    again.state.program_folder = dir.path();
    again.state.dictionaries = frame.state.dictionaries;
    again.state.write_epwing = c.epwing;
    c.stop(again);
    EXPECT_EQ(ConvertToBooks(again, Disk()), c.outcome);
    EXPECT_EQ(Tree(dir / "EPWING"), epwing);
    EXPECT_EQ(Tree(dir / "StarDict"), stardict);
    // Nothing but the two books and the inputs may remain, so a half-written folder under any
    // other name is caught.
    for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = item.path().filename().string();
      EXPECT_TRUE(name == "EPWING" || name == "StarDict" || name.ends_with(".htm")) << name;
    }
    if (c.outcome == RunOutcome::kFailed) {
      ASSERT_EQ(again.failures.size(), 1u);
      // Works because the failing case with EPWING uses broken.htm and the one without it
      // none.htm; a further failing case has to fit this choice or extend it.
      EXPECT_NE(again.failures[0].find(c.epwing ? "broken.htm" : "none.htm"), std::string::npos)
          << again.failures[0];
    }
  }
}

// ZORVA_DICs.htm and ZORVA_DIC2.htm share their <TITLE>: a viewer must still tell them apart.
TEST_F(BookRunTest, DictionariesOfOneTitleAreToldApartByTheirNames) {
  frame.state.dictionaries.clear();
  for (const char* name : {"MY_DICs.htm", "MY_DICs2.htm"}) {
    // The same bytes under two names, so that the titles are equal and only the file names differ.
    WriteBytes(dir / name, testing::FixtureBytes("mydic/example.expected.htm"));
    frame.state.dictionaries.push_back((dir / name).u16string());
  }
  ASSERT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kCompleted);
  const std::string first = ReadBytes(dir / "StarDict" / "MY_DICs" / "MY_DICs.ifo");
  const std::string second = ReadBytes(dir / "StarDict" / "MY_DICs2" / "MY_DICs2.ifo");
  // The line breaks on both sides pin the whole line; without the last one, the longer title of
  // the second dictionary would match too.
  EXPECT_NE(first.find("\nbookname=MY_DIC\n"), std::string::npos) << first;
  EXPECT_NE(second.find("\nbookname=MY_DIC（MY_DICs2）\n"), std::string::npos) << second;

  // Carried from call to call: the first title is free and stays plain, the second finds it taken
  // and gets its file name in brackets.
  std::set<std::u16string> taken;
  EXPECT_EQ(DistinctTitle(u"ZORVA_DIC", u"ZORVA_DICs", taken), u"ZORVA_DIC");
  EXPECT_EQ(DistinctTitle(u"ZORVA_DIC", u"ZORVA_DIC2", taken), u"ZORVA_DIC（ZORVA_DIC2）");
  EXPECT_EQ(DistinctTitle(u"", u"hand", taken), u"hand");  // no <TITLE>: the file's name
}

// A refusal comes before any work: there is a message for the user, but no start line in the log
// and no output folder.
TEST_F(BookRunTest, WithoutADictionaryTheRunIsRefused) {
  frame.state.dictionaries.clear();
  EXPECT_EQ(ConvertToBooks(frame, Disk()), RunOutcome::kRefused);
  EXPECT_EQ(
      frame.messages,
      std::vector<std::string>{"辞書ビューア用に変換するHTML形式辞書（.htm）を指定してください．"});
  EXPECT_TRUE(frame.log.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "EPWING"));

  // Both books left out (--no-epwing --no-stardict): nothing to make, and the message says so.
  RecordingFrame neither;
  neither.state.program_folder = dir.path();
  // This test never writes that file, so the refusal must come from the two switches and not from
  // reading the input.
  neither.state.dictionaries = {(dir / "MY_DICs.htm").u16string()};
  neither.state.write_epwing = false;
  neither.state.write_stardict = false;
  EXPECT_EQ(ConvertToBooks(neither, Disk()), RunOutcome::kRefused);
  EXPECT_EQ(neither.messages,
            std::vector<std::string>{
                "作る辞書がありません（EPWING 形式も StarDict 形式も外されています）．"});
  EXPECT_TRUE(neither.log.empty());
}

}  // namespace
}  // namespace sorubex
