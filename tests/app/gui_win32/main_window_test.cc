// The Windows window itself, driven through its own messages: the clicks of its buttons, its
// menu commands and keys as the dialog manager handles them, the boxes answered by FakePrompts.
#include "app/gui_win32/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/gui_win32/device_context.h"
#include "app/gui_win32/fonts.h"
#include "app/gui_win32/message_loop.h"
#include "app/gui_win32/win32_text.h"
#include "test_support.h"
#include "text/utf.h"
#include "window_test_support.h"

namespace sorubex {
namespace {

using testing::Checked;
using testing::ClientPlace;
using testing::FakePrompts;
using testing::FixtureBytes;
using testing::ReadBytes;
using testing::Text;
using testing::WhenReady;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

// Each test gets a fresh window over its own scratch folder, acts on it by sending or posting
// messages, and compares the controls with the FormState behind them. Sent clicks are handled
// before the call returns, so Run() comes back only when the run has ended; whatever must happen
// during a run is registered beforehand with WhenReady or prompts.on_message. Keys are posted
// instead, because they have to pass through the message loop to be treated as dialog keys. Runs
// use mode 4, which reads MY_DICs.csv from the scratch folder and writes MY_DICs.htm beside it.
constexpr char kCancelMessage[] = "処理を中断しました。以前のファイルはそのまま残っています。";
// The hour has no leading zero while minutes and seconds have two digits: 9:05:00 matches,
// 09:05:00 does not.
const std::regex kMyDicStartLine(
    "^開始：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] "
    "MY_DICs\\.csvからMY_DICs\\.htmを作成します．$");
const std::regex kUserStopLine(
    "^中止：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] 処理を中断しました．$");
const std::regex kMyDicFinishLine(
    "^終了：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] "
    "MY_DICs\\.csvからMY_DICs\\.htmを作成しました．$");

// A user dictionary long enough that a run is still going when 中断 or a quit reaches it.
std::string LargeMyDic() {
  // A row takes 39 bytes plus its number twice: 41 bytes for row 0, 51 from row 100000 on. The
  // whole text is close to 10 million bytes.
  std::string text;
  for (int i = 0; i < 200000; ++i) {
    text += "\"key" + std::to_string(i) + "\",\"b\",\"c\",\"headword" + std::to_string(i) +
            "\",\"definition\"\r\n";
  }
  return text;
}

// At 96 dpi a pixel is 15 twips, so Px(9390, 96) is 626.
int Px(int twips, UINT dpi) { return TwipsToPixels(twips, dpi); }

// The option buttons of modes 1 to 4, top to bottom.
constexpr MainControl kModeOptions[] = {MainControl::kDiTextOption, MainControl::kDiCsvOption,
                                        MainControl::kPriceMasterOption, MainControl::kMyDicOption};

class Win32WindowTest : public ::testing::Test {
 protected:
  // Every test starts with the window already on the screen. The short pump lets the messages
  // caused by showing it be handled before the test looks at anything.
  Win32WindowTest() {
    window = std::make_unique<MainWindow>(folder.path(), prompts, nullptr);
    window->Show();
    hwnd = window->hwnd();
    testing::PumpFor(hwnd, 20);
  }
  // The window is destroyed while prompts and folder still exist. A WM_QUIT it leaves behind is
  // then dropped, since it would end the next test's message loop.
  ~Win32WindowTest() override {
    window.reset();
    testing::DropQuitMessages();
  }

  HWND Control(MainControl id) const { return window->control(id); }
  // BM_CLICK is sent, so the button's whole action is over when this returns. For 実行 that means
  // the entire run.
  void Click(MainControl id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }
  // A zero high word in the WPARAM marks the command as coming from a menu, not from a control or
  // an accelerator.
  void Menu(int id) { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  void Run() { Click(MainControl::kRun); }
  bool Shown(MainControl id) const { return IsWindowVisible(Control(id)) != FALSE; }
  // Asks both the window's flag and the pointer really set. The system cursors are shared, so
  // loading IDC_WAIT again gives the same handle and the two can be compared.
  bool HourglassShown() const {
    return window->hourglass() && GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
  }
  // 実行 back, 中断 and the bar gone, the pointer normal.
  bool Idle() const {
    return Shown(MainControl::kRun) && !Shown(MainControl::kCancel) &&
           !Shown(MainControl::kProgressBar) && !window->hourglass();
  }
  // Not simply the opposite of Idle(): a state in which only some of the controls have changed
  // over is neither.
  bool Running() const {
    return !Shown(MainControl::kRun) && Shown(MainControl::kCancel) &&
           Shown(MainControl::kProgressBar) && HourglassShown();
  }
  Strings LogLines() const {
    Strings lines;
    const HWND log = Control(MainControl::kLog);
    const LRESULT count = SendMessageW(log, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes. That null lands on the
      // string's own terminator, so the buffer needs no extra character.
      std::wstring line(static_cast<std::size_t>(SendMessageW(log, LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(log, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
      lines.push_back(ToUtf8(FromWide(line)));
    }
    return lines;
  }
  std::string Panel(int part) const {
    const HWND bar = window->status_bar();
    // The low word of the answer is the length; the high word tells how the part is drawn and has
    // to be cut off.
    std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)), L'\0');
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    return ToUtf8(FromWide(text));
  }
  std::filesystem::path Output() const { return folder / "MY_DICs.htm"; }
  // Overwrites an earlier input, so a test can call it with other bytes. Choosing the option puts
  // the window in mode 4, and Run() then reads this file.
  void SelectMyDic(const std::string& bytes) {
    WriteBytes(folder / "MY_DICs.csv", bytes);
    Click(MainControl::kMyDicOption);
  }

  // Members are destroyed in reverse order, so folder and prompts, which the window is given, must
  // stay declared before it.
  testing::ScratchFolder folder;
  FakePrompts prompts;
  std::unique_ptr<MainWindow> window;
  HWND hwnd = nullptr;
};

TEST_F(Win32WindowTest, IsFixedCaptionedCentredWithItsIcon) {
  EXPECT_EQ(Text(hwnd), "SORUBEX");
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);  // the close box
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);

