#include "app/form/main_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "fake_controls.h"
#include "run/frame_texts.h"
#include "test_support.h"
#include "testing/fixed_clock.h"
#include "text/utf.h"

namespace sorubex {
namespace {

// The line that ends the log of a run that failed, and of one the user stopped.
constexpr char kStopLine[] = "中止：9:05:07 処理を中止しました．";
constexpr char kUserStopLine[] = "中止：9:05:07 処理を中断しました．";

using testing::FakeControls;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

constexpr char kUserStopMessage[] = "処理を中断しました。以前のファイルはそのまま残っています。";
// Ends more than a click on 中断: a refused sort question, a quit during a run and a NUL byte in a
// mode 2 input lead to the same text.
constexpr char kCancelMessage[] = "何らかのエラーが発生しました．";
// The time comes from the fixture's fixed clock: the hour stands without a leading zero, minutes
// and seconds with two digits, so 9, 5, 7 reads 9:05:07.
constexpr char kMyDicStart[] = "開始：9:05:07 MY_DICs.csvからMY_DICs.htmを作成します．";
constexpr char kMyDicFinish[] = "終了：9:05:07 MY_DICs.csvからMY_DICs.htmを作成しました．";

// A user dictionary long enough that a run is still going when 中断 or a quit reaches it.
std::string LargeMyDic() {
  // Row 0 is 41 bytes and the whole text a little under 1 MB. The numbered headwords let a test
  // see how far a run got: headword0 is in the first row, headword19999 in the last.
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "\"key" + std::to_string(i) + "\",\"b\",\"c\",\"headword" + std::to_string(i) +
            "\",\"definition\"\r\n";
  }
  return text;
}

// The log's time of day stands still; the steady clock moves a millisecond each time it is read, as
// if the run took its time, so that the window gets control while a run reads its input.
class TickingClock : public Clock {
 public:
  TimeOfDay LocalTimeOfDay() const override { return {9, 5, 7}; }
  std::int64_t SteadyNanoseconds() const override { return ++reads_ * 1'000'000; }

 private:
  mutable std::int64_t reads_ = 0;
};

// The log of a complete mode 1 run: three stages, each with a start and a finish line. Tests
// compare it whole, so the order and the spaces inside the texts count.
const Strings kModeOneLog = {
    "開始：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．",
    "終了：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．",
    "開始：9:05:07 ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成します．",
    "終了：9:05:07 ZORVA_DIC.csvをソートしてZORVA_DICs.csvを作成しました．",
    "開始：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成します．",
    "終了：9:05:07 ZORVA_DICs.csvからZORVA_DICs.htm を作成しました．"};

class MainFormTest : public ::testing::Test {
 protected:
  // The form takes the controls in its constructor, so the fake can be given its pointer back to
  // the form only afterwards.
  MainFormTest() {
    form = std::make_unique<MainForm>(controls, folder.path(), clock);
    controls.form = form.get();
  }

  FormState& state() { return form->state(); }
  std::string Written(const char* name) { return ReadBytes(folder / name); }
  // Puts a fixture where the user browses to and chooses it with 参照...
  std::u16string Browse(const char* fixture, const char* name) {
    const std::filesystem::path file = inputs / name;
    WriteBytes(file, FixtureBytes(fixture));
    controls.files.push_back(file.u16string());
    form->OnBrowse();
    return file.u16string();
  }
  // A DI text long enough that the window gets control while it is read.
  void BrowseLongDiText() {
    Browse("di/records.txt", "DI0001.TXT");
    const std::string records = FixtureBytes("di/records.txt");
    std::string text;
    for (int i = 0; i < 20; ++i) text += records;
    WriteBytes(inputs / "DI0001.TXT", text);
  }
  // What a handler does inside the first hand-over to the window while the run reads its input
  // (the one before it comes as the run begins, before the input is touched).
  void DuringTheRun(std::function<void()> action) {
    controls.on_events = [action = std::move(action)](int n) {
      if (n == 2) action();
    };
  }
  bool Idle() const {
    return controls.run_shown && !controls.cancel_shown && !controls.bar_shown &&
           controls.pointer == Pointer::kDefault;
  }

