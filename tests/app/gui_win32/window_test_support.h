// What the Windows window's tests share: prompts that answer at once, actions run from inside
// the window's own message loops, and the window as a user sees it.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gui_win32/prompts.h"

namespace sorubex::testing {

// Records every box instead of showing it; answers the question and the file dialog from queues.
class FakePrompts : public Prompts {
 public:
  void ShowMessage(HWND owner, std::u16string_view text) override;
  bool AskOkCancel(HWND owner, std::u16string_view text) override;
  std::optional<std::u16string> ChooseInputFile(HWND owner,
                                                std::u16string_view start_folder) override;
  std::vector<std::u16string> ChooseDictionaryFiles(HWND owner,
                                                    std::u16string_view start_folder) override;

  std::vector<std::string> messages;  // UTF-8
  std::vector<HWND> owners;           // the owner of each message box
  std::vector<std::string> questions;
  std::deque<bool> answers;                              // Cancel once they run out
  std::deque<std::optional<std::u16string>> files;       // nothing, or none left: no choice
  std::vector<std::string> dialog_folders;               // where each file dialog opened
  std::deque<std::vector<std::u16string>> dictionaries;  // none left: closed without a choice
  std::function<void()> on_message;                      // runs while the box would be up
};

// Runs `action` from inside whichever message loop the thread is in (a run's pump, a modal
// dialog's loop) as soon as `ready` holds, polled by a thread timer. Gives up after `timeout_ms`.
class WhenReady {
 public:
  WhenReady(std::function<bool()> ready, std::function<void()> action, int timeout_ms = 20000);
  ~WhenReady();
  WhenReady(const WhenReady&) = delete;
  WhenReady& operator=(const WhenReady&) = delete;
  bool done() const { return done_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
  void Stop();

  std::function<bool()> ready_;
  std::function<void()> action_;
  ULONGLONG deadline_;
  UINT_PTR timer_ = 0;
  bool done_ = false;
};

// Handles the thread's messages for `ms` milliseconds, as an idle window would.
void PumpFor(HWND window, int ms);
// Takes the WM_QUIT a closed window leaves, so that the next test's loops run.
void DropQuitMessages();

// A posted key, as the keyboard gives it to the focused control (through the dialog manager).
void PostKey(HWND to, UINT key, bool alt = false);

// The dialog `owner` has open (the About box), or null.
HWND OwnedDialog(HWND owner);

std::string Text(HWND window);  // UTF-8
bool Checked(HWND button);
// The place of a control in its window's client area.
RECT ClientPlace(HWND control);

}  // namespace sorubex::testing