  // The client area below the menu bar: the controls' 9390 x 5940 twips, then the status bar.
  const UINT dpi = window->dpi();
  RECT client{};
  GetClientRect(hwnd, &client);
  const RECT bar = ClientPlace(window->status_bar());
  EXPECT_EQ(client.right, Px(9390, dpi));
  EXPECT_EQ(bar.top, Px(5940, dpi));
  EXPECT_EQ(bar.bottom, client.bottom);
  // Only a minimum, because the status bar may be taller than 270 twips; its top edge and its
  // lower end are fixed by the checks above.
  EXPECT_GE(bar.bottom - bar.top, Px(270, dpi));
  EXPECT_NE(GetMenu(hwnd), nullptr);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  // Comparing the sums of the edges compares the centres without halving. The tolerance of 1 is
  // for an odd remainder: a window 631 wide on a work area of 1920 stands at 644 to 1275, which
  // adds up to 1919.
  EXPECT_NEAR(outer.left + outer.right, monitor.rcWork.left + monitor.rcWork.right, 1);
  EXPECT_NEAR(outer.top + outer.bottom, monitor.rcWork.top + monitor.rcWork.bottom, 1);
}

// What the Win32 binding makes of each kind of control: its window class and button type.
struct ExpectedClass {
  MainControl id;
  const char* class_name;
  LONG type;  // the button type, or -1
};

TEST_F(Win32WindowTest, EveryControlStandsInItsPlaceWithItsCaption) {
  const ExpectedClass expected[] = {
      {MainControl::kTitle, "Static", -1},
      {MainControl::kVersion, "Static", -1},
      {MainControl::kInputFileFrame, "Button", BS_GROUPBOX},
      {MainControl::kInputFile, "Edit", -1},
      {MainControl::kBrowse, "Button", BS_PUSHBUTTON},
      {MainControl::kOptionsFrame, "Button", BS_GROUPBOX},
      {MainControl::kDiTextOption, "Button", BS_AUTORADIOBUTTON},
      {MainControl::kAllItems, "Button", BS_AUTOCHECKBOX},
      {MainControl::kDiCsvOption, "Button", BS_AUTORADIOBUTTON},
      {MainControl::kPriceMasterOption, "Button", BS_AUTORADIOBUTTON},
      {MainControl::kMyDicOption, "Button", BS_AUTORADIOBUTTON},
      {MainControl::kLog, "ListBox", -1},
      {MainControl::kProgressBar, "msctls_progress32", -1},
      {MainControl::kCountRecords, "Button", BS_AUTOCHECKBOX},
      // The default while the focus is in the file box, where it starts: Enter there runs.
      {MainControl::kRun, "Button", BS_DEFPUSHBUTTON},
      {MainControl::kQuit, "Button", BS_PUSHBUTTON},
      {MainControl::kCancel, "Button", BS_PUSHBUTTON},
  };
  // A control added to kMainControls without a row in this table fails here instead of going
  // unchecked.
  ASSERT_EQ(std::size(expected), std::size(kMainControls));
  const UINT dpi = window->dpi();
  // Those within 出力条件 are placed from its corner.
  const Twips& options_frame = LayoutOf(MainControl::kOptionsFrame).place;
  for (const ExpectedClass& e : expected) {
    const ControlLayout& layout = LayoutOf(e.id);
    SCOPED_TRACE(layout.name);
    const HWND control = Control(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), hwnd);
    wchar_t class_name[64];
    GetClassNameW(control, class_name, 64);
    EXPECT_EQ(ToUtf8(FromWide(class_name)), e.class_name);
    // The button type is a number in the low bits of the style, not a set of flags, so it is
    // masked out and compared whole. Classes other than Button carry -1 and skip this.
    if (e.type >= 0) {
      EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK, e.type);
    }
    EXPECT_EQ(Text(control), ToUtf8(layout.caption));
    // ClientPlace is measured from the window's client area, while a control inside the frame is
    // laid out from the frame's corner. Each offset is turned into pixels by itself and then
    // added, so adding the twips first could give a result one pixel off.
    const int left = layout.in_options_frame ? Px(options_frame.left, dpi) : 0;
    const int top = layout.in_options_frame ? Px(options_frame.top, dpi) : 0;
    const RECT place = ClientPlace(control);
    EXPECT_EQ(place.left, left + Px(layout.place.left, dpi));
    EXPECT_EQ(place.top, top + Px(layout.place.top, dpi));
    EXPECT_EQ(place.right - place.left, Px(layout.place.width, dpi));
    EXPECT_EQ(place.bottom - place.top, Px(layout.place.height, dpi));
    EXPECT_EQ(Shown(e.id), layout.shown_at_start);
    EXPECT_TRUE(IsWindowEnabled(control));
  }
}