  testing::ScratchFolder folder;
  testing::ScratchFolder inputs;  // elsewhere than the program folder
  TickingClock clock;
  FakeControls controls;
  // Declared last and so destroyed first, while the controls and the clock it was built with still
  // exist.
  std::unique_ptr<MainForm> form;
};

TEST_F(MainFormTest, StateRightAfterStart) {
  const FormState& s = state();
  EXPECT_EQ(s.mode, Mode::kDiText);
  EXPECT_FALSE(s.all_items);
  EXPECT_FALSE(s.cancel_requested);
  EXPECT_TRUE(s.input_file.empty());
  EXPECT_TRUE(s.input_box_text.empty());
  EXPECT_FALSE(s.count_records);
  EXPECT_EQ(s.program_folder, folder.path());
  EXPECT_TRUE(Idle());
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
  EXPECT_TRUE(controls.log.empty());
  EXPECT_FALSE(form->in_run());
}

TEST_F(MainFormTest, ThreeClicksOnAllItemsLeaveItOn) {
  for (bool expected : {true, false, true}) {
    form->OnAllItemsClicked();
    EXPECT_EQ(state().all_items, expected);
  }
}

// 実行 runs nothing for a number that no mode has.
// ﾌｧｲﾙ → 辞書ビューア用に変換: the dictionaries chosen in the program folder become the books
// there; a dialog closed without a choice, or a run going on, does nothing.
TEST_F(MainFormTest, TheBooksMenuItemMakesTheBooksOfTheDictionariesChosen) {
  const std::filesystem::path dictionary = folder / "MY_DICs.htm";
  WriteBytes(dictionary, FixtureBytes("mydic/example.expected.htm"));
  controls.calls.clear();
  form->OnMenuConversion(Mode::kBook);  // the dialog closed
  EXPECT_EQ(controls.calls, Strings{"Dictionaries " + folder.path().string()});
  EXPECT_FALSE(std::filesystem::exists(folder / "EPWING"));

  controls.dictionaries.push_back({dictionary.u16string()});
  form->OnMenuConversion(Mode::kBook);
  EXPECT_TRUE(std::filesystem::exists(folder / "EPWING" / "CATALOGS"));
  EXPECT_TRUE(std::filesystem::exists(folder / "StarDict" / "MY_DICs" / "MY_DICs.dict.dz"));
  EXPECT_EQ(controls.log, (Strings{"開始：9:05:07 辞書からEPWING形式の辞書を作成します．",
                                   "終了：9:05:07 辞書からEPWING形式の辞書を作成しました．",
                                   "開始：9:05:07 辞書からStarDict形式の辞書を作成します．",
                                   "終了：9:05:07 辞書からStarDict形式の辞書を作成しました．"}));
  EXPECT_FALSE(form->in_run());
  EXPECT_EQ(state().mode, Mode::kDiText);  // 実行 still runs the option chosen

  // A mode with an option button has no menu item.
  controls.calls.clear();
  controls.dictionaries.push_back({dictionary.u16string()});
  form->OnMenuConversion(Mode::kMyDic);
  EXPECT_TRUE(controls.calls.empty());
}

TEST_F(MainFormTest, RunWithANumberNoModeHasDoesNothing) {
  for (Mode none : {static_cast<Mode>(0), Mode::kBook, static_cast<Mode>(6)}) {
    state().mode = none;
    controls.calls.clear();
    form->OnRun();
    EXPECT_TRUE(controls.calls.empty()) << controls.calls.front();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(form->in_run());
  }
}

TEST_F(MainFormTest, OptionButtonsSelectTheModeAndTheCountBoxIsKept) {
  for (Mode pick : {Mode::kPriceMaster, Mode::kDiText, Mode::kMyDic, Mode::kDiCsv}) {
    form->OnModeOption(pick);
    EXPECT_EQ(state().mode, pick);
  }
  form->OnCountClicked(true);
  EXPECT_TRUE(state().count_records);
  form->OnCountClicked(false);
  EXPECT_FALSE(state().count_records);
}

TEST_F(MainFormTest, TheInputFollowsTheTextBoxAndBrowsingFillsIt) {
  controls.files = {u"/data/DI0001.TXT"};
  form->OnBrowse();
  EXPECT_EQ(controls.input_text, "/data/DI0001.TXT");
  EXPECT_EQ(ToUtf8(state().input_file), "/data/DI0001.TXT");
  EXPECT_EQ(controls.dialog_folders, Strings{""});  // the first time: where the system opens it

  // Every edit is the next run's input, as the box shows it.
  controls.Type(u"typed.txt");
  EXPECT_EQ(ToUtf8(state().input_file), "typed.txt");
  EXPECT_EQ(ToUtf8(state().input_box_text), "typed.txt");  // what mode 1's hand-off reads
  controls.Type(u"");
  EXPECT_TRUE(state().input_file.empty());

  // Closing the dialog without a choice brings back the name it reported last; it opens in the
  // folder of that file.
  form->OnBrowse();
  EXPECT_EQ(controls.input_text, "/data/DI0001.TXT");
  EXPECT_EQ(ToUtf8(state().input_file), "/data/DI0001.TXT");
  EXPECT_EQ(controls.dialog_folders, (Strings{"", "/data"}));
  EXPECT_TRUE(controls.messages.empty());
}

TEST_F(MainFormTest, BrowsingWithoutAChoiceAtFirstLeavesNoInput) {
  controls.Type(u"typed.txt");
  form->OnBrowse();
  EXPECT_EQ(controls.input_text, "");
  EXPECT_TRUE(state().input_file.empty());
  EXPECT_TRUE(state().input_box_text.empty());
}

TEST_F(MainFormTest, Mode4ShowsItsFileReadOnlyAndTheBoxComesBackAfter) {
  const std::string my_dic = ToUtf8((folder / "MY_DICs.csv").u16string());
  controls.Type(u"typed.txt");
  form->OnModeOption(Mode::kMyDic);
  EXPECT_EQ(controls.input_text, my_dic);  // the full path: which folder it must be in
  EXPECT_FALSE(controls.input_editable);
  // What the user had stays the next input of the other modes, and nothing changes it now.
  controls.Type(u"ignored.txt");
  form->OnInputFileEdited(u"echo.txt");
  form->OnBrowse();
  EXPECT_TRUE(controls.dialog_folders.empty());
  EXPECT_EQ(controls.input_text, my_dic);
  EXPECT_EQ(ToUtf8(state().input_file), "typed.txt");
  EXPECT_EQ(ToUtf8(state().input_box_text), "typed.txt");

  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  form->OnRun();
  EXPECT_EQ(Written("MY_DICs.htm"), FixtureBytes("mydic/example.expected.htm"));
  form->OnModeOption(Mode::kMyDic);  // chosen again: still shown, nothing lost
  EXPECT_EQ(controls.input_text, my_dic);

  form->OnModeOption(Mode::kDiCsv);
  EXPECT_EQ(controls.input_text, "typed.txt");
  EXPECT_TRUE(controls.input_editable);
  EXPECT_EQ(ToUtf8(state().input_file), "typed.txt");
  // Between the modes that read the box, the box is left alone.
  controls.calls.clear();
  form->OnModeOption(Mode::kPriceMaster);
  form->OnModeOption(Mode::kDiText);
  EXPECT_TRUE(controls.calls.empty()) << controls.calls.front();
}

TEST_F(MainFormTest, Mode4ChosenDuringModeOneLeavesTheHandOffTheUsersFile) {
  BrowseLongDiText();
  const std::string di_text = controls.input_text;
  controls.answers = {true};
  DuringTheRun([this] { form->OnModeOption(Mode::kMyDic); });
  form->OnRun();
  EXPECT_EQ(controls.log, kModeOneLog);
  EXPECT_EQ(controls.input_text, ToUtf8((folder / "MY_DICs.csv").u16string()));
  EXPECT_EQ(ToUtf8(state().input_file), di_text);
  form->OnModeOption(Mode::kDiText);
  EXPECT_EQ(controls.input_text, di_text);
}

TEST_F(MainFormTest, TheFileTheRunReadsIsTheOneTheBoxShows) {
  // Typed without 参照...
  const std::filesystem::path typed = inputs / "ZORVA_DICs_old.csv";
  WriteBytes(typed, FixtureBytes("dicsv/cases.csv"));
  controls.Type(typed.u16string());
  form->OnModeOption(Mode::kDiCsv);
  form->OnRun();
  EXPECT_EQ(Written("ZORVA_DIC2.htm"), FixtureBytes("dicsv/cases.expected.htm"));
  EXPECT_EQ(controls.messages, Strings{"ZORVA_DIC2.htm を作成しました．"});
  EXPECT_EQ(controls.log,
            (Strings{"開始：9:05:07 入力ファイルからZORVA_DIC2.htm を作成します．",
                     "終了：9:05:07  入力ファイルからZORVA_DIC2.htm を作成しました．"}));

  // Edited after 参照...: the file shown, not the one browsed to.
  std::filesystem::remove(folder / "ZORVA_DIC2.htm");
  Browse("mydic/example.csv", "not-a-dicsv.csv");
  controls.Type(typed.u16string());
  form->OnRun();
  EXPECT_EQ(Written("ZORVA_DIC2.htm"), FixtureBytes("dicsv/cases.expected.htm"));
  EXPECT_EQ(controls.messages.size(), 2u);
}

TEST_F(MainFormTest, Mode4RunsIntoTheProgramFolderAndTheLogGrows) {
  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  form->OnModeOption(Mode::kMyDic);
  form->OnRun();
  EXPECT_EQ(Written("MY_DICs.htm"), FixtureBytes("mydic/example.expected.htm"));
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kMyDicFinish}));
  EXPECT_TRUE(controls.messages.empty());  // mode 4 ends without a message
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(form->frame().progress_max(),
            static_cast<std::int64_t>(std::filesystem::file_size(folder / "MY_DICs.csv")));
  EXPECT_EQ(form->frame().progress_value(), form->frame().progress_max());
  EXPECT_EQ(controls.bar_value, controls.bar_max);

  // The log is never cleared: a second run appends after the first.
  form->OnRun();
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kMyDicFinish, kMyDicStart, kMyDicFinish}));
}

