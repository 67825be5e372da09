#include "app/gui_win32/prompts.h"

#include <commdlg.h>

#include <filesystem>
#include <vector>

#include "app/form/form_controls.h"
#include "app/gui_win32/win32_text.h"

namespace sorubex {
namespace {

// Room for any path Windows can open, long paths included.
constexpr DWORD kFileNameRoom = 32768;

// Every file first, as a dialog without a filter shows; the inputs' own kinds a choice away,
// with the .zip they are downloaded in, which the conversions read as it is.
constexpr wchar_t kFilter[] =
    L"すべてのファイル (*.*)\0*.*\0テキスト、CSV と ZIP (*.txt; *.csv; *.zip)\0*.txt;*.csv;*.zip\0";

int Box(HWND owner, std::u16string_view text, UINT buttons) {
  const std::wstring caption = Wide(kAppTitle);
  return MessageBoxW(owner, Wide(text).c_str(), caption.c_str(), buttons | MB_APPLMODAL);
}

constexpr wchar_t kDictionaryFilter[] =
    L"HTML形式辞書 (*.htm; *.html)\0*.htm;*.html\0すべてのファイル (*.*)\0*.*\0";

// The system's file-open dialog over `owner`; false when it was closed without a choice.
bool RunOpenDialog(HWND owner, std::u16string_view start_folder, const wchar_t* filter,
                   DWORD more_flags, std::vector<wchar_t>& chosen) {
  const std::wstring folder = Wide(start_folder);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrFilter = filter;
  dialog.nFilterIndex = 1;
  // No title; no starting folder before the first choice, so the system opens where this
  // program's dialog was last used.
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // The dialog must not move the current folder: outputs are written there.
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR | OFN_ENABLESIZING | more_flags;
  return GetOpenFileNameW(&dialog) != 0;
}

}  // namespace

std::vector<std::u16string> ChosenFiles(const std::vector<wchar_t>& buffer) {
  std::vector<std::wstring> parts;
  for (const wchar_t* at = buffer.data(); *at != L'\0'; at += parts.back().size() + 1) {
    parts.emplace_back(at);
  }
  std::vector<std::u16string> files;
  if (parts.empty()) return files;
  if (parts.size() == 1) {
    files.push_back(FromWide(parts.front()));
  } else {
    const std::filesystem::path folder(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) files.push_back((folder / parts[i]).u16string());
  }
  return files;
}

void ModalPrompts::ShowMessage(HWND owner, std::u16string_view text) { Box(owner, text, MB_OK); }

bool ModalPrompts::AskOkCancel(HWND owner, std::u16string_view text) {
  return Box(owner, text, MB_OKCANCEL) == IDOK;
}

std::optional<std::u16string> ModalPrompts::ChooseInputFile(HWND owner,
                                                            std::u16string_view start_folder) {
  std::vector<wchar_t> file(kFileNameRoom, L'\0');
  if (!RunOpenDialog(owner, start_folder, kFilter, 0, file)) return std::nullopt;
  return FromWide(file.data());
}

std::vector<std::u16string> ModalPrompts::ChooseDictionaryFiles(HWND owner,
                                                                std::u16string_view start_folder) {
  std::vector<wchar_t> buffer(kFileNameRoom, L'\0');
  if (!RunOpenDialog(owner, start_folder, kDictionaryFilter, OFN_ALLOWMULTISELECT, buffer)) {
    return {};
  }
  return ChosenFiles(buffer);
}

}  // namespace sorubex
