#include "app/gui_win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <type_traits>

#include "app/gui_win32/dpi.h"
#include "app/gui_win32/win32_text.h"
#include "app/gui_win32/window_controls.h"
#include "app/modes.h"

namespace sorubex {
namespace {

// Command ids: the controls' follow the order of the table; none is IDOK or IDCANCEL, which
// Enter and Esc send where no button has the focus, nor one of the menu's.
constexpr int kFirstControlId = 100;
constexpr int kStatusBarId = 300;
constexpr int ControlId(MainControl id) { return kFirstControlId + static_cast<int>(id); }

constexpr wchar_t kMainWindowClass[] = L"SORUBEX.MainWindow";
// A fixed single border with a caption and a close box; no minimize or maximize button. Not
// WS_CLIPCHILDREN: a group box draws only its edge and caption, the window its ground inside.
constexpr DWORD kMainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockTickMs = 250;  // the seconds of the time panel change on time
constexpr double kSmallestCaptionPoints = 7.0;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// The function-local static registers the class once per process; a second window reuses it,
// together with the window procedure given first.
void RegisterWindowClass(WNDPROC proc) {
  static const bool registered = [proc] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = proc;
    window_class.hInstance = Instance();
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour in place of a brush when it is given as the colour's index
    // plus one.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kMainWindowClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  if (!registered)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

// What differs from kind to kind; CreateControls adds the styles common to all the controls.
struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD ex_style;
};

// The Win32 control of each kind.
ControlClass ClassOf(const ControlLayout& layout) {
  switch (layout.kind) {
    case ControlKind::kLabel:
      return {L"STATIC",
              static_cast<DWORD>(SS_NOPREFIX |
                                 (layout.id == MainControl::kTitle ? SS_CENTER : SS_LEFT)),
              0};
    case ControlKind::kFrame:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::kTextBox:
      return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::kButton:
      return {L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0};
    case ControlKind::kOptionButton:
      // The options and すべての項目にする form one group for the arrow keys, which choose an
      // option as they reach it.
      return {L"BUTTON",
              static_cast<DWORD>(BS_AUTORADIOBUTTON |
                                 (layout.id == MainControl::kDiTextOption ? WS_GROUP : 0)),
              0};
    case ControlKind::kCheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::kListBox:
      return {L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP | WS_GROUP,
              WS_EX_CLIENTEDGE};
    case ControlKind::kProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
  }
  return {L"STATIC", 0, 0};
}

bool IsPushButton(MainControl id) { return LayoutOf(id).kind == ControlKind::kButton; }

struct RegionDeleter {
  void operator()(HRGN region) const { DeleteObject(region); }
};
using Region = std::unique_ptr<std::remove_pointer_t<HRGN>, RegionDeleter>;

// A control that comes before `over` in the Tab order stands above it; the part `over` covers is
// cut out of it, so that `over` is drawn and clicked there.
void CutOut(HWND control, HWND over) {
  RECT place{};
  RECT covered{};
  GetWindowRect(control, &place);
  GetWindowRect(over, &covered);
  Region region(CreateRectRgn(0, 0, place.right - place.left, place.bottom - place.top));
  const Region hole(CreateRectRgn(covered.left - place.left, covered.top - place.top,
                                  covered.right - place.left, covered.bottom - place.top));
  CombineRgn(region.get(), region.get(), hole.get(), RGN_DIFF);
  // The control owns its region once it has taken it.
  if (SetWindowRgn(control, region.get(), TRUE) != 0) region.release();
}

}  // namespace

std::wstring DatePanelText(const SYSTEMTIME& time) {
  wchar_t text[80];
  const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text,
                                     static_cast<int>(std::size(text)), nullptr);
  // The length counts the closing null, so zero can only mean failure, which gives an empty text.
  return length > 0 ? std::wstring(text) : std::wstring();
}