TEST_F(MainFormTest, OptionOneRunsModeOneWithItsSortAndHandOff) {
  Browse("di/records.txt", "DI0001.TXT");
  form->OnModeOption(Mode::kPriceMaster);
  form->OnModeOption(Mode::kDiText);  // the first again
  controls.answers = {true};
  form->OnRun();
  EXPECT_EQ(Written("ZORVA_DIC.htm"), FixtureBytes("di/records.expected.htm"));
  EXPECT_EQ(Written("ZORVA_DIC.csv"), FixtureBytes("di/records.expected.csv"));
  EXPECT_EQ(Written("ZORVA_DICs.csv"), FixtureBytes("di/records.expected_sorted.csv"));
  EXPECT_EQ(Written("ZORVA_DICs.htm"), FixtureBytes("di/records.expected_sorted.htm"));
  ASSERT_EQ(controls.questions.size(), 1u);
  EXPECT_EQ(controls.questions[0].rfind("ZORVA_DIC.csv をソート", 0), 0u);
  EXPECT_EQ(controls.messages, Strings{"ZORVA_DICs.htm を作成しました．"});
  EXPECT_EQ(controls.log, kModeOneLog);
  // The hand-off leaves the input as the box shows it.
  EXPECT_EQ(state().input_file, state().input_box_text);
  EXPECT_EQ(ToUtf8(state().input_file), controls.input_text);
  EXPECT_FALSE(std::filesystem::exists(inputs / "ZORVA_DIC.htm"));
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
  EXPECT_TRUE(Idle());
}

