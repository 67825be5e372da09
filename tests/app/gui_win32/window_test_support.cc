/*
 * Stands in for the user in window tests that run on one thread. The fake prompts record what they
 * are asked and answer from queues filled beforehand, so no real box opens. WhenReady polls a
 * condition from a thread timer and then runs its action once, which lets a test act while a call
 * such as a modal dialog is still running its own message loop. The remaining helpers pump
 * messages, post keys and read the state of windows. Timer ticks arrive only while some loop on
 * this thread dispatches messages.
 */
#include "window_test_support.h"

#include "app/gui_win32/message_loop.h"
#include "app/gui_win32/win32_text.h"
#include "text/utf.h"

namespace sorubex::testing {
namespace {

constexpr UINT kTickMs = 5;
WhenReady* pending = nullptr;  // the one action waiting; thread timers carry no context

}  // namespace

// The text and its owner are stored at the same index, and before on_message runs, so the callback
// can already look at them.
void FakePrompts::ShowMessage(HWND owner, std::u16string_view text) {
  messages.push_back(ToUtf8(text));
  owners.push_back(owner);
  if (on_message) on_message();
}

bool FakePrompts::AskOkCancel(HWND, std::u16string_view text) {
  questions.push_back(ToUtf8(text));
  // With no answer queued the question counts as cancelled; it has been recorded all the same.
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::u16string> FakePrompts::ChooseInputFile(HWND, std::u16string_view start_folder) {
  dialog_folders.push_back(ToUtf8(start_folder));
  if (files.empty()) return std::nullopt;
  std::optional<std::u16string> file = std::move(files.front());
  files.pop_front();
  return file;
}

std::vector<std::u16string> FakePrompts::ChooseDictionaryFiles(HWND,
                                                               std::u16string_view start_folder) {
  // Both choosers log to dialog_folders, so it keeps the order in which they were opened.
  dialog_folders.push_back(ToUtf8(start_folder));
  if (dictionaries.empty()) return {};
  std::vector<std::u16string> chosen = std::move(dictionaries.front());
  dictionaries.pop_front();
  return chosen;
}

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> action, int timeout_ms)
    : ready_(std::move(ready)),
      action_(std::move(action)),
      deadline_(GetTickCount64() + static_cast<ULONGLONG>(timeout_ms)) {
  // A newer WhenReady takes over the slot, and from then on ticks serve it alone.
  pending = this;
  // Without a window the id passed in is ignored, so the returned one must be kept for KillTimer.
  timer_ = SetTimer(nullptr, 0, kTickMs, &Tick);
}

WhenReady::~WhenReady() { Stop(); }

void WhenReady::Stop() {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  timer_ = 0;
  // Only its own entry is cleared: an older object destroyed late must not unhook a newer one.
  if (pending == this) pending = nullptr;
}

void CALLBACK WhenReady::Tick(HWND, UINT, UINT_PTR, DWORD) {
  WhenReady* self = pending;
  if (self == nullptr) return;
  // The condition is tested before the deadline, so one met on a late tick still gets its action.
  if (self->ready_()) {
    self->Stop();  // before the action, which may run loops of its own
    self->done_ = true;
    self->action_();
  } else if (GetTickCount64() > self->deadline_) {
    // On timeout the action is dropped and done_ is not set, which is how a caller can tell.
    self->Stop();
  }
}

void PumpFor(HWND window, int ms) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < until) {
    ProcessPendingMessages(window);
    Sleep(1);
  }
}

void DropQuitMessages() {
  // A WM_QUIT left in the queue would end the next message loop on this thread at once.
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

void PostKey(HWND to, UINT key, bool alt) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  // Bits 0-15 hold the repeat count, 16-23 the scan code, and 29 says Alt is down. Enter, scan
  // code 0x1C, gives 0x001C0001; its release adds bits 30 and 31 for 0xC01C0001.
  const LPARAM lparam = 1 | static_cast<LPARAM>(scan) << 16 | (alt ? LPARAM{1} << 29 : 0);
  PostMessageW(to, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, lparam);
  PostMessageW(to, alt ? WM_SYSKEYUP : WM_KEYUP, key, lparam | LPARAM{1} << 30 | LPARAM{1} << 31);
}

HWND OwnedDialog(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        wchar_t class_name[16] = {};
        GetClassNameW(window, class_name, 16);
        // #32770 is the class Windows gives its dialogs. A longer class name is cut to 15
        // characters and cannot match.
        if (GetWindow(window, GW_OWNER) == s->owner && IsWindowVisible(window) &&
            std::wstring_view(class_name) == L"#32770") {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string Text(HWND window) { return ToUtf8(WindowText(window)); }

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

RECT ClientPlace(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  // The RECT is passed as two points, its corners, and turned from screen to parent coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace sorubex::testing
