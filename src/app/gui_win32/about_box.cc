/*
 * Shows the modal about box from an in-memory template and builds its controls from the
 * kAboutControls table. Run passes the object through the dialog call to Proc, which stores it
 * with the window and sends later messages to Handle. Init creates the controls, places them and
 * then makes the AboutForm, which receives the clicks and acts on the dialog through the
 * AboutControls overrides. Sizes derive from dpi_, so a dpi change runs the same layout again.
 */
#include "app/gui_win32/about_box.h"

#include <memory>
#include <vector>

#include "app/form/about_form.h"
#include "app/gui_win32/app_icon.h"
#include "app/gui_win32/device_context.h"
#include "app/gui_win32/dpi.h"
#include "app/gui_win32/fonts.h"
#include "app/gui_win32/prompts.h"
#include "app/gui_win32/win32_text.h"

namespace sorubex {
namespace {

// Used for the template and for working out the outer size; the two must agree or the client area
// gets the wrong size.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// For brushes created here; the system brush in LabelColours is not ours to delete.
struct BrushDeleter {
  void operator()(HBRUSH brush) const { DeleteObject(brush); }
};
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter>;

// A dialog template with a caption and no controls: the dialog places its controls itself, in
// pixels from their twips.
std::vector<WORD> EmptyTemplate(std::u16string_view caption) {
  // The zeros also give a control count, position and size of 0; LayOut sets the real size later.
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
  // Without DS_SETFONT in the style, no font data may follow the caption.
  head->style = kDialogStyle;
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  words.insert(words.end(), caption.begin(), caption.end());
  words.push_back(0);
  return words;
}

// The private base keeps the form's callbacks out of reach of other callers; Init can still
// convert to it from inside the class.
class AboutBox : private AboutControls {
 public:
  AboutBox(Prompts& prompts, SystemTools* tools) : prompts_(prompts), tools_(tools) {}

  // Returns after EndDialog, so the template and this object outlive the dialog.
  void Run(HWND owner) {
    const std::vector<WORD> words = EmptyTemplate(kAboutCaption);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner, &Proc,
                            reinterpret_cast<LPARAM>(this));
  }

