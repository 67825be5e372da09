// Where the main window and the About box put their controls and what the controls say: one table
// that every window binding builds its widgets from. Places are in twips (1/1440 inch), relative to
// the control's container; a binding turns them into pixels at its screen's dpi.
#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "app/form/about_form.h"
#include "app/modes.h"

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

// The controls of the main window, in the order the keyboard's Tab key visits them: as they stand
// on it from top to bottom, the row at the bottom from left to right, so that the record count is
// set before 実行 is reached. In the comments, their names on the form the window was first drawn
// as.
enum class MainControl {
  kTitle,              // Label2
  kVersion,            // Label3
  kInputFileFrame,     // Frame1: 取り込みファイル名
  kInputFile,          // Text_input_file
  kBrowse,             // Com_input_file: 参照...
  kOptionsFrame,       // Frame3: 出力条件
  kDiTextOption,       // Option_out1
  kAllItems,           // Check_All: すべての項目にする
  kDiCsvOption,        // Option_out2
  kPriceMasterOption,  // Option_out3
  kMyDicOption,        // Option_out4
  kLog,                // List1
  kProgressBar,        // ProgressBar1
  kCountRecords,       // Check_cnt: 処理中のレコード数をカウントする
  kRun,                // Com_do: 実行
  kQuit,               // Command1: 終了
  kCancel,             // Com_cancel: 中断
};

struct ControlLayout {
  MainControl id;
  const char* name;  // the control's object name
  ControlKind kind;
  std::u16string_view caption;
  Twips place;
  bool in_options_frame;  // placed within 出力条件 rather than the client area
  bool shown_at_start;
  Mode mode = {};  // the mode an option button selects
};

// The client area below the menu bar, down to the status bar, which runs along the bottom edge
// below it.
inline constexpr Twips kMainClient{0, 0, 9390, 5940};
inline constexpr int kStatusBarHeight = 270;

// The option button of 出力条件 that selects `mode`, captioned with the mode's label.
constexpr ControlLayout ModeOption(MainControl id, const char* name, Mode mode, Twips place) {
  return {id, name, ControlKind::kOptionButton, FindMode(mode)->label, place, true, true, mode};
}