// A caption that does not fit is cut where the user cannot read it.
TEST_F(Win32WindowTest, CaptionsFitTheirPlaces) {
  const UINT dpi = window->dpi();
  // An allowance for the box or circle beside the text, taken from the menu check mark's width. A
  // width of 15 at 144 dpi gives 15 * 144 / 96 = 22 in whole pixels, plus 4 for the gap.
  const int indicator = GetSystemMetrics(SM_CXMENUCHECK) * static_cast<int>(dpi) / 96 + 4;
  for (const ControlLayout& layout : kMainControls) {
    if (layout.kind != ControlKind::kOptionButton && layout.kind != ControlKind::kCheckBox &&
        layout.kind != ControlKind::kButton) {
      continue;
    }
    SCOPED_TRACE(layout.name);
    const HWND control = Control(layout.id);
    // Measured with the font the control really uses, because the width of a caption depends on
    // it.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const std::wstring caption = Wide(layout.caption);
    const SIZE text = TextExtent(font, caption.c_str(), static_cast<int>(caption.size()));
    const RECT place = ClientPlace(control);
    const bool checkable = layout.kind != ControlKind::kButton;
    EXPECT_LE(text.cx + (checkable ? indicator : 0), place.right - place.left);
    EXPECT_LE(text.cy, place.bottom - place.top);
  }
}

TEST_F(Win32WindowTest, FontsOfTheTitleAndTheDialog) {
  const UINT dpi = window->dpi();
  LOGFONTW title{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(MainControl::kTitle), WM_GETFONT, 0, 0)),
             sizeof title, &title);
  // A negative lfHeight is the height of the characters without the internal leading. 24 points at
  // 96 dpi give 24 * 96 / 72 = 32, so -32 is expected.
  EXPECT_EQ(title.lfHeight, -MulDiv(24, static_cast<int>(dpi), 72));
  EXPECT_GE(title.lfWeight, FW_BOLD);
  EXPECT_TRUE(title.lfItalic);
  EXPECT_TRUE(GetWindowLongPtrW(Control(MainControl::kTitle), GWL_STYLE) & SS_CENTER);
  // Blue text on the window's own ground.
  const WindowDc dc(hwnd);
  // The test asks the colour question a static control asks before it paints. The window answers
  // by setting up the device context and returning the background brush, so both are read back
  // here. System colour brushes are shared, which lets the handles be compared.
  const LRESULT brush = SendMessageW(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                                     reinterpret_cast<LPARAM>(Control(MainControl::kTitle)));
  EXPECT_EQ(GetTextColor(dc.get()), RGB(0, 0, 255));
  EXPECT_EQ(GetBkMode(dc.get()), TRANSPARENT);
  EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));

  LOGFONTW dialog{};
  GetObjectW(window->dialog_font(), sizeof dialog, &dialog);
  EXPECT_EQ(dialog.lfHeight, -MulDiv(9, static_cast<int>(dpi), 72));
  // The face name is checked only where the font is installed, so the test can also pass on a
  // system without it.
  if (FontInstalled(L"MS UI Gothic")) {
    EXPECT_EQ(ToUtf8(FromWide(dialog.lfFaceName)), "MS UI Gothic");
  }
  for (MainControl id : {MainControl::kRun, MainControl::kLog, MainControl::kCountRecords}) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0)),
              window->dialog_font());
  }
}

