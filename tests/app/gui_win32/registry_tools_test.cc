// The About box's registry and shell on Windows: values read as they are stored, Japanese names
// included, and the file test and the start of a program as the system information button needs.
#include "app/gui_win32/registry_tools.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"
#include "testing/registry_string.h"
#include "text/utf.h"

namespace sorubex {
namespace {

constexpr wchar_t kTestKey[] = L"SOFTWARE\\SORUBEX tests\\レジストリ";

// A key of its own under HKEY_LOCAL_MACHINE, taken away afterwards.
class MachineKey : public ::testing::Test {
 protected:
  // A skip here ends the test before its body, but TearDown still runs, so it must cope with key_
  // left null. A key left by an earlier run is simply opened.
  void SetUp() override {
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      GTEST_SKIP() << "HKEY_LOCAL_MACHINE cannot be written here (not the tests' Wine prefix)";
    }
  }
  void TearDown() override {
    if (key_ != nullptr) RegCloseKey(key_);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kTestKey);
  }
  void Set(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    // ASSERT_EQ returns from this helper alone: a failed write marks the test failed, yet the body
    // goes on to its reads.
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }
  void SetText(const wchar_t* name, const std::wstring& text) {
    // The registry counts bytes, and a REG_SZ value includes its ending null. The 19 characters of
    // C:\ツール\msinfo32.exe become (19 + 1) * 2 = 40 bytes.
    Set(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }

  HKEY key_ = nullptr;
  std::unique_ptr<SystemTools> tools_ = MakeWindowsTools();
  const std::u16string key_name_ = u"SOFTWARE\\SORUBEX tests\\レジストリ";
};

TEST_F(MachineKey, ValuesAreReadAsStored) {
  SetText(L"PATH", L"C:\\ツール\\msinfo32.exe");
  // Stored as four binary bytes but expected back as the decimal text "42".
  const DWORD number = 42;
  Set(L"number", REG_DWORD, &number, sizeof number);
  // 1024 characters and the null make 1025 wide characters, 2050 bytes.
  SetText(L"long", std::wstring(1024, L'x'));  // with its end, longer than the buffer

  std::u16string value;
  EXPECT_TRUE(GetKeyValue(*tools_, key_name_, u"PATH", value));
  EXPECT_EQ(ToUtf8(value), "C:\\ツール\\msinfo32.exe");
  EXPECT_TRUE(GetKeyValue(*tools_, key_name_, u"number", value));
  EXPECT_EQ(ToUtf8(value), "42");
  EXPECT_FALSE(GetKeyValue(*tools_, key_name_, u"long", value));
  // The same string still held "42" from the read before, so this shows that a failed read clears
  // it.
  EXPECT_TRUE(value.empty());
  EXPECT_FALSE(GetKeyValue(*tools_, key_name_, u"missing", value));
  EXPECT_FALSE(GetKeyValue(*tools_, u"SOFTWARE\\SORUBEX tests\\ない", u"PATH", value));

  // Below GetKeyValue the type and the data come back unconverted; RegistryString builds the
  // stored form to compare with.
  const std::optional<RegistryValue> raw = tools_->QueryMachineValue(key_name_, u"PATH");
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(raw->type, kRegSz);
  EXPECT_EQ(raw->data, RegistryString(u"C:\\ツール\\msinfo32.exe"));
}

TEST(WindowsTools, OnlyAnOrdinaryFileIsOne) {
  testing::ScratchFolder folder;
  const std::filesystem::path plain = folder.path() / u8"システム情報.exe";
  const std::filesystem::path hidden = folder.path() / "hidden.exe";
  const std::filesystem::path system = folder.path() / "system.exe";
  // All three get the same content, so only the attributes set next can make the answers differ.
  for (const auto& file : {plain, hidden, system}) testing::WriteBytes(file, "MZ");
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM);
  const std::unique_ptr<SystemTools> tools = MakeWindowsTools();
  EXPECT_TRUE(tools->IsOrdinaryFile(plain.u16string()));
  EXPECT_FALSE(tools->IsOrdinaryFile(hidden.u16string()));
  EXPECT_FALSE(tools->IsOrdinaryFile(system.u16string()));
  // A path that exists but is a folder is refused, as is one that does not exist.
  EXPECT_FALSE(tools->IsOrdinaryFile(folder.path().u16string()));
  EXPECT_FALSE(tools->IsOrdinaryFile((folder.path() / "none.exe").u16string()));
}

TEST(WindowsTools, NothingStartsWithoutAProgram) {
  const std::unique_ptr<SystemTools> tools = MakeWindowsTools();
  // Both an empty name and a path with no program behind it must come back as false.
  EXPECT_FALSE(tools->StartProgram(u""));
  EXPECT_FALSE(tools->StartProgram(u"C:\\存在しない\\msinfo32.exe"));
}

}  // namespace
}  // namespace sorubex