// Flags of 0 keep the seconds in the text, so it differs from one second to the next and
// UpdateClock sees the change.
std::wstring TimePanelText(const SYSTEMTIME& time) {
  wchar_t text[80];
  const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text,
                                     static_cast<int>(std::size(text)));
  return length > 0 ? std::wstring(text) : std::wstring();
}

MainWindow::MainWindow(std::filesystem::path program_folder, Prompts& prompts, SystemTools* tools) {
  RegisterWindowClass(&Proc);
  window_ = CreateWindowExW(0, kMainWindowClass, Wide(kAppTitle).c_str(), kMainWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, Instance(), this);
  if (window_ == nullptr) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  }
  CreateMenuBar();
  CreateControls();
  CreateStatusBar();
  LayOut(DpiOfWindow(window_));
  SelectMode(Mode::kDiText);
  UpdateClock();
  SetTimer(window_, kClockTimer, kClockTickMs, nullptr);

  WindowHandles handles;
  handles.window = window_;
  handles.progress = control(MainControl::kProgressBar);
  handles.run_button = control(MainControl::kRun);
  handles.cancel_button = control(MainControl::kCancel);
  handles.log = control(MainControl::kLog);
  handles.status_bar = status_bar_;
  handles.input_file = control(MainControl::kInputFile);
  handles.browse_button = control(MainControl::kBrowse);
  window_controls_ = std::make_unique<WindowControls>(handles, prompts, tools);
  form_ = std::make_unique<MainForm>(*window_controls_, std::move(program_folder));
}

// With the form gone first, messages sent during DestroyWindow find form_ null and reach no
// handler of it. window_ is already null if the user closed the window, since Proc clears it at
// WM_NCDESTROY.
MainWindow::~MainWindow() {
  form_.reset();
  if (window_ != nullptr) DestroyWindow(window_);
}

// WM_SETCURSOR can arrive before the constructor has made window_controls_, hence the test.
bool MainWindow::hourglass() const { return window_controls_ && window_controls_->hourglass(); }

void MainWindow::CreateMenuBar() {
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  const HMENU help = CreatePopupMenu();
  // The conversions without an option button, from the table of modes.
  for (const ModeRow& row : kModes) {
    if (row.option_button) continue;
    AppendMenuW(file, MF_STRING, kMenuConversionIds + static_cast<int>(row.mode),
                Wide(row.label).c_str());
  }
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, kMenuExitId, Wide(kFileExitItem).c_str());
  AppendMenuW(help, MF_STRING, kMenuAboutId, Wide(kHelpAboutItem).c_str());
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), Wide(kFileMenu).c_str());
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), Wide(kHelpMenu).c_str());
  SetMenu(window_, bar);  // the window owns it from now on and destroys it with itself
}

// In the table's order, which is the order of Tab; the frames then go below everything, so that
// the controls standing over them are drawn on top.
void MainWindow::CreateControls() {
  for (const ControlLayout& layout : kMainControls) {
    const ControlClass kind = ClassOf(layout);
    const DWORD style =
        WS_CHILD | WS_CLIPSIBLINGS | kind.style | (layout.shown_at_start ? WS_VISIBLE : 0);
    controls_.push_back(CreateWindowExW(
        kind.ex_style, kind.name, Wide(layout.caption).c_str(), style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(layout.id))), Instance(), nullptr));
  }
  for (MainControl frame : {MainControl::kInputFileFrame, MainControl::kOptionsFrame}) {
    SetWindowPos(control(frame), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void MainWindow::CreateStatusBar() {
  status_bar_ = CreateWindowExW(
      0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)), Instance(), nullptr);
}