// The text box and the button of 取り込みファイル名 stand over the frame's area but belong to
// the window.
inline constexpr ControlLayout kMainControls[] = {
    {MainControl::kTitle,
     "title",
     ControlKind::kLabel,
     u"SORUBEX.EXE",
     {2520, 0, 3975, 615},
     false,
     true},
    {MainControl::kVersion,
     "version",
     ControlKind::kLabel,
     u"Ver.1.4.1",
     {6840, 240, 1695, 255},
     false,
     true},
    {MainControl::kInputFileFrame,
     "inputFileFrame",
     ControlKind::kFrame,
     u"取り込みファイル名",
     {360, 600, 8535, 735},
     false,
     true},
    {MainControl::kInputFile,
     "inputFile",
     ControlKind::kTextBox,
     u"",
     {480, 840, 7455, 270},
     false,
     true},
    {MainControl::kBrowse,
     "browse",
     ControlKind::kButton,
     u"参照...",
     {8040, 840, 735, 375},
     false,
     true},
    {MainControl::kOptionsFrame,
     "optionsFrame",
     ControlKind::kFrame,
     u"出力条件",
     {360, 1500, 8535, 2235},
     false,
     true},
    ModeOption(MainControl::kDiTextOption, "diTextOption", Mode::kDiText, {300, 300, 8115, 255}),
    // Just below the first option: it is a setting of mode 1.
    {MainControl::kAllItems,
     "allItems",
     ControlKind::kCheckBox,
     u"すべての項目にする",
     {660, 600, 1935, 315},
     true,
     true},
    ModeOption(MainControl::kDiCsvOption, "diCsvOption", Mode::kDiCsv, {300, 1080, 7215, 255}),
    ModeOption(MainControl::kPriceMasterOption, "priceMasterOption", Mode::kPriceMaster,
               {300, 1440, 7215, 255}),
    ModeOption(MainControl::kMyDicOption, "myDicOption", Mode::kMyDic, {300, 1800, 7215, 255}),
    {MainControl::kLog, "log", ControlKind::kListBox, u"", {360, 3780, 8535, 1140}, false, true},
    {MainControl::kProgressBar,
     "progressBar",
     ControlKind::kProgressBar,
     u"",
     {360, 4920, 8535, 255},
     false,
     false},
    // Its place reaches under 実行, which the windows keep on top of it.
    {MainControl::kCountRecords,
     "countRecords",
     ControlKind::kCheckBox,
     u"処理中のレコード数をカウントする",
     {480, 5520, 3255, 255},
     false,
     true},
    {MainControl::kRun, "run", ControlKind::kButton, u"実行", {3600, 5280, 1335, 495}, false, true},
    {MainControl::kQuit,
     "quit",
     ControlKind::kButton,
     u"終了",
     {5400, 5280, 1215, 495},
     false,
     true},
    {MainControl::kCancel,
     "cancel",
     ControlKind::kButton,
     u"中断",
     {7080, 5280, 1215, 495},
     false,
     false},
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

// The option button of a mode the table of modes offers on one.
constexpr MainControl ModeOptionControl(Mode mode) {
  for (const ControlLayout& layout : kMainControls) {
    if (layout.kind == ControlKind::kOptionButton && layout.mode == mode) return layout.id;
  }
  throw std::logic_error("no option button selects this mode");
}

// Every mode the table offers on an option button has exactly one, and every option button
// selects such a mode.
constexpr bool EveryModeOptionPlaced() {
  int options = 0;
  for (const ControlLayout& layout : kMainControls) {
    if (layout.kind != ControlKind::kOptionButton) continue;
    // Looked up by value: GCC's sanitizers take a row's address compared with null for no
    // constant.
    bool offered_here = false;
    for (const ModeRow& row : kModes) offered_here |= row.mode == layout.mode && row.option_button;
    if (!offered_here) return false;
    ++options;
  }
  int offered = 0;
  for (const ModeRow& row : kModes) offered += row.option_button ? 1 : 0;
  return options == offered;
}
static_assert(EveryModeOptionPlaced());

// The title label: blue, centred, on a transparent background.
inline constexpr std::u16string_view kTitleFontFace = u"ＭＳ Ｐゴシック";
inline constexpr int kTitleFontPoints = 24;
// The dialog font of a Japanese system, in points.
inline constexpr int kDialogFontPoints = 9;

// The menu bar: ﾌｧｲﾙ(&F) with 終了(&X), ﾍﾙﾌﾟ(&H) with ﾊﾞｰｼﾞｮﾝ情報(&A).
inline constexpr std::u16string_view kFileMenu = u"ﾌｧｲﾙ(&F)";
inline constexpr std::u16string_view kFileExitItem = u"終了(&X)";
inline constexpr std::u16string_view kHelpMenu = u"ﾍﾙﾌﾟ(&H)";
inline constexpr std::u16string_view kHelpAboutItem = u"ﾊﾞｰｼﾞｮﾝ情報(&A)";

// The About box: its client area and controls, top to bottom.
inline constexpr Twips kAboutClient{0, 0, 5865, 3630};

// In the comments, the names on the form the box was first drawn as.
enum class AboutControl {
  kIcon,         // picIcon
  kTitle,        // lblTitle
  kVersion,      // lblVersion
  kDescription,  // lblDescription
  kDisclaimer,   // lblDisclaimer
  kOk,           // cmdOK
  kSysInfo,      // cmdSysInfo: ｼｽﾃﾑ情報(&S)...
};

struct AboutLayout {
  AboutControl id;
  const char* name;  // the control's object name
  ControlKind kind;
  std::u16string_view caption;  // empty for the labels its load fills
  Twips place;
  bool black;  // black text rather than the window text colour
};

inline constexpr AboutLayout kAboutControls[] = {
    {AboutControl::kIcon, "icon", ControlKind::kLabel, u"", {240, 240, 540, 540}, false},
    {AboutControl::kTitle, "title", ControlKind::kLabel, u"", {1050, 240, 4092, 480}, true},
    {AboutControl::kVersion, "version", ControlKind::kLabel, u"", {1050, 780, 4092, 225}, false},
    {AboutControl::kDescription,
     "description",
     ControlKind::kLabel,
     kAboutDescription,
     {1050, 1125, 4092, 1170},
     true},
    {AboutControl::kDisclaimer,
     "disclaimer",
     ControlKind::kLabel,
     kAboutDisclaimer,
     {255, 2625, 3870, 825},
     true},
    {AboutControl::kOk, "ok", ControlKind::kButton, kOkCaption, {4245, 2625, 1467, 345}, false},
    {AboutControl::kSysInfo,
     "sysInfo",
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

// The etched separator (Line1): a grey stroke of one pixel over a white one of two, one pixel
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
