// The modal windows the Win32 window opens for the user: message boxes, the OK/Cancel question
// and the file-open dialog. The window talks to them only through this interface, so that tests
// answer them without a modal window ever blocking.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorubex {

class Prompts {
 public:
  virtual ~Prompts() = default;
  // A modal box owned by `owner`, captioned "SORUBEX", no icon, an OK button.
  virtual void ShowMessage(HWND owner, std::u16string_view text) = 0;
  // The same box with OK and Cancel: true for OK, false for Cancel or when closed otherwise.
  virtual bool AskOkCancel(HWND owner, std::u16string_view text) = 0;
  // The file-open dialog in `start_folder` (empty: where the system opens it); the chosen file,
  // or nothing when it was closed without a choice.
  virtual std::optional<std::u16string> ChooseInputFile(HWND owner,
                                                        std::u16string_view start_folder) = 0;
  // The same dialog for HTML dictionaries, several at once; none when closed without a choice.
  virtual std::vector<std::u16string> ChooseDictionaryFiles(HWND owner,
                                                            std::u16string_view start_folder) = 0;
};

// The real ones: MessageBoxW and GetOpenFileNameW.
class ModalPrompts : public Prompts {
 public:
  void ShowMessage(HWND owner, std::u16string_view text) override;
  bool AskOkCancel(HWND owner, std::u16string_view text) override;
  std::optional<std::u16string> ChooseInputFile(HWND owner,
                                                std::u16string_view start_folder) override;
  std::vector<std::u16string> ChooseDictionaryFiles(HWND owner,
                                                    std::u16string_view start_folder) override;
};

// The files a dialog of several gives back in its buffer: the folder, then each name, each ended
// by a NUL and the list by a second; or one full path when one file was chosen.
std::vector<std::u16string> ChosenFiles(const std::vector<wchar_t>& buffer);

}  // namespace sorubex
