// The places and captions of the windows' tables, checked against the values they were drawn
// with, written out here once. The bindings' tests take places and captions from the tables.
#include "app/form/window_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf.h"

namespace sorubex {
namespace {

// One expected row of the main window's table. The caption is UTF-8 and the place is given as
// left, top, width and height.
struct Expected {
  MainControl id;
  ControlKind kind;
  const char* caption;
  Twips place;
  // Places of controls with true here fit as offsets from the frame, not from the window: the
  // first option at left 300 with width 8115 ends at 8415, inside the frame's 8535, and the last
  // one ends at 1800 + 255 = 2055 of 2235.
  bool in_options_frame;
  // False for the progress bar and the cancel button alone.
  bool shown_at_start;
};

// The order of the rows matters, since the test compares them with kMainControls index by index. A
// control added or moved there needs the same change here.
constexpr Expected kMain[] = {
    {MainControl::kTitle, ControlKind::kLabel, "SORUBEX.EXE", {2520, 0, 3975, 615}, false, true},
    {MainControl::kVersion, ControlKind::kLabel, "Ver.1.4.1", {6840, 240, 1695, 255}, false, true},
    {MainControl::kInputFileFrame,
     ControlKind::kFrame,
     "取り込みファイル名",
     {360, 600, 8535, 735},
     false,
     true},
    {MainControl::kInputFile, ControlKind::kTextBox, "", {480, 840, 7455, 270}, false, true},
    {MainControl::kBrowse, ControlKind::kButton, "参照...", {8040, 840, 735, 375}, false, true},
    {MainControl::kOptionsFrame,
     ControlKind::kFrame,
     "出力条件",
     {360, 1500, 8535, 2235},
     false,
     true},
    {MainControl::kDiTextOption,
     ControlKind::kOptionButton,
     "ZORVA(DI****.TXT)　から　ZORVA_DIC(s).htm(HTML形式辞書)　と　ZORVA_DIC(s).csv　を作成する",
     {300, 300, 8115, 255},
     true,
     true},
    {MainControl::kAllItems,
     ControlKind::kCheckBox,
     "すべての項目にする",
     {660, 600, 1935, 315},
     true,
     true},
    {MainControl::kDiCsvOption,
     ControlKind::kOptionButton,
     "ZORVA_DIC(s).csv　から　ZORVA_DIC2.htm(HTML形式辞書)　を作成する",
     {300, 1080, 7215, 255},
     true,
     true},
    {MainControl::kPriceMasterOption,
     ControlKind::kOptionButton,
     "医薬品マスター(y.csv)　から　YAKKAs.htm(HTML形式辞書)　を作成する",
     {300, 1440, 7215, 255},
     true,
     true},
    {MainControl::kMyDicOption,
     ControlKind::kOptionButton,
     "MY_DICs.csv　から　MY_DICs.htm(HTML形式辞書)　を作成する",
     {300, 1800, 7215, 255},
     true,
     true},
    {MainControl::kLog, ControlKind::kListBox, "", {360, 3780, 8535, 1140}, false, true},
    {MainControl::kProgressBar,
     ControlKind::kProgressBar,
     "",
     {360, 4920, 8535, 255},
     false,
     false},
    {MainControl::kCountRecords,
     ControlKind::kCheckBox,
     "処理中のレコード数をカウントする",
     {480, 5520, 3255, 255},
     false,
     true},
    {MainControl::kRun, ControlKind::kButton, "実行", {3600, 5280, 1335, 495}, false, true},
    {MainControl::kQuit, ControlKind::kButton, "終了", {5400, 5280, 1215, 495}, false, true},
    {MainControl::kCancel, ControlKind::kButton, "中断", {7080, 5280, 1215, 495}, false, false},
};

// Compares side by side, so a failure names the side that differs, and goes on after a mismatch so
// that all four are reported. It does not know which control it checks; the caller's SCOPED_TRACE
// supplies that.
void ExpectPlace(const Twips& got, const Twips& expected) {
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.top, expected.top);
  EXPECT_EQ(got.width, expected.width);
  EXPECT_EQ(got.height, expected.height);
}

TEST(WindowLayout, TheMainWindowsControlsInTabOrder) {
  // Fatal, because the loop runs to the size of kMain and would read past the end of a shorter
  // kMainControls.
  ASSERT_EQ(std::size(kMainControls), std::size(kMain));
  for (std::size_t i = 0; i < std::size(kMain); ++i) {
    const Expected& e = kMain[i];
    const ControlLayout& got = kMainControls[i];
    SCOPED_TRACE(got.name);
    EXPECT_EQ(got.id, e.id);
    EXPECT_EQ(got.kind, e.kind);
    // The converted caption is compared by content with the UTF-8 literal, so full-width spaces
    // and half-width katakana must match exactly.
    EXPECT_EQ(ToUtf8(got.caption), e.caption);
    ExpectPlace(got.place, e.place);
    EXPECT_EQ(got.in_options_frame, e.in_options_frame);
    EXPECT_EQ(got.shown_at_start, e.shown_at_start);
  }
  // Outside the loop, so no control name is attached to a failure here. The widest rows end at 360
  // + 8535 = 8895, within the client width of 9390.
  ExpectPlace(kMainClient, {0, 0, 9390, 5940});
  EXPECT_EQ(kStatusBarHeight, 270);
}

// The options stand in the order of the modes' numbers; each selects its own.
TEST(WindowLayout, EachModeHasItsOptionButton) {
  const struct {
    Mode mode;
    MainControl option;
  } options[] = {{Mode::kDiText, MainControl::kDiTextOption},
                 {Mode::kDiCsv, MainControl::kDiCsvOption},
                 {Mode::kPriceMaster, MainControl::kPriceMasterOption},
                 {Mode::kMyDic, MainControl::kMyDicOption}};
  for (const auto& [mode, option] : options) {
    // Checked in both directions: from the mode to its button, then from the button's layout back
    // to the mode. Two options swapped in just one of these places would fail.
    EXPECT_EQ(ModeOptionControl(mode), option);
    EXPECT_EQ(LayoutOf(option).mode, mode);
  }
}

TEST(WindowLayout, TheAboutBoxsControls) {
  const struct {
    AboutControl id;
    ControlKind kind;
    // The icon, title and version rows expect empty captions, so the table itself holds no text
    // for them. Long captions are split into adjacent literals, which the compiler joins into one
    // string without a line break.
    const char* caption;
    Twips place;
    bool black;
  } expected[] = {
      {AboutControl::kIcon, ControlKind::kLabel, "", {240, 240, 540, 540}, false},
      {AboutControl::kTitle, ControlKind::kLabel, "", {1050, 240, 4092, 480}, true},
      {AboutControl::kVersion, ControlKind::kLabel, "", {1050, 780, 4092, 225}, false},
      {AboutControl::kDescription,
       ControlKind::kLabel,
       "このプログラムはMEDISのDI****.TXTデータからHTML辞書を作成したり、薬価情報のy.csvや自分で"
       "作ったMY_DICs.csvからHTML辞書を作成します。",
       {1050, 1125, 4092, 1170},
       true},
      {AboutControl::kDisclaimer,
       ControlKind::kLabel,
       "警告:　万が一、このプログラムにより利用者の不利益が生じることがあっても、その責任のすべて"
       "は利用者にあります。",
       {255, 2625, 3870, 825},
       true},
      {AboutControl::kOk, ControlKind::kButton, "OK", {4245, 2625, 1467, 345}, false},
      {AboutControl::kSysInfo,
       ControlKind::kButton,
       "ｼｽﾃﾑ情報(&S)...",
       {4260, 3075, 1452, 345},
       false},
  };
  // The same guard as for the main window: the sizes must agree before rows are paired by index.
  ASSERT_EQ(std::size(kAboutControls), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const AboutLayout& got = kAboutControls[i];
    SCOPED_TRACE(got.name);
    EXPECT_EQ(got.id, expected[i].id);
    EXPECT_EQ(got.kind, expected[i].kind);
    EXPECT_EQ(ToUtf8(got.caption), expected[i].caption);
    ExpectPlace(got.place, expected[i].place);
    EXPECT_EQ(got.black, expected[i].black);
  }
  // Both buttons end at the same right edge, 4245 + 1467 = 4260 + 1452 = 5712, inside the width of
  // 5865; the lower one ends at 3075 + 345 = 3420 of 3630. A change to one button's left or width
  // needs a matching change to the other to keep them aligned.
  ExpectPlace(kAboutClient, {0, 0, 5865, 3630});
}

}  // namespace
}  // namespace sorubex