TEST_F(MainFormTest, AnEditDuringModeOneChangesOnlyWhatTheNextRunTakes) {
  BrowseLongDiText();
  controls.answers = {true};
  DuringTheRun([this] { controls.Type(u"DI0002.TXT"); });
  form->OnRun();
  EXPECT_GE(controls.events, 1);
  // The run went on with its own files, the hand-off with its own ZORVA_DICs.csv.
  EXPECT_EQ(controls.messages, Strings{"ZORVA_DICs.htm を作成しました．"});
  EXPECT_EQ(controls.log, kModeOneLog);
  const std::string rebuilt = Written("ZORVA_DICs.htm");
  EXPECT_EQ(rebuilt.substr(rebuilt.size() - 9), "</HTML>\r\n");
  EXPECT_NE(rebuilt.find(testing::Cp932("サンプル錠60mg")), std::string::npos);
  // What the box shows is the next run's input.
  EXPECT_EQ(ToUtf8(state().input_file), "DI0002.TXT");
  EXPECT_EQ(ToUtf8(state().input_box_text), "DI0002.TXT");
}

TEST_F(MainFormTest, OptionThreeRunsModeThreeAndTheFirstAgainModeOne) {
  Browse("price/cases.csv", "y.csv");
  form->OnModeOption(Mode::kPriceMaster);
  form->OnRun();
  EXPECT_EQ(Written("YAKKA.csv"), FixtureBytes("price/cases.expected.YAKKA.csv"));
  EXPECT_EQ(Written("YAKKAs.csv"), FixtureBytes("price/cases.expected.YAKKAs.csv"));
  EXPECT_EQ(Written("YAKKAs.htm"), FixtureBytes("price/cases.expected.YAKKAs.htm"));
  EXPECT_EQ(controls.messages, Strings{"YAKKAs.htmを作成しました．"});
  EXPECT_EQ(controls.log,
            (Strings{"開始：9:05:07 y.csvからYAKKA.csvを作成します．",
                     "終了：9:05:07 y.csvからYAKKA.csvを作成しました．",
                     "開始：9:05:07 YAKKA.csvをソートしてYAKKAs.csvを作成します．",
                     "終了：9:05:07 YAKKA.csvをソートしてYAKKAs.csvを作成しました．"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "ZORVA_DIC.htm"));

  Browse("di/records.txt", "DI0001.TXT");
  form->OnModeOption(Mode::kDiText);
  form->OnRun();  // the sort question answered Cancel: a normal end after the first pass
  EXPECT_EQ(Written("ZORVA_DIC.htm"), FixtureBytes("di/records.expected.htm"));
  EXPECT_EQ(Written("ZORVA_DIC.csv"), FixtureBytes("di/records.expected.csv"));
  EXPECT_EQ(controls.questions.size(), 1u);
  EXPECT_EQ(controls.messages, Strings{"YAKKAs.htmを作成しました．"});
  EXPECT_EQ(Written("YAKKAs.htm"), FixtureBytes("price/cases.expected.YAKKAs.htm"));
  EXPECT_FALSE(std::filesystem::exists(folder / "ZORVA_DICs.csv"));
  ASSERT_EQ(controls.log.size(), 6u);
  EXPECT_EQ(controls.log[4], "開始：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．");
  EXPECT_EQ(controls.log[5], "終了：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成しました．");
}

TEST_F(MainFormTest, AllItemsAndTheCountReachModeOne) {
  Browse("di/records.txt", "DI0001.TXT");
  form->OnAllItemsClicked();
  form->OnCountClicked(true);
  std::string status_at_question;
  controls.on_question = [&] { status_at_question = controls.status; };
  form->OnRun();  // the sort is declined: a normal end, the first two files complete
  EXPECT_EQ(Written("ZORVA_DIC.htm"), FixtureBytes("di/records.all.expected.htm"));
  EXPECT_EQ(Written("ZORVA_DIC.csv"), FixtureBytes("di/records.all.expected.csv"));
  EXPECT_EQ(status_at_question.rfind("PICODE:", 0), 0u) << status_at_question;
  EXPECT_NE(status_at_question.find("レコード"), std::string::npos) << status_at_question;
  EXPECT_EQ(controls.messages, Strings{});
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
}

struct Refusal {
  Mode mode;
  const char16_t* input;  // typed into the box; empty: none
  const char* message;
  const char* log;  // empty: no start line
};

// Joins the fixture with the parameter, so each row below gets its own form and empty folders.
class RefusedRun : public MainFormTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRun, ShowsItsGuardTextAndCreatesNothing) {
  const Refusal& refusal = GetParam();
  controls.Type(refusal.input);
  form->OnModeOption(refusal.mode);
  form->OnRun();
  EXPECT_EQ(controls.messages, Strings{refusal.message});
  // An empty string in the table stands for an empty log, not for a log holding one empty line.
  EXPECT_EQ(controls.log, std::string(refusal.log).empty() ? Strings{} : Strings{refusal.log});
  // Looks at the whole program folder, so an output under any name would fail the test.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(Idle());
}