 private:
  // Messages that arrive before WM_INITDIALOG find no stored pointer and get FALSE, the default
  // handling.
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      return reinterpret_cast<AboutBox*>(lparam)->Init(dialog);
    }
    auto* box = reinterpret_cast<AboutBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return box != nullptr ? box->Handle(message, wparam, lparam) : FALSE;
  }

  // The order matters: LayOut looks up controls that must exist, centring needs the final size,
  // and the form comes after the labels it can set.
  INT_PTR Init(HWND dialog) {
    dialog_ = dialog;
    for (const AboutLayout& layout : kAboutControls) Create(layout);
    LayOut(DpiOfWindow(dialog_));
    CenterOnOwner();
    form_ = std::make_unique<AboutForm>(static_cast<AboutControls&>(*this), tools_);
    SendMessageW(dialog_, DM_SETDEFID, IDOK, 0);
    SetFocus(Control(AboutControl::kOk));
    return FALSE;  // the focus is set
  }

  // Controls start with no size; LayOut gives them their places. SS_OWNERDRAW makes the icon's
  // control ask for its drawing through WM_DRAWITEM.
  void Create(const AboutLayout& layout) {
    const bool button = layout.kind == ControlKind::kButton;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_style = 0;
    if (button) {
      style |= WS_TABSTOP | (layout.id == AboutControl::kOk ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    } else if (layout.id == AboutControl::kIcon) {
      style |= SS_OWNERDRAW;
      ex_style = WS_EX_CLIENTEDGE;
    } else {
      style |= SS_LEFT | SS_NOPREFIX;  // the labels wrap within their width
    }
    // For a child window the menu argument carries the control id, by which Control finds it
    // again.
    CreateWindowExW(ex_style, button ? L"BUTTON" : L"STATIC", Wide(layout.caption).c_str(), style,
                    0, 0, 0, 0, dialog_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(AboutControlId(layout.id))),
                    GetModuleHandleW(nullptr), nullptr);
  }

  HWND Control(AboutControl id) const { return GetDlgItem(dialog_, AboutControlId(id)); }

  // Serves vertical measures too, as one dpi holds for both directions.
  int X(int twips) const { return TwipsToPixels(twips, dpi_); }

  // dpi_ is set first because X reads it. The icon grows in proportion: at twice kBaseDpi, 32
  // becomes 64 pixels.
  void LayOut(UINT dpi) {
    dpi_ = dpi;
    font_ = DialogFont(dpi, kDialogFontPoints);
    icon_ = LoadAppIcon(MulDiv(32, static_cast<int>(dpi), kBaseDpi));
    for (const AboutLayout& layout : kAboutControls) {
      const HWND control = Control(layout.id);
      SetWindowPos(control, nullptr, X(layout.place.left), X(layout.place.top),
                   X(layout.place.width), X(layout.place.height), SWP_NOZORDER | SWP_NOACTIVATE);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
    // SetWindowPos takes the outer size, so the caption and border are added to the client size.
    const SIZE outer =
        OuterSize({X(kAboutClient.width), X(kAboutClient.height)}, kDialogStyle, 0, false, dpi);
    SetWindowPos(dialog_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The separator is painted from dpi_, so the old one must be erased and drawn anew.
    InvalidateRect(dialog_, nullptr, TRUE);
  }

  void CenterOnOwner() {
    RECT owner{};
    RECT self{};
    GetWindowRect(GetWindow(dialog_, GW_OWNER), &owner);
    GetWindowRect(dialog_, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    // With an owner from 100 to 900 and a width of 300, the left edge is (100 + 900 - 300) / 2 =
    // 350.
    SetWindowPos(dialog_, nullptr, (owner.left + owner.right - width) / 2,
                 (owner.top + owner.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // TRUE marks a message as handled and FALSE leaves it to the dialog manager; for
  // WM_CTLCOLORSTATIC the result is the background brush itself.
  INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      case WM_COMMAND:
        return Command(LOWORD(wparam));
      case WM_CTLCOLORSTATIC:
        return LabelColours(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
      case WM_DRAWITEM:
        DrawIcon(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
      case WM_PAINT:
        PaintSeparator();
        return TRUE;
      // LayOut works out the size itself, so just the position is taken from the suggested
      // rectangle.
      case WM_DPICHANGED: {
        LayOut(HIWORD(wparam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(dialog_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

  INT_PTR Command(int id) {
    // Enter, Esc and the close box all come as OK's click or IDCANCEL.
    if (id == IDOK || id == IDCANCEL) {
      // Nothing here ends the dialog directly; Close is there for the form to call.
      form_->OnOk();
      return TRUE;
    }
    if (id == AboutControlId(AboutControl::kSysInfo)) {
      form_->OnSysInfo();
      return TRUE;
    }
    return FALSE;
  }

  // Labels not marked black keep the text colour already in the device context. The transparent
  // mode lets the returned face brush show behind the letters.
  INT_PTR LabelColours(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    for (const AboutLayout& layout : kAboutControls) {
      if (AboutControlId(layout.id) == id && layout.black) SetTextColor(dc, RGB(0, 0, 0));
    }
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
  }

  // The icon on its grey ground, centred.
  void DrawIcon(const DRAWITEMSTRUCT& item) {
    const Brush grey(
        CreateSolidBrush(RGB(kIconBackgroundGrey, kIconBackgroundGrey, kIconBackgroundGrey)));
    FillRect(item.hDC, &item.rcItem, grey.get());
    // The same formula as in LayOut, so the icon is drawn at the size it was requested in.
    const int size = MulDiv(32, static_cast<int>(dpi_), kBaseDpi);
    const int left = (item.rcItem.left + item.rcItem.right - size) / 2;
    const int top = (item.rcItem.top + item.rcItem.bottom - size) / 2;
    DrawIconEx(item.hDC, left, top, icon_.get(), size, size, 0, nullptr, DI_NORMAL);
  }

  // Grey over white, an etched line.
  void PaintSeparator() {
    const PaintDc dc(dialog_);
    for (const SeparatorStroke& stroke : kSeparatorStrokes) {
      const Brush brush(CreateSolidBrush(RGB(stroke.grey, stroke.grey, stroke.grey)));
      // Thickness scales from pixels, not twips, and MulDiv rounds: 1 pixel at one and a half
      // times kBaseDpi becomes 2.
      const int pixels = MulDiv(stroke.pixels, static_cast<int>(dpi_), kBaseDpi);
      const RECT line{X(stroke.left), X(stroke.top), X(stroke.right), X(stroke.top) + pixels};
      FillRect(dc.get(), &line, brush.get());
    }
  }

  void SetTitleLabel(std::u16string_view text) override {
    SetWindowTextW(Control(AboutControl::kTitle), Wide(text).c_str());
  }
  void SetVersionLabel(std::u16string_view text) override {
    SetWindowTextW(Control(AboutControl::kVersion), Wide(text).c_str());
  }
  // Owned by the dialog rather than the main window, so the message is modal to the about box.
  void ShowMessage(std::u16string_view text) override { prompts_.ShowMessage(dialog_, text); }
  // EndDialog takes effect after the dialog procedure returns, so the form's handler can still
  // finish.
  void Close() override { EndDialog(dialog_, IDOK); }

  Prompts& prompts_;
  SystemTools* tools_;
  HWND dialog_ = nullptr;
  UINT dpi_ = kBaseDpi;
  Font font_;
  Icon icon_;
  // Null until Init. Declared last, it is destroyed before the other members.
  std::unique_ptr<AboutForm> form_;
};

}  // namespace

void RunAboutBox(HWND owner, Prompts& prompts, SystemTools* tools) {
  AboutBox box(prompts, tools);
  box.Run(owner);
}

}  // namespace sorubex