void MainWindow::LayOut(UINT dpi) {
  dpi_ = dpi;
  const auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
  dialog_font_ = DialogFont(dpi, kDialogFontPoints);
  title_font_ = TitleFont(dpi);
  const Twips& options_frame = LayoutOf(MainControl::kOptionsFrame).place;
  for (const ControlLayout& layout : kMainControls) {
    // A control within 出力条件 is placed from the frame's corner, as a child of it would be.
    const int left = px(layout.place.left) + (layout.in_options_frame ? px(options_frame.left) : 0);
    const int top = px(layout.place.top) + (layout.in_options_frame ? px(options_frame.top) : 0);
    const HWND handle = control(layout.id);
    SetWindowPos(handle, nullptr, left, top, px(layout.place.width), px(layout.place.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT font = layout.id == MainControl::kTitle ? title_font_.get() : dialog_font_.get();
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  FitOptionCaptions();
  // The record count's place reaches under 実行.
  CutOut(control(MainControl::kCountRecords), control(MainControl::kRun));

  // The status bar takes the height its font needs, at least its place's.
  SendMessageW(status_bar_, WM_SETFONT, reinterpret_cast<WPARAM>(dialog_font_.get()), FALSE);
  SendMessageW(status_bar_, SB_SETMINHEIGHT,
               static_cast<WPARAM>(px(kStatusBarHeight) - 2 * MetricAt(SM_CYBORDER, dpi)), 0);
  SendMessageW(status_bar_, WM_SIZE, 0, 0);
  RECT bar{};
  GetWindowRect(status_bar_, &bar);
  status_bar_height_ = std::max<int>(bar.bottom - bar.top, px(kStatusBarHeight));

  const SIZE client{px(kMainClient.width), px(kMainClient.height) + status_bar_height_};
  SIZE outer = OuterSize(client, kMainWindowStyle, 0, true, dpi);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the menu bar took another height than the system said, the difference is made good.
  RECT got{};
  GetClientRect(window_, &got);
  if (got.right != client.cx || got.bottom != client.cy) {
    outer.cx += client.cx - got.right;
    outer.cy += client.cy - got.bottom;
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(status_bar_, WM_SIZE, 0, 0);
  LayOutStatusPanels();

  big_icon_ = LoadAppIcon(MetricAt(SM_CXICON, dpi));
  small_icon_ = LoadAppIcon(MetricAt(SM_CXSMICON, dpi));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_.get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.get()));
  InvalidateRect(window_, nullptr, TRUE);
}

// The captions were laid out for the Japanese system's dialog font; where the font at hand is
// wider, the options share the largest size at which every caption still fits its place.
void MainWindow::FitOptionCaptions() {
  const int indicator = MetricAt(SM_CXMENUCHECK, dpi_) + MulDiv(6, static_cast<int>(dpi_), 96);
  const auto all_fit = [this, indicator](HFONT font) {
    return std::all_of(
        std::begin(kMainControls), std::end(kMainControls), [&](const ControlLayout& layout) {
          if (layout.kind != ControlKind::kOptionButton) return true;
          const std::wstring caption = Wide(layout.caption);
          const SIZE text = TextExtent(font, caption.c_str(), static_cast<int>(caption.size()));
          return indicator + text.cx <= TwipsToPixels(layout.place.width, dpi_);
        });
  };
  double points = kDialogFontPoints;
  options_font_ = DialogFont(dpi_, points);
  while (points > kSmallestCaptionPoints && !all_fit(options_font_.get())) {
    points -= 0.5;
    options_font_ = DialogFont(dpi_, points);
  }
  for (const ControlLayout& layout : kMainControls) {
    if (layout.kind != ControlKind::kOptionButton) continue;
    SendMessageW(control(layout.id), WM_SETFONT, reinterpret_cast<WPARAM>(options_font_.get()),
                 TRUE);
  }
}

// The status text takes what the date and the time leave; they are as wide as their widest text.
void MainWindow::LayOutStatusPanels() {
  // Month, day, hour, minute and second all have two digits, also in formats without leading
  // zeros; on a 12-hour clock 23 becomes 11, still two digits.
  SYSTEMTIME widest{};
  widest.wYear = 2028;
  widest.wMonth = 12;
  widest.wDay = 28;
  widest.wHour = 23;
  widest.wMinute = 58;
  widest.wSecond = 58;
  const std::wstring date = DatePanelText(widest);
  const std::wstring time = TimePanelText(widest);
  const int padding = MulDiv(16, static_cast<int>(dpi_), 96);
  const int date_width =
      TextExtent(dialog_font_.get(), date.c_str(), static_cast<int>(date.size())).cx + padding;
  const int time_width =
      TextExtent(dialog_font_.get(), time.c_str(), static_cast<int>(time.size())).cx + padding;
  RECT client{};
  GetClientRect(window_, &client);
  // Each number is the right edge of a panel, and -1 runs to the end of the bar. A client width of
  // 600 with a date of 90 and a time of 70 gives 440, 530 and -1.
  const int edges[] = {client.right - date_width - time_width, client.right - time_width, -1};
  SendMessageW(status_bar_, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
  // SB_SETPARTS keeps the texts; the clock panels are drawn anew.
  date_text_.clear();
  time_text_.clear();
  // The emptied texts differ from the current ones, so both panels are sent again.
  UpdateClock();
}

// Sends a text only when it differs from the last one sent, so ticks within the same second cause
// no redrawing and the date usually goes out once a day.
void MainWindow::UpdateClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::wstring date = DatePanelText(now);
  std::wstring time = TimePanelText(now);
  if (date != date_text_) {
    date_text_ = std::move(date);
    // Panels 1 and 2 belong to the clock; panel 0 is written by WindowControls::SetStatusPanel.
    SendMessageW(status_bar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(date_text_.c_str()));
  }
  if (time != time_text_) {
    time_text_ = std::move(time);
    SendMessageW(status_bar_, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(time_text_.c_str()));
  }
}

void MainWindow::SelectMode(Mode mode) {
  for (const ControlLayout& layout : kMainControls) {
    if (layout.kind != ControlKind::kOptionButton) continue;
    const HWND button = control(layout.id);
    const bool selected = layout.mode == mode;
    SendMessageW(button, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab reaches the selected option of the group only, as in any dialog.
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    SetWindowLongPtrW(button, GWL_STYLE,
                      selected ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
  }
}

void MainWindow::Show(int show_command) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  GetWindowRect(window_, &outer);
  const RECT& work = monitor.rcWork;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // Half of the free space goes on each side: a window 600 wide on a work area from 0 to 1920
  // starts at 660.
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  // Null as the current control asks for the first tab stop. Hidden controls are skipped, so the
  // window must be shown first.
  SetFocus(GetNextDlgTabItem(window_, nullptr, FALSE));
}

// The static entry point Windows calls. It keeps the object's address in the window's user data,
// set at WM_NCCREATE and cleared at WM_NCDESTROY.
LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is known yet.
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // The last message of a window. Cutting both links here keeps the destructor from destroying the
  // window twice.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (self->window_ == nullptr) self->window_ = window;  // messages of CreateWindowExW itself
  return self->Handle(message, wparam, lparam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_NEXTDLGCTL: {
      // The dialog manager's arrow keys (and Tab, where it asks the window): the next control of
      // the group, or of the tab order. An option button chosen so selects itself.
      const HWND next = lparam != 0 ? reinterpret_cast<HWND>(wparam)
                                    : GetNextDlgTabItem(window_, GetFocus(), wparam != 0);
      if (next != nullptr) SetFocus(next);
      return 0;
    }
    case WM_CLOSE:
      // 終了, 終了(&X), the close box and Alt+F4 all come here.
      if (!form_ || form_->QueryClose()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kClockTimer);
      PostQuitMessage(0);
      return 0;
    case WM_SETCURSOR:
      if (hourglass()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lparam) == control(MainControl::kTitle)) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_TIMER:
      if (wparam == kClockTimer) UpdateClock();
      return 0;
    case WM_SIZE:
      if (status_bar_ != nullptr) SendMessageW(status_bar_, WM_SIZE, 0, 0);
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      LayOut(HIWORD(wparam));
      return 0;
    }
    case WM_ACTIVATE:
      Activated(LOWORD(wparam) != WA_INACTIVE);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void MainWindow::Command(int id, int code, HWND from) {
  if (from == nullptr) {  // the menu
    if (id == kMenuExitId) SendMessageW(window_, WM_CLOSE, 0, 0);
    if (id == kMenuAboutId && form_) form_->OnAbout();
    if (id > kMenuConversionIds && form_) {
      form_->OnMenuConversion(static_cast<Mode>(id - kMenuConversionIds));
    }
    return;
  }
  const int index = id - kFirstControlId;
  if (!form_ || index < 0 || index >= static_cast<int>(std::size(kMainControls))) return;
  const auto which = static_cast<MainControl>(index);
  if (which == MainControl::kInputFile) {
    // Typed or set, every change of the text reaches the form.
    if (code == EN_CHANGE) form_->OnInputFileEdited(WindowText(from));
    // Enter in the box runs, as 実行 does: it is the default button while the box has the focus.
    if (code == EN_SETFOCUS || code == EN_KILLFOCUS)
      MarkDefaultButton(control(MainControl::kRun), code == EN_SETFOCUS);
    return;
  }
  if (IsPushButton(which) && (code == BN_SETFOCUS || code == BN_KILLFOCUS)) {
    MarkDefaultButton(from, code == BN_SETFOCUS);
  } else if (code == BN_CLICKED) {
    Clicked(which);
  }
}

void MainWindow::Clicked(MainControl id) {
  switch (id) {
    case MainControl::kBrowse:
      form_->OnBrowse();
      return;
    case MainControl::kRun:
      form_->OnRun();
      return;
    case MainControl::kCancel:
      form_->OnCancel();
      return;
    case MainControl::kQuit:
      SendMessageW(window_, WM_CLOSE, 0, 0);
      return;
    case MainControl::kAllItems:
      form_->OnAllItemsClicked();
      return;
    case MainControl::kCountRecords:
      form_->OnCountClicked(SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED);
      return;
    default:
      break;
  }
  const ControlLayout& layout = LayoutOf(id);
  if (layout.kind == ControlKind::kOptionButton) {
    SelectMode(layout.mode);
    form_->OnModeOption(layout.mode);
  }
}

// Enter presses the button that has the focus, which looks the default while it has it; in the
// input file box it presses 実行.
void MainWindow::MarkDefaultButton(HWND button, bool is_default) {
  // BM_SETSTYLE replaces the button's style, so BS_NOTIFY has to be repeated. Without it
  // BN_KILLFOCUS would no longer come and the button would keep the default look.
  SendMessageW(button, BM_SETSTYLE, (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY,
               TRUE);
}

LRESULT MainWindow::DefaultButtonId() const {
  const HWND focus = GetFocus();
  if (focus == control(MainControl::kInputFile))
    return MAKELRESULT(ControlId(MainControl::kRun), DC_HASDEFID);
  for (const ControlLayout& layout : kMainControls) {
    if (IsPushButton(layout.id) && control(layout.id) == focus) {
      return MAKELRESULT(ControlId(layout.id), DC_HASDEFID);
    }
  }
  return 0;
}

// The focus comes back to the control that had it, as in a dialog.
void MainWindow::Activated(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    // The focus has not yet moved when WM_ACTIVATE reports the loss, so GetFocus still gives the
    // control. IsChild leaves out the window itself.
    if (focus != nullptr && IsChild(window_, focus)) last_focus_ = focus;
    return;
  }
  HWND focus = last_focus_;
  // The remembered control may have been hidden meanwhile, as ShowButton does with the run and
  // cancel buttons; the first tab stop then takes its place.
  if (focus == nullptr || !IsWindowVisible(focus))
    focus = GetNextDlgTabItem(window_, nullptr, FALSE);
  if (focus != nullptr) SetFocus(focus);
}

}  // namespace sorubex