constexpr char kInputGuard[] = "入力ファイルを正しく指定してください．";
INSTANTIATE_TEST_SUITE_P(
    Modes, RefusedRun,
    ::testing::Values(Refusal{Mode::kDiText, u"", kInputGuard,
                              "開始：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．"},
                      Refusal{Mode::kDiText, u"zorva_dic.csv", kInputGuard,
                              "開始：9:05:07 ZORVA_DIC.htm,ZORVA_DIC.csvを作成します．"},
                      Refusal{Mode::kPriceMaster, u"", kInputGuard,
                              ""},  // refused before its start line
                      Refusal{Mode::kPriceMaster, u"YAKKAs.htm", kInputGuard, ""},
                      Refusal{Mode::kDiCsv, u"", "ファイルを正しく指定してください．",
                              "開始：9:05:07 入力ファイルからZORVA_DIC2.htm を作成します．"}));

TEST_F(MainFormTest, CancelDuringARunEndsThroughTheCancelEnd) {
  WriteBytes(folder / "MY_DICs.csv", LargeMyDic());
  const std::string last_months = "<HTML>\r\nlast month's dictionary\r\n";
  WriteBytes(folder / "MY_DICs.htm", last_months);
  form->OnModeOption(Mode::kMyDic);
  bool running_when_clicked = false;
  DuringTheRun([&] {
    running_when_clicked = controls.bar_shown && controls.cancel_shown && !controls.run_shown &&
                           controls.pointer == Pointer::kHourglass;
    form->OnCancel();
  });
  bool idle_at_message = false;
  controls.on_message = [&] { idle_at_message = Idle(); };
  form->OnRun();
  EXPECT_TRUE(running_when_clicked);
  EXPECT_EQ(controls.messages, Strings{kUserStopMessage});
  EXPECT_TRUE(idle_at_message);
  EXPECT_TRUE(state().cancel_requested);
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
  // The start line stays; no finish line. The bar keeps where the run stopped.
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kUserStopLine}));
  EXPECT_LT(form->frame().progress_value(), form->frame().progress_max());
  // The old dictionary stays as it was, and the half-written new one is gone.
  EXPECT_EQ(Written("MY_DICs.htm"), last_months);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_NE(entry.path().extension(), ".sorubex-new") << entry.path();
  }

  // The next run clears the flag and completes.
  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  controls.on_events = nullptr;
  form->OnRun();
  EXPECT_FALSE(state().cancel_requested);
  EXPECT_EQ(Written("MY_DICs.htm"), FixtureBytes("mydic/example.expected.htm"));
  EXPECT_EQ(controls.messages.size(), 1u);
}

