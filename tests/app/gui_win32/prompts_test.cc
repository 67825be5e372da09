#include "app/gui_win32/prompts.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace sorubex {
namespace {

using namespace std::string_view_literals;

std::vector<wchar_t> Buffer(std::wstring_view text) {
  std::vector<wchar_t> buffer(text.begin(), text.end());
  buffer.resize(buffer.size() + 2, L'\0');
  return buffer;
}

// The dialog's answer for one file is its full path; for several, the folder and the names.
TEST(DictionaryDialog, GivesEveryFileChosenWithItsFolder) {
  EXPECT_EQ(ChosenFiles(Buffer(L"C:\\薬の 辞書\\YAKKAs.htm")),
            (std::vector<std::u16string>{u"C:\\薬の 辞書\\YAKKAs.htm"}));
  EXPECT_EQ(
      ChosenFiles(Buffer(L"C:\\薬の 辞書\0YAKKAs.htm\0MY_DICs.htm"sv)),
      (std::vector<std::u16string>{u"C:\\薬の 辞書\\YAKKAs.htm", u"C:\\薬の 辞書\\MY_DICs.htm"}));
  EXPECT_TRUE(ChosenFiles(Buffer(L"")).empty());
}

}  // namespace
}  // namespace sorubex