TEST_F(Win32WindowTest, StateRightAfterStart) {
  const FormState& state = window->state();
  EXPECT_EQ(state.mode, Mode::kDiText);
  EXPECT_FALSE(state.all_items);
  EXPECT_FALSE(state.cancel_requested);
  EXPECT_TRUE(state.input_file.empty());
  EXPECT_FALSE(state.count_records);
  EXPECT_EQ(state.program_folder, folder.path());
  EXPECT_TRUE(Checked(Control(MainControl::kDiTextOption)));
  // Exactly one of the four options may be on, so the other three are checked as well.
  for (MainControl other :
       {MainControl::kDiCsvOption, MainControl::kPriceMasterOption, MainControl::kMyDicOption}) {
    EXPECT_FALSE(Checked(Control(other)));
  }
  EXPECT_FALSE(Checked(Control(MainControl::kAllItems)));
  EXPECT_FALSE(Checked(Control(MainControl::kCountRecords)));
  EXPECT_EQ(Text(Control(MainControl::kInputFile)), "");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Panel(0), "ｽﾃｰﾀｽ");
  // The keyboard starts at the top.
  EXPECT_EQ(GetFocus(), Control(MainControl::kInputFile));
}

TEST_F(Win32WindowTest, StatusBarShowsStatusDateAndTime) {
  const HWND bar = window->status_bar();
  EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 3);
  // The time is taken on both sides of the pump because a second, or even the date, may change in
  // between; the panel may show either.
  SYSTEMTIME before;
  GetLocalTime(&before);
  testing::PumpFor(hwnd, 300);
  SYSTEMTIME after;
  GetLocalTime(&after);
  const std::string date = Panel(1);
  const std::string time = Panel(2);
  EXPECT_TRUE(date == ToUtf8(FromWide(DatePanelText(before))) ||
              date == ToUtf8(FromWide(DatePanelText(after))))
      << date;
  // The long time format: the seconds show.
  EXPECT_TRUE(time == ToUtf8(FromWide(TimePanelText(before))) ||
              time == ToUtf8(FromWide(TimePanelText(after))))
      << time;
  // In a Windows time format the letter s stands for the seconds, so finding it shows that the
  // expected text above has them.
  wchar_t format[80] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, format, 80);
  EXPECT_NE(std::wstring(format).find(L's'), std::wstring::npos);
  // The clock is kept current while the window is up.
  SendMessageW(bar, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(L"stale"));
  // The panel was overwritten with a text no clock gives. Pumping for a little over a second
  // leaves the window time to write the current time again.
  testing::PumpFor(hwnd, 1100);
  EXPECT_NE(Panel(2), "stale");
}

TEST_F(Win32WindowTest, MenuBarItemsAndMnemonics) {
  const HMENU bar = GetMenu(hwnd);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  const auto item_text = [](HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return ToUtf8(FromWide(text));
  };
  EXPECT_EQ(item_text(bar, 0), "ﾌｧｲﾙ(&F)");
  EXPECT_EQ(item_text(bar, 1), "ﾍﾙﾌﾟ(&H)");
  const HMENU file = GetSubMenu(bar, 0);
  const HMENU help = GetSubMenu(bar, 1);
  // The books' item, a separator, then 終了.
  ASSERT_EQ(GetMenuItemCount(file), 3);
  ASSERT_EQ(GetMenuItemCount(help), 1);
  EXPECT_EQ(item_text(file, 0), "辞書ビューア用に変換(&B)...");
  EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(kMenuConversionIds + 5));
  // The separator has no text or command to compare, so it is known by its flag.
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(item_text(file, 2), "終了(&X)");
  EXPECT_EQ(GetMenuItemID(file, 2), static_cast<UINT>(kMenuExitId));
  EXPECT_EQ(item_text(help, 0), "ﾊﾞｰｼﾞｮﾝ情報(&A)");
  EXPECT_EQ(GetMenuItemID(help, 0), static_cast<UINT>(kMenuAboutId));
}

// The item asks for dictionaries in the program folder and writes the books there.
TEST_F(Win32WindowTest, TheBooksItemMakesTheBooksOfTheDictionariesChosen) {
  const std::filesystem::path dictionary = folder / "MY_DICs.htm";
  // The finished dictionary from the mode 4 fixture serves as the input here, so no run is needed
  // first.
  WriteBytes(dictionary, testing::FixtureBytes("mydic/example.expected.htm"));
  prompts.dictionaries.push_back({dictionary.u16string()});
  // The command id is read from the menu itself, so the test sends what choosing the first item
  // would send.
  Menu(GetMenuItemID(GetSubMenu(GetMenu(hwnd), 0), 0));
  EXPECT_EQ(prompts.dialog_folders.back(), ToUtf8(folder.path().u16string()));
  EXPECT_TRUE(std::filesystem::exists(folder / "EPWING" / "CATALOGS"));
  EXPECT_TRUE(std::filesystem::exists(folder / "StarDict" / "MY_DICs" / "MY_DICs.ifo"));
}