TEST_F(MainFormTest, OtherControlsWorkDuringARunAndA2ndRunIsNotStartedInside) {
  WriteBytes(folder / "MY_DICs.csv", LargeMyDic());
  form->OnModeOption(Mode::kMyDic);
  DuringTheRun([&] {
    form->OnAllItemsClicked();
    form->OnModeOption(Mode::kDiText);
    form->OnRun();  // a click queued before 実行 was hidden: dropped
    form->OnAbout();
    form->OnCancel();
  });
  form->OnRun();
  EXPECT_TRUE(state().all_items);
  EXPECT_EQ(state().mode, Mode::kDiText);  // read by the next run
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kUserStopLine}));
  EXPECT_EQ(controls.messages, Strings{kUserStopMessage});
  EXPECT_EQ(std::count(controls.calls.begin(), controls.calls.end(), "About"), 1);
}

TEST_F(MainFormTest, QuitDuringARunCancelsThenCloses) {
  WriteBytes(folder / "MY_DICs.csv", LargeMyDic());
  form->OnModeOption(Mode::kMyDic);
  bool refused_during_run = false;
  DuringTheRun([&] { refused_during_run = !form->QueryClose(); });
  bool open_at_message = false;
  controls.on_message = [&] { open_at_message = !controls.closed; };
  form->OnRun();
  EXPECT_TRUE(refused_during_run);  // the window stays until the run has ended
  EXPECT_TRUE(controls.closed);
  EXPECT_EQ(std::count(controls.calls.begin(), controls.calls.end(), "Close"), 1);
  EXPECT_EQ(controls.calls.back(), "Close");  // nothing shown or written after it
  EXPECT_TRUE(open_at_message);
  EXPECT_EQ(controls.messages, Strings{kUserStopMessage});
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kUserStopLine}));
  EXPECT_FALSE(std::filesystem::exists(folder / "MY_DICs.htm"));  // no half dictionary
  EXPECT_FALSE(form->in_run());
}

