// Where frmMain and frmAbout put their controls and what the controls say: one table that every
// window binding builds its widgets from. Places are in twips (1/1440 inch), relative to the
// control's container; a binding turns them into pixels at its screen's dpi.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

#include "app/form/about_form.h"

namespace sorubex {

// Left, top, width, height in twips.
struct Twips {
  int left;
  int top;
  int width;
  int height;
};

// 15 twips a pixel at 96 dpi; more pixels on a screen of higher dpi, so the controls keep their
// proportions to the text.
inline int TwipsToPixels(int twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

enum class ControlKind {
  kLabel,
  kFrame,  // a group box with its caption on the top edge
  kTextBox,
  kButton,
  kOptionButton,
  kCheckBox,
  kListBox,
  kProgressBar,
};

// The controls of frmMain, in the order they stand on the window from top to bottom, which is
// also the order the keyboard's Tab key visits them.
enum class MainControl {
  kLabel2,
  kLabel3,
  kFrame1,
  kTextInputFile,
  kComInputFile,
  kFrame3,
  kOptionOut1,
  kCheckAll,
  kOptionOut2,
  kOptionOut3,
  kOptionOut4,
  kList1,
  kProgressBar1,
  kComDo,
  kCommand1,
  kComCancel,
  kCheckCnt,
};

struct ControlLayout {
  MainControl id;
  const char* name;  // the control's name
  ControlKind kind;
  std::u16string_view caption;
  Twips place;
  bool in_options_frame;  // placed within 出力条件 (Frame3) rather than the client area
  bool shown_at_start;
};

// The client area below the menu bar, down to the status bar, which runs along the bottom edge
// below it.
inline constexpr Twips kMainClient{0, 0, 9390, 5940};
inline constexpr int kStatusBarHeight = 270;

// The full-width blanks (U+3000) around から, と and を作成する belong to the captions. The text
// box and the button of 取り込みファイル名 stand over the frame's area but belong to the window.
inline constexpr ControlLayout kMainControls[] = {
    {MainControl::kLabel2,
     "Label2",
     ControlKind::kLabel,
     u"SORUBEX.EXE",
     {2520, 0, 3975, 615},
     false,
     true},
    {MainControl::kLabel3,
     "Label3",
     ControlKind::kLabel,
     u"Ver.1.4.1",
     {6840, 240, 1695, 255},
     false,
     true},
    {MainControl::kFrame1,
     "Frame1",
     ControlKind::kFrame,
     u"取り込みファイル名",
     {360, 600, 8535, 735},
     false,
     true},
    {MainControl::kTextInputFile,
     "Text_input_file",
     ControlKind::kTextBox,
     u"",
     {480, 840, 7455, 270},
     false,
     true},
    {MainControl::kComInputFile,
     "Com_input_file",
     ControlKind::kButton,
     u"参照...",
     {8040, 840, 735, 375},
     false,
     true},
    {MainControl::kFrame3,
     "Frame3",
     ControlKind::kFrame,
     u"出力条件",
     {360, 1500, 8535, 2235},
     false,
     true},
    {MainControl::kOptionOut1,
     "Option_out1",
     ControlKind::kOptionButton,
     u"ZORVA(DI****.TXT)\u3000から\u3000ZORVA_DIC(s).htm(HTML形式辞書)\u3000と\u3000"
     u"ZORVA_DIC(s).csv\u3000を作成する",
     {300, 300, 8115, 255},
     true,
     true},
    // Just below the first option: it is a setting of mode 1.
    {MainControl::kCheckAll,
     "Check_All",
     ControlKind::kCheckBox,
     u"すべての項目にする",
     {660, 600, 1935, 315},
     true,
     true},
    {MainControl::kOptionOut2,
     "Option_out2",
     ControlKind::kOptionButton,
     u"ZORVA_DIC(s).csv\u3000から\u3000ZORVA_DIC2.htm(HTML形式辞書)\u3000を作成する",
     {300, 1080, 7215, 255},
     true,
     true},
    {MainControl::kOptionOut3,
     "Option_out3",
     ControlKind::kOptionButton,
     u"医薬品マスター(y.csv)\u3000から\u3000YAKKAs.htm(HTML形式辞書)\u3000を作成する",
     {300, 1440, 7215, 255},
     true,
     true},
    {MainControl::kOptionOut4,
     "Option_out4",
     ControlKind::kOptionButton,
     u"MY_DICs.csv\u3000から\u3000MY_DICs.htm(HTML形式辞書)\u3000を作成する",
     {300, 1800, 7215, 255},
     true,
     true},
    {MainControl::kList1,
     "List1",
     ControlKind::kListBox,
     u"",
     {360, 3780, 8535, 1140},
     false,
     true},
    {MainControl::kProgressBar1,
     "ProgressBar1",
     ControlKind::kProgressBar,
     u"",
     {360, 4920, 8535, 255},
     false,
     false},
    {MainControl::kComDo,
     "Com_do",
     ControlKind::kButton,
     u"実行",
     {3600, 5280, 1335, 495},
     false,
     true},
    {MainControl::kCommand1,
     "Command1",
     ControlKind::kButton,
     u"終了",
     {5400, 5280, 1215, 495},
     false,
     true},
    {MainControl::kComCancel,
     "Com_cancel",
     ControlKind::kButton,
     u"中断",
     {7080, 5280, 1215, 495},
     false,
     false},
    // Its place reaches under 実行, which stays on top of it.
    {MainControl::kCheckCnt,
     "Check_cnt",
     ControlKind::kCheckBox,
     u"処理中のレコード数をカウントする",
     {480, 5520, 3255, 255},
     false,
     true},
};

constexpr const ControlLayout& LayoutOf(MainControl id) {
  return kMainControls[static_cast<std::size_t>(id)];
}

// The table is indexed by its ids.
constexpr bool MainControlsInOrder() {
  for (std::size_t i = 0; i < std::size(kMainControls); ++i) {
    if (static_cast<std::size_t>(kMainControls[i].id) != i) return false;
  }
  return true;
}
static_assert(MainControlsInOrder());

// Mode option N (1 to 4) of the table.
constexpr MainControl ModeOptionControl(int mode) {
  constexpr MainControl kOptions[] = {MainControl::kOptionOut1, MainControl::kOptionOut2,
                                      MainControl::kOptionOut3, MainControl::kOptionOut4};
  return kOptions[mode - 1];
}

// The title label Label2: blue, centred, on a transparent background.
inline constexpr std::u16string_view kTitleFontFace = u"ＭＳ Ｐゴシック";
inline constexpr int kTitleFontPoints = 24;
// The dialog font of a Japanese system, in points.
inline constexpr int kDialogFontPoints = 9;

// The menu bar: ﾌｧｲﾙ(&F) with 終了(&X), ﾍﾙﾌﾟ(&H) with ﾊﾞｰｼﾞｮﾝ情報(&A).
inline constexpr std::u16string_view kFileMenu = u"ﾌｧｲﾙ(&F)";
inline constexpr std::u16string_view kFileExitItem = u"終了(&X)";
inline constexpr std::u16string_view kHelpMenu = u"ﾍﾙﾌﾟ(&H)";
inline constexpr std::u16string_view kHelpAboutItem = u"ﾊﾞｰｼﾞｮﾝ情報(&A)";

// frmAbout: its client area and controls, top to bottom.
inline constexpr Twips kAboutClient{0, 0, 5865, 3630};

enum class AboutControl {
  kPicIcon,
  kLblTitle,
  kLblVersion,
  kLblDescription,
  kLblDisclaimer,
  kCmdOk,
  kCmdSysInfo,
};

struct AboutLayout {
  AboutControl id;
  const char* name;
  ControlKind kind;
  std::u16string_view caption;  // empty for the labels its load fills
  Twips place;
  bool black;  // black text rather than the window text colour
};

inline constexpr AboutLayout kAboutControls[] = {
    {AboutControl::kPicIcon, "picIcon", ControlKind::kLabel, u"", {240, 240, 540, 540}, false},
    {AboutControl::kLblTitle, "lblTitle", ControlKind::kLabel, u"", {1050, 240, 4092, 480}, true},
    {AboutControl::kLblVersion,
     "lblVersion",
     ControlKind::kLabel,
     u"",
     {1050, 780, 4092, 225},
     false},
    {AboutControl::kLblDescription,
     "lblDescription",
     ControlKind::kLabel,
     kAboutDescription,
     {1050, 1125, 4092, 1170},
     true},
    {AboutControl::kLblDisclaimer,
     "lblDisclaimer",
     ControlKind::kLabel,
     kAboutDisclaimer,
     {255, 2625, 3870, 825},
     true},
    {AboutControl::kCmdOk,
     "cmdOK",
     ControlKind::kButton,
     kOkCaption,
     {4245, 2625, 1467, 345},
     false},
    {AboutControl::kCmdSysInfo,
     "cmdSysInfo",
     ControlKind::kButton,
     kSysInfoCaption,
     {4260, 3075, 1452, 345},
     false},
};

constexpr const AboutLayout& LayoutOf(AboutControl id) {
  return kAboutControls[static_cast<std::size_t>(id)];
}

constexpr bool AboutControlsInOrder() {
  for (std::size_t i = 0; i < std::size(kAboutControls); ++i) {
    if (static_cast<std::size_t>(kAboutControls[i].id) != i) return false;
  }
  return true;
}
static_assert(AboutControlsInOrder());

// The picture's grey background (RGB 192, 192, 192).
inline constexpr int kIconBackgroundGrey = 192;

// The etched separator Line1: a grey stroke of one pixel over a white one of two, one pixel
// lower, from (left, top) to (right, top).
struct SeparatorStroke {
  int left;
  int top;
  int right;
  int pixels;  // thickness
  int grey;    // 128: grey, 255: white
};
inline constexpr SeparatorStroke kSeparatorStrokes[] = {
    {225, 2430, 5657, 1, 128},  // Line1(1)
    {240, 2445, 5657, 2, 255},  // Line1(0)
};

}  // namespace sorubex