TEST_F(Win32WindowTest, ControlsReportToTheForm) {
  // The box starts unchecked, so three clicks must give on, off, on.
  const bool all_items[] = {true, false, true};
  for (bool value : all_items) {
    Click(MainControl::kAllItems);
    EXPECT_EQ(window->state().all_items, value);
    EXPECT_EQ(Checked(Control(MainControl::kAllItems)), value);
  }
  // Out of order on purpose of coverage: each pick moves away from another option. Modes count
  // from 1 and the array from 0, so kPriceMaster, mode 3, is at index 2.
  for (Mode pick : {Mode::kPriceMaster, Mode::kDiText, Mode::kMyDic, Mode::kDiCsv}) {
    Click(kModeOptions[static_cast<int>(pick) - 1]);
    EXPECT_EQ(window->state().mode, pick);
    for (MainControl option : kModeOptions) {
      EXPECT_EQ(Checked(Control(option)), option == kModeOptions[static_cast<int>(pick) - 1])
          << LayoutOf(option).name;
    }
  }
  Click(MainControl::kCountRecords);
  EXPECT_TRUE(window->state().count_records);
  Click(MainControl::kCountRecords);
  EXPECT_FALSE(window->state().count_records);

  // Typing is the next run's input.
  const HWND box = Control(MainControl::kInputFile);
  // The characters go straight to the edit box, whose change notice must bring each one into the
  // form's state without the box losing the focus.
  for (wchar_t c : std::wstring(L"typed.txt")) SendMessageW(box, WM_CHAR, c, 1);
  EXPECT_EQ(ToUtf8(window->state().input_file), "typed.txt");
  EXPECT_EQ(ToUtf8(window->state().input_box_text), "typed.txt");
  SendMessageW(box, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(ToUtf8(window->state().input_file), "typed.tx");
}

TEST_F(Win32WindowTest, BrowsingFillsTheBoxAndOpensWhereTheLastFileWas) {
  // One answer for two dialogs: the first takes it, and the second finds none and counts as
  // cancelled.
  prompts.files = {u"C:\\データ\\DI0001.TXT"};
  Click(MainControl::kBrowse);
  EXPECT_EQ(Text(Control(MainControl::kInputFile)), "C:\\データ\\DI0001.TXT");
  EXPECT_EQ(ToUtf8(window->state().input_file), "C:\\データ\\DI0001.TXT");
  Click(MainControl::kBrowse);  // closed without a choice
  EXPECT_EQ(Text(Control(MainControl::kInputFile)), "C:\\データ\\DI0001.TXT");
  // The first dialog gets no folder, since no file has been chosen yet; the second gets the folder
  // of the file chosen before it.
  EXPECT_EQ(prompts.dialog_folders, (Strings{"", "C:\\データ"}));
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(Win32WindowTest, TabVisitsTheControlsFromTopToBottom) {
  const auto order = [this] {
    Strings names;
    // With no starting control this gives the first tab stop. The search wraps round at the end,
    // so the walk stops when it meets the first stop again. The limit of 20, above the 17 controls
    // there are, ends a walk that never comes back to it.
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    HWND at = first;
    do {
      for (const ControlLayout& layout : kMainControls) {
        if (Control(layout.id) == at) names.push_back(layout.name);
      }
      at = GetNextDlgTabItem(hwnd, at, FALSE);
    } while (at != nullptr && at != first && names.size() < 20);
    return names;
  };
  // The options are one stop, at the selected one; the record count is set on the way to 実行.
  EXPECT_EQ(order(), (Strings{"inputFile", "browse", "diTextOption", "allItems", "log",
                              "countRecords", "run", "quit"}));
  // Selecting another option moves the group's single stop: diTextOption drops out, and
  // priceMasterOption comes after allItems, as it stands in the window.
  Click(MainControl::kPriceMasterOption);
  EXPECT_EQ(order(), (Strings{"inputFile", "browse", "allItems", "priceMasterOption", "log",
                              "countRecords", "run", "quit"}));
  // The Tab key itself, through the dialog manager.
  SetFocus(Control(MainControl::kInputFile));
  // The key has to be posted: only a message taken from the queue reaches the dialog manager,
  // which turns Tab into a change of focus.
  testing::PostKey(Control(MainControl::kInputFile), VK_TAB);
  ProcessPendingMessages(hwnd);
  EXPECT_EQ(GetFocus(), Control(MainControl::kBrowse));
}

// Within 出力条件 the arrow keys go from control to control, and an option reached so is chosen.
TEST_F(Win32WindowTest, ArrowKeysMoveThroughTheOptions) {
  // Reads the focus anew each time, because every press moves it on to another control.
  const auto down = [this] {
    testing::PostKey(GetFocus(), VK_DOWN);
    ProcessPendingMessages(hwnd);
  };
  SetFocus(Control(MainControl::kDiTextOption));
  down();
  EXPECT_EQ(GetFocus(), Control(MainControl::kAllItems));
  EXPECT_EQ(window->state().mode, Mode::kDiText);
  EXPECT_FALSE(Checked(Control(MainControl::kAllItems)));  // reached, not clicked
  // The focus is on the check box at this point, so the three presses reach modes 2, 3 and 4 in
  // turn, each one selecting its option.
  for (int mode = 2; mode <= 4; ++mode) {
    down();
    EXPECT_EQ(GetFocus(), Control(kModeOptions[mode - 1]));
    EXPECT_EQ(window->state().mode, static_cast<Mode>(mode));
    EXPECT_TRUE(Checked(Control(kModeOptions[mode - 1])));
    EXPECT_FALSE(Checked(Control(MainControl::kDiTextOption)));
  }
  // One step up from mode 4 must select mode 3, so the arrows choose in both directions.
  testing::PostKey(GetFocus(), VK_UP);
  ProcessPendingMessages(hwnd);
  EXPECT_EQ(window->state().mode, Mode::kPriceMaster);
}

TEST_F(Win32WindowTest, EnterPressesTheFocusedButton) {
  SelectMyDic(FixtureBytes("mydic/example.csv"));
  SetFocus(Control(MainControl::kRun));
  EXPECT_EQ(GetWindowLongPtrW(Control(MainControl::kRun), GWL_STYLE) & BS_TYPEMASK,
            BS_DEFPUSHBUTTON);  // it looks the default while it has the focus
  testing::PostKey(Control(MainControl::kRun), VK_RETURN);
  ProcessPendingMessages(hwnd);
  EXPECT_EQ(ReadBytes(Output()), FixtureBytes("mydic/example.expected.htm"));

  // Enter in the text box runs, as 実行 does; 実行 looks the default meanwhile.
  SetFocus(Control(MainControl::kInputFile));
  EXPECT_EQ(GetWindowLongPtrW(Control(MainControl::kRun), GWL_STYLE) & BS_TYPEMASK,
            BS_DEFPUSHBUTTON);
  testing::PostKey(Control(MainControl::kInputFile), VK_RETURN);
  ProcessPendingMessages(hwnd);
  // Each completed run logs a start and a finish line, so four lines show that Enter in the text
  // box made a second run.
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_TRUE(IsWindow(hwnd));

  Click(MainControl::kDiTextOption);  // mode 4 takes no file: 参照... is enabled again
  SetFocus(Control(MainControl::kBrowse));
  // A focused push button becomes the default itself, so 実行 has to give up the default look while
  // 参照... has the focus.
  EXPECT_EQ(GetWindowLongPtrW(Control(MainControl::kRun), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  testing::PostKey(Control(MainControl::kBrowse), VK_RETURN);
  ProcessPendingMessages(hwnd);
  // Exactly one dialog opened: this Enter pressed 参照..., and the earlier ones did not.
  EXPECT_EQ(prompts.dialog_folders.size(), 1u);

  SetFocus(Control(MainControl::kQuit));
  testing::PostKey(Control(MainControl::kQuit), VK_RETURN);
  ProcessPendingMessages(hwnd);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Win32WindowTest, Mode4ShowsItsInputReadOnlyAndTheBoxComesBackAfter) {
  const HWND box = Control(MainControl::kInputFile);
  for (wchar_t c : std::wstring(L"typed.txt")) SendMessageW(box, WM_CHAR, c, 1);
  Click(MainControl::kMyDicOption);
  const std::string my_dic = ToUtf8((folder / "MY_DICs.csv").u16string());
  EXPECT_EQ(Text(box), my_dic);
  EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(IsWindowEnabled(Control(MainControl::kBrowse)));
  // The caret at the end: the end of the path, the file's name, is in view.
  const auto selection = static_cast<DWORD>(SendMessageW(box, EM_GETSEL, 0, 0));
  EXPECT_EQ(static_cast<int>(LOWORD(selection)), GetWindowTextLengthW(box));
  // A read-only box must ignore the character, and the form must not take the displayed path for
  // typed input: input_file keeps the earlier text, which returns to the box when the mode
  // changes.
  SendMessageW(box, WM_CHAR, L'x', 1);
  EXPECT_EQ(Text(box), my_dic);
  EXPECT_EQ(ToUtf8(window->state().input_file), "typed.txt");

  Click(MainControl::kDiCsvOption);
  EXPECT_EQ(Text(box), "typed.txt");
  EXPECT_FALSE(GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(IsWindowEnabled(Control(MainControl::kBrowse)));
  EXPECT_EQ(ToUtf8(window->state().input_file), "typed.txt");
}

// The record count comes before 実行 in the Tab order, so it stands above it; where its place
// reaches under 実行, 実行 is what shows and what a click there presses.
TEST_F(Win32WindowTest, RunStaysOnTopOfTheRecordCountsPlace) {
  RECT run{};
  RECT count{};
  GetWindowRect(Control(MainControl::kRun), &run);
  GetWindowRect(Control(MainControl::kCountRecords), &count);
  ASSERT_LT(run.left, count.right);  // the places overlap
  // The screen's answer, which follows the controls' regions.
  EXPECT_EQ(WindowFromPoint(POINT{run.left + 2, count.bottom - 2}), Control(MainControl::kRun));
  EXPECT_EQ(WindowFromPoint(POINT{count.left + 2, count.top + 2}),
            Control(MainControl::kCountRecords));
}

TEST_F(Win32WindowTest, Mode4RunsIntoTheProgramFolder) {
  SelectMyDic(FixtureBytes("mydic/example.csv"));
  Run();
  EXPECT_EQ(ReadBytes(Output()), FixtureBytes("mydic/example.expected.htm"));
  const Strings log = LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(std::regex_match(log[0], kMyDicStartLine)) << log[0];
  EXPECT_TRUE(std::regex_match(log[1], kMyDicFinishLine)) << log[1];
  EXPECT_TRUE(prompts.messages.empty());  // mode 4 ends without a message
  EXPECT_EQ(Panel(0), "ｽﾃｰﾀｽ");
  EXPECT_TRUE(Idle());
  // Progress is counted in bytes of the input: the maximum is the size of MY_DICs.csv, and a
  // completed run ends exactly on it.
  EXPECT_EQ(window->frame().progress_value(), window->frame().progress_max());
  EXPECT_EQ(window->frame().progress_max(),
            static_cast<std::int64_t>(std::filesystem::file_size(folder / "MY_DICs.csv")));
  // With FALSE, PBM_GETRANGE returns the upper limit. The control has its own range, so this
  // checks that the bar on the screen is full too, not just the form's numbers.
  EXPECT_EQ(SendMessageW(Control(MainControl::kProgressBar), PBM_GETPOS, 0, 0),
            SendMessageW(Control(MainControl::kProgressBar), PBM_GETRANGE, FALSE, 0));

  // The log is never cleared: a second run appends after the first.
  Run();
  const Strings twice = LogLines();
  ASSERT_EQ(twice.size(), 4u);
  EXPECT_EQ(Strings(twice.begin(), twice.begin() + 2), log);
  EXPECT_TRUE(std::regex_match(twice[2], kMyDicStartLine));
  EXPECT_TRUE(std::regex_match(twice[3], kMyDicFinishLine));
}

TEST_F(Win32WindowTest, CancelDuringARunEndsThroughTheCancelEnd) {
  // The input must be large enough for the run to be still going when the click arrives; with a
  // short one, 中断 might never be seen.
  SelectMyDic(LargeMyDic());
  const std::string last_months = "<HTML>\r\nlast month's dictionary\r\n";
  WriteBytes(Output(), last_months);
  bool running_when_clicked = false;
  bool idle_at_message = false;
  LONGLONG clicked_at = 0;
  LONGLONG message_at = 0;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const auto now = [] {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
  };
  // Called while the cancel message is being shown, which is the only moment to see that the
  // controls were already idle before the user was told.
  prompts.on_message = [&] {
    message_at = now();
    idle_at_message = Idle();
  };
  // Registered before Run(), which does not return until the run is over. The state is sampled
  // before the click, since the click begins to change it.
  WhenReady click([&] { return Shown(MainControl::kCancel); },
                  [&] {
                    running_when_clicked = Running();
                    clicked_at = now();
                    Click(MainControl::kCancel);
                  });
  Run();
  ASSERT_TRUE(click.done());
  EXPECT_TRUE(running_when_clicked);
  EXPECT_EQ(prompts.messages, Strings{kCancelMessage});
  EXPECT_EQ(prompts.owners, std::vector<HWND>{hwnd});
  EXPECT_TRUE(idle_at_message);
  // Counter ticks become milliseconds: at 10,000,000 ticks a second, 25,000 ticks are 2.5 ms. The
  // figure is only printed, as it depends on the machine.
  std::printf("中断 to the cancel end's box: %.1f ms\n",
              1000.0 * static_cast<double>(message_at - clicked_at) /
                  static_cast<double>(frequency.QuadPart));
  // The flag stays set after the run has ended; the next run clears it, as checked below.
  EXPECT_TRUE(window->state().cancel_requested);
  EXPECT_EQ(Panel(0), "ｽﾃｰﾀｽ");
  // The start line stays; no finish line, the stop line instead. The bar keeps where it stopped.
  const Strings log = LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(std::regex_match(log[0], kMyDicStartLine));
  EXPECT_TRUE(std::regex_match(log[1], kUserStopLine)) << log[1];
  EXPECT_LT(window->frame().progress_value(), window->frame().progress_max());
  // The old dictionary stays as it was; the new one, stopped half way, is closed and gone.
  EXPECT_EQ(ReadBytes(Output()), last_months);
  // While a run is going, the new dictionary is written under this name beside the old one, so a
  // cancelled run must leave neither a changed output nor this file.
  EXPECT_FALSE(std::filesystem::exists(Output().wstring() + L".sorubex-new"));

  // The next run clears the flag and completes.
  WriteBytes(folder / "MY_DICs.csv", FixtureBytes("mydic/example.csv"));
  Run();
  EXPECT_FALSE(window->state().cancel_requested);
  EXPECT_EQ(ReadBytes(Output()), FixtureBytes("mydic/example.expected.htm"));
  // Still only the cancel message from the first run: a completed mode 4 run shows none.
  EXPECT_EQ(prompts.messages.size(), 1u);
}

// Every way of closing the window during a run: the run ends through its cancel end, then the
// window goes.
enum class Quit { kButton, kMenu, kCloseBox, kAltF4 };

// Takes the window and helpers from Win32WindowTest and adds the way of closing as the parameter,
// so one test body runs once for each value of Quit.
class QuitDuringARun : public Win32WindowTest, public ::testing::WithParamInterface<Quit> {};

TEST_P(QuitDuringARun, CancelsThenCloses) {
  SelectMyDic(LargeMyDic());
  bool shown_at_message = false;
  bool still_there_after_quit = false;
  // The message must appear while the window is still visible, as it needs its owner; the window
  // may go only after it.
  prompts.on_message = [&] { shown_at_message = IsWindowVisible(hwnd) != FALSE; };
  WhenReady quit([&] { return Shown(MainControl::kCancel); },
                 [&] {
                   switch (GetParam()) {
                     case Quit::kButton:
                       Click(MainControl::kQuit);
                       break;
                     case Quit::kMenu:
                       Menu(kMenuExitId);
                       break;
                     case Quit::kCloseBox:
                       // The system command Windows sends when the user clicks the close box, so
                       // the window's own handling of it is tested as well.
                       SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
                       break;
                     case Quit::kAltF4:
                       // The key is posted, unlike the other three ways, because Alt+F4 becomes a
                       // close command only when the message loop handles it. The run has to keep
                       // taking messages for it to arrive.
                       testing::PostKey(hwnd, VK_F4, true);
                       break;
                   }
                   // The window stays until the run has ended.
                   still_there_after_quit = IsWindowVisible(hwnd) != FALSE;
                 });
  Run();
  ASSERT_TRUE(quit.done());
  EXPECT_TRUE(still_there_after_quit);
  EXPECT_FALSE(IsWindow(hwnd));
  // The MainWindow object outlives its window handle, so its state can still be asked after the
  // window has gone.
  EXPECT_FALSE(window->in_run());
  EXPECT_EQ(prompts.messages, Strings{kCancelMessage});
  EXPECT_TRUE(shown_at_message);
  // No half dictionary is left, and nothing is written once the window has gone.
  EXPECT_FALSE(std::filesystem::exists(Output()));
  // Pumps without a window, since it no longer exists, to give anything still pending a chance to
  // write before the files are looked for again.
  testing::PumpFor(nullptr, 50);
  EXPECT_FALSE(std::filesystem::exists(Output()));
  EXPECT_FALSE(std::filesystem::exists(Output().wstring() + L".sorubex-new"));
}

// The names are picked by the enum's number, so they must stay in the order of Quit. GoogleTest
// accepts only letters, digits and underscores here, and each name must be different.
std::string QuitName(const ::testing::TestParamInfo<Quit>& info) {
  constexpr const char* kNames[] = {"Button", "Menu", "CloseBox", "AltF4"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitDuringARun,
                         ::testing::Values(Quit::kButton, Quit::kMenu, Quit::kCloseBox,
                                           Quit::kAltF4),
                         QuitName);

TEST_F(Win32WindowTest, QuitWhenIdleClosesAtOnce) {
  Click(MainControl::kQuit);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(prompts.messages.empty());
  MSG quit;
  // Looks for the quit message without removing it; the fixture's destructor clears it from the
  // queue.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));  // the program ends
}

TEST_F(Win32WindowTest, AnotherMonitorsDpiLaysTheWindowOutAnew) {
  const UINT start = window->dpi();
  // Goes up to 150 and 200 percent and back to the first value, so that scaling down is covered
  // too and errors that build up from step to step would show.
  for (UINT dpi : {144u, 192u, start}) {
    SCOPED_TRACE(dpi);
    RECT suggested{};
    GetWindowRect(hwnd, &suggested);
    // The rectangle passed is just the window's present one, at the old size. The checks below
    // still expect the size for the new dpi, so the window must work it out from its layout: 9390
    // twips at 144 dpi are 939 pixels.
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window->dpi(), dpi);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, Px(9390, dpi));
    EXPECT_EQ(ClientPlace(window->status_bar()).top, Px(5940, dpi));
    const RECT run = ClientPlace(Control(MainControl::kRun));
    EXPECT_EQ(run.left, Px(3600, dpi));
    EXPECT_EQ(run.bottom - run.top, Px(495, dpi));
    const RECT option = ClientPlace(Control(MainControl::kMyDicOption));
    // The option is placed within its frame, so two offsets add up: at 144 dpi, 150 + 180 = 330
    // pixels.
    EXPECT_EQ(option.top, Px(1500, dpi) + Px(1800, dpi));
    LOGFONTW font{};
    GetObjectW(window->dialog_font(), sizeof font, &font);
    // The font has to be made anew for each dpi: 9 points are -18 at 144 dpi and -24 at 192.
    EXPECT_EQ(font.lfHeight, -MulDiv(9, static_cast<int>(dpi), 72));
  }
}

}  // namespace
}  // namespace sorubex