TEST_F(MainFormTest, QuitDuringModeOneAsksNoQuestionAndStartsNoSort) {
  BrowseLongDiText();
  // A yes is ready on purpose: if the question were asked after the quit, the sort would go ahead
  // and leave ZORVA_DICs.csv behind.
  controls.answers = {true};
  DuringTheRun([&] { form->QueryClose(); });
  form->OnRun();
  EXPECT_TRUE(controls.questions.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "ZORVA_DICs.csv"));
  EXPECT_TRUE(controls.closed);
}

TEST_F(MainFormTest, QuitWhenIdleClosesAtOnce) {
  // When idle the answer is true and the form makes no Close call of its own, leaving the closing
  // to whoever asked.
  EXPECT_TRUE(form->QueryClose());
  EXPECT_TRUE(controls.messages.empty());
  EXPECT_EQ(std::count(controls.calls.begin(), controls.calls.end(), "Close"), 0);
}

TEST_F(MainFormTest, FailedRunTellsWhichFileAndEndsTheRun) {
  form->OnModeOption(Mode::kMyDic);
  form->OnRun();  // no MY_DICs.csv in the program folder
  ASSERT_EQ(controls.messages.size(), 1u);
  EXPECT_NE(controls.messages[0].find("MY_DICs.csv"), std::string::npos) << controls.messages[0];
  EXPECT_EQ(controls.log, (Strings{kMyDicStart, kStopLine}));
  EXPECT_FALSE(std::filesystem::exists(folder / "MY_DICs.htm"));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");

  // An output that cannot be created: the message names it, the bar goes again.
  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  std::filesystem::remove(folder / "MY_DICs.htm");
  std::filesystem::create_directory(folder / "MY_DICs.htm");
  form->OnRun();
  ASSERT_EQ(controls.messages.size(), 2u);
  EXPECT_NE(controls.messages[1].find("MY_DICs.htm"), std::string::npos) << controls.messages[1];
  EXPECT_TRUE(Idle());
}

TEST_F(MainFormTest, AFailuresBoxComesAfterTheRunsEndThenTheCancelMessage) {
  // A NUL byte on line 2 of a mode 2 input, after a first row that is one.
  const std::filesystem::path input = inputs / "broken.csv";
  std::string bytes = FixtureBytes("dicsv/cases.csv");
  WriteBytes(input, bytes.insert(bytes.find("\r\n") + 2, std::string("x\0y\r\n", 5)));
  controls.Type(input.u16string());
  form->OnModeOption(Mode::kDiCsv);
  std::vector<bool> idle_at_each_box;
  controls.on_message = [&] { idle_at_each_box.push_back(Idle()); };
  form->OnRun();
  ASSERT_EQ(controls.messages.size(), 2u);
  EXPECT_NE(controls.messages[0].find("broken.csv"), std::string::npos) << controls.messages[0];
  EXPECT_NE(controls.messages[0].find("NUL"), std::string::npos) << controls.messages[0];
  EXPECT_EQ(controls.messages[1], kCancelMessage);
  EXPECT_EQ(idle_at_each_box, (std::vector<bool>{true, true}));
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
}

TEST_F(MainFormTest, ARunThatThrowsEndsAndSaysSoAndTheWindowGoesOn) {
  WriteBytes(folder / "MY_DICs.csv", LargeMyDic());
  WriteBytes(folder / "MY_DICs.htm", "old");
  form->OnModeOption(Mode::kMyDic);
  DuringTheRun([] { throw std::runtime_error("out of memory"); });
  form->OnRun();
  EXPECT_EQ(controls.messages, Strings{ToUtf8(kRunBrokeMessage)});
  EXPECT_NE(controls.messages[0].find("以前のファイルはそのまま残っています"), std::string::npos);
  EXPECT_EQ(Written("MY_DICs.htm"), "old");  // the scratch file went as the run unwound
  EXPECT_FALSE(std::filesystem::exists(folder / "MY_DICs.htm.sorubex-new"));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(controls.status, "ｽﾃｰﾀｽ");
  EXPECT_FALSE(form->in_run());
  // The file was closed when the run unwound; the next run writes it whole.
  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  controls.on_events = nullptr;
  form->OnRun();
  EXPECT_EQ(Written("MY_DICs.htm"), FixtureBytes("mydic/example.expected.htm"));
}

TEST_F(MainFormTest, AboutOpensTheAboutBox) {
  form->OnAbout();
  EXPECT_EQ(controls.calls.back(), "About");
}

}  // namespace
}  // namespace sorubex
