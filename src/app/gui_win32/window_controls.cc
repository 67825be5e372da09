/*
 * Turns each request of the form into a Win32 call on handles the window owns, or passes it on to
 * the prompts, the About box or the message pump. Strings cross from UTF-16 to wchar_t on the way.
 * The only state kept here beyond the handles and references is the hourglass flag, which the
 * window reads back through hourglass(). Calls that send messages or pump them can run window
 * handlers before they return.
 */
#include "app/gui_win32/window_controls.h"

#include <commctrl.h>

#include "app/gui_win32/about_box.h"
#include "app/gui_win32/message_loop.h"
#include "app/gui_win32/prompts.h"
#include "app/gui_win32/win32_text.h"

namespace sorubex {

WindowControls::WindowControls(WindowHandles handles, Prompts& prompts, SystemTools* tools)
    : handles_(handles), prompts_(prompts), tools_(tools) {}

HWND WindowControls::ButtonOf(FormButton button) const {
  return button == FormButton::kRun ? handles_.run_button : handles_.cancel_button;
}

void WindowControls::ShowButton(FormButton button, bool shown) {
  // SW_SHOWNA shows the button without activating it, so the focus stays where it was.
  ShowWindow(ButtonOf(button), shown ? SW_SHOWNA : SW_HIDE);
}

bool WindowControls::ButtonHasFocus(FormButton button) const {
  return GetFocus() == ButtonOf(button);
}

void WindowControls::FocusButton(FormButton button) { SetFocus(ButtonOf(button)); }

void WindowControls::ShowProgressBar(bool shown) {
  ShowWindow(handles_.progress, shown ? SW_SHOWNA : SW_HIDE);
}

void WindowControls::SetProgressRange(int max) {
  // The 32-bit range message: PBM_SETRANGE packs its limits into 16 bits each, so a max above
  // 65535 would not fit.
  SendMessageW(handles_.progress, PBM_SETRANGE32, 0, max);
}

void WindowControls::SetProgressValue(int value) {
  SendMessageW(handles_.progress, PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

void WindowControls::AppendLogLine(std::u16string_view line) {
  const std::wstring text = Wide(line);
  const LRESULT index =
      SendMessageW(handles_.log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // A failed add returns a negative code (LB_ERR or LB_ERRSPACE), which must not be used as an
  // index. Otherwise the list scrolls to bring the new line into view.
  if (index >= 0) SendMessageW(handles_.log, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

void WindowControls::SetStatusPanel(std::u16string_view text) {
  const std::wstring panel = Wide(text);
  SendMessageW(handles_.status_bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(panel.c_str()));
}

// The box reports the change (EN_CHANGE) to the form, as for typing. The end of a long path, the
// file's name, is what stays in view.
void WindowControls::SetInputFileText(std::u16string_view text) {
  SetWindowTextW(handles_.input_file, Wide(text).c_str());
  // Equal start and end select nothing and only place the caret: for a path of 20 characters, both
  // are 20.
  const auto end = static_cast<WPARAM>(text.size());
  SendMessageW(handles_.input_file, EM_SETSEL, end, static_cast<LPARAM>(end));
  // EM_SETSEL moves the caret without scrolling the box, so this must come after it.
  SendMessageW(handles_.input_file, EM_SCROLLCARET, 0, 0);
}

// A read-only box takes the window's ground, so it does not look like one to type into.
void WindowControls::SetInputFileEditable(bool editable) {
  SendMessageW(handles_.input_file, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
  EnableWindow(handles_.browse_button, editable ? TRUE : FALSE);
}

void WindowControls::SetPointer(Pointer pointer) {
  // Kept because SetCursor lasts only until the next WM_SETCURSOR, which the window answers from
  // this flag.
  hourglass_ = pointer == Pointer::kHourglass;
  SetCursor(LoadCursorW(nullptr, hourglass_ ? IDC_WAIT : IDC_ARROW));
}

void WindowControls::ShowMessage(std::u16string_view text) {
  prompts_.ShowMessage(handles_.window, text);
}

bool WindowControls::AskOkCancel(std::u16string_view text) {
  return prompts_.AskOkCancel(handles_.window, text);
}

std::optional<std::u16string> WindowControls::ChooseInputFile(std::u16string_view start_folder) {
  return prompts_.ChooseInputFile(handles_.window, start_folder);
}

std::vector<std::u16string> WindowControls::ChooseDictionaryFiles(
    std::u16string_view start_folder) {
  return prompts_.ChooseDictionaryFiles(handles_.window, start_folder);
}

void WindowControls::ShowAboutBox() { RunAboutBox(handles_.window, prompts_, tools_); }

// Handlers run inside this call, so the form can be entered again before it returns. One call
// takes at most 1000 messages.
void WindowControls::ProcessEvents() { ProcessPendingMessages(handles_.window); }

// Sent, not posted: the window has handled WM_CLOSE by the time this returns.
void WindowControls::CloseWindow() { SendMessageW(handles_.window, WM_CLOSE, 0, 0); }

}  // namespace sorubex
