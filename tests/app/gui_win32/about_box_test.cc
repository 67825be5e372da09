// The About box as the Windows window shows it: modal over the main window, its labels filled at
// its load, the system information button with a registry behind it, closed by OK, Enter or Esc.
#include "app/gui_win32/about_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form/sys_info.h"
#include "app/form/tool_there.h"
#include "app/gui_win32/main_window.h"
#include "app/gui_win32/registry_tools.h"
#include "test_support.h"
#include "testing/registry_string.h"
#include "text/utf.h"
#include "window_test_support.h"

namespace sorubex {
namespace {

using testing::ClientPlace;
using testing::FakePrompts;
using testing::Text;
using testing::WhenReady;
using Strings = std::vector<std::string>;

// Drives the box through a real MainWindow whose message boxes go to FakePrompts. The menu command
// that opens the box returns only once the box has closed, so each test hands WhileOpen a callback
// that runs inside the modal loop, copies what it needs and closes the box. The checks follow
// afterwards, on the copies. The SystemTools passed to Open decides what the system information
// button finds: none, a fake tool or the Windows registry.
constexpr char kNoSysInfo[] = "現時点ではｼｽﾃﾑ情報を使用できません";

class Win32AboutTest : public ::testing::Test {
 protected:
  void Open(SystemTools* tools) {
    window = std::make_unique<MainWindow>(folder.path(), prompts, tools);
    window->Show();
    hwnd = window->hwnd();
  }
  // The window goes first, while the folder and prompts it was given still exist. A WM_QUIT left
  // in the thread's queue would end the message loop of the next test.
  ~Win32AboutTest() override {
    window.reset();
    testing::DropQuitMessages();
  }
  // The modal box owned by the main window while it is up.
  HWND About() const { return testing::OwnedDialog(hwnd); }
  // Looks the box up anew on each call, so it gives a handle only while the box is up; outside
  // WhileOpen the result is null.
  HWND Item(AboutControl id) const { return GetDlgItem(About(), AboutControlId(id)); }
  // Opens the About box from the menu, runs `while_open` inside its modal loop and returns when
  // the box has gone.
  void WhileOpen(std::function<void()> while_open) {
    // Must be set up before the command is sent, since SendMessageW does not return while the box
    // is modal. The callback has to close the box, or the test hangs here.
    WhenReady ready([this] { return About() != nullptr; }, std::move(while_open));
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(kMenuAboutId, 0), 0);
    ASSERT_TRUE(ready.done()) << "the About box never showed";
  }

  testing::ScratchFolder folder;
  FakePrompts prompts;
  std::unique_ptr<MainWindow> window;
  HWND hwnd = nullptr;
};

TEST_F(Win32AboutTest, OpensModallyOverTheWindowWithItsTexts) {
  Open(nullptr);
  std::string caption, title, version, description, disclaimer, ok, sys_info;
  HWND owner = nullptr;
  bool main_disabled = false;
  RECT client{};
  RECT ok_place{};
  UINT dpi = 0;
  // Everything is copied into locals here because the box and its controls no longer exist when
  // the checks run.
  WhileOpen([&] {
    const HWND about = About();
    caption = Text(about);
    owner = GetWindow(about, GW_OWNER);
    main_disabled = !IsWindowEnabled(hwnd);
    title = Text(Item(AboutControl::kTitle));
    version = Text(Item(AboutControl::kVersion));
    description = Text(Item(AboutControl::kDescription));
    disclaimer = Text(Item(AboutControl::kDisclaimer));
    ok = Text(Item(AboutControl::kOk));
    sys_info = Text(Item(AboutControl::kSysInfo));
    GetClientRect(about, &client);
    ok_place = ClientPlace(Item(AboutControl::kOk));
    dpi = window->dpi();
    // Comes last: the click closes the box, and after that Item() finds nothing.
    SendMessageW(Item(AboutControl::kOk), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(caption, "ﾊﾞｰｼﾞｮﾝ情報 Project1");
  EXPECT_EQ(owner, hwnd);
  EXPECT_TRUE(main_disabled);
  EXPECT_EQ(title, "SORUBEX");
  EXPECT_EQ(version, "ﾊﾞｰｼﾞｮﾝ 1.4.1");
  EXPECT_EQ(description,
            "このプログラムはMEDISのDI****.TXTデータからHTML辞書を作成したり、薬価情報のy.csvや自分"
            "で作ったMY_DICs.csvからHTML辞書を作成します。");
  EXPECT_EQ(disclaimer,
            "警告:　万が一、このプログラムにより利用者の不利益が生じることがあっても、その責任の"
            "すべては利用者にあります。");
  EXPECT_EQ(ok, "OK");
  EXPECT_EQ(sys_info, "ｼｽﾃﾑ情報(&S)...");
  // A twip is 1/1440 inch, so at 96 dpi the box's 5865 x 3630 twips are 391 x 242 pixels.
  EXPECT_EQ(client.right, TwipsToPixels(5865, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(3630, dpi));
  EXPECT_EQ(ok_place.left, TwipsToPixels(4245, dpi));
  EXPECT_EQ(ok_place.top, TwipsToPixels(2625, dpi));
  EXPECT_EQ(About(), nullptr);
  // The owner has to be enabled again when the box ends, or the main window would take no more
  // input.
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_TRUE(IsWindow(hwnd));
}

// Enter, Esc and the close box all go the way of OK.
TEST_F(Win32AboutTest, EnterEscAndTheCloseBoxCloseIt) {
  Open(nullptr);
  // The keys are posted, not sent, so that the box's own modal loop takes them from the queue and
  // treats them as dialog keys. They go to the focused control, or to the box if nothing has the
  // focus.
  const std::function<void(HWND)> ways[] = {
      [](HWND about) { testing::PostKey(GetFocus() ? GetFocus() : about, VK_RETURN); },
      [](HWND about) { testing::PostKey(GetFocus() ? GetFocus() : about, VK_ESCAPE); },
      [](HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  for (const auto& close : ways) {
    WhileOpen([&] { close(About()); });
    EXPECT_EQ(About(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
  }
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(Win32AboutTest, WithoutARegistryTheButtonSaysSoAndTheBoxStays) {
  Open(nullptr);
  bool still_open = false;
  HWND message_owner = nullptr;
  WhileOpen([&] {
    SendMessageW(Item(AboutControl::kSysInfo), BM_CLICK, 0, 0);
    still_open = About() != nullptr;
    message_owner = prompts.owners.empty() ? nullptr : prompts.owners.back();
    // Compared while the box is still up: once OK has closed it, About() returns null and could
    // not be matched with the message's owner.
    const bool owned_by_about = message_owner == About();
    SendMessageW(Item(AboutControl::kOk), BM_CLICK, 0, 0);
    if (!owned_by_about) message_owner = nullptr;
  });
  EXPECT_EQ(prompts.messages, Strings{kNoSysInfo});
  EXPECT_TRUE(still_open);
  EXPECT_NE(message_owner, nullptr) << "the message is not owned by the About box";
}

TEST_F(Win32AboutTest, TheButtonStartsTheToolTheRegistryNames) {
  testing::ToolThere tools(u"C:\\ツール\\msinfo32.exe");
  Open(&tools);
  // Both messages are posted, so the modal loop handles them in order: first Alt+S, then OK. Bit
  // 29 of the LPARAM says that Alt is down.
  WhileOpen([&] {
    // Alt+S presses it: the character the keyboard's Alt+S gives, then OK.
    PostMessageW(Item(AboutControl::kOk), WM_SYSCHAR, 's', LPARAM{1} << 29);
    PostMessageW(About(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(AboutControl::kOk)));
  });
  EXPECT_EQ(tools.started, Strings{"C:\\ツール\\msinfo32.exe"});
  EXPECT_TRUE(prompts.messages.empty());
}

// A string value under HKEY_LOCAL_MACHINE set for as long as the object lives; what was there
// before comes back afterwards.
class MachineValue {
 public:
  // If the key cannot be opened for writing, key_ stays empty, set() returns false and the
  // destructor does nothing. Only the pointer to the name is kept, so the name must outlive the
  // object; the test passes a literal.
  MachineValue(const wchar_t* key, const wchar_t* name, const std::wstring& text) : name_(name) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
      return;
    }
    key_.reset(handle);
    // The registry counts in bytes, not characters. The query replaces size with the number of
    // bytes it read, which is what the destructor writes back.
    DWORD size = static_cast<DWORD>(before_.size() * sizeof(wchar_t));
    had_value_ = RegQueryValueExW(handle, name, nullptr, &before_type_,
                                  reinterpret_cast<BYTE*>(before_.data()), &size) == ERROR_SUCCESS;
    before_size_ = size;
    // A REG_SZ length includes the closing null: the 21 characters of the test's path give (21 +
    // 1) * 2 = 44 bytes.
    RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  ~MachineValue() {
    if (!key_) return;
    // An earlier value returns with its own type and length; where there was none, the value is
    // removed.
    if (had_value_) {
      RegSetValueExW(key_.get(), name_, 0, before_type_,
                     reinterpret_cast<const BYTE*>(before_.data()), before_size_);
    } else {
      RegDeleteValueW(key_.get(), name_);
    }
  }
  MachineValue(const MachineValue&) = delete;
  MachineValue& operator=(const MachineValue&) = delete;
  bool set() const { return key_ != nullptr; }

 private:
  struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
  };
  std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser> key_;
  const wchar_t* name_;
  std::wstring before_ = std::wstring(1024, L'\0');
  DWORD before_size_ = 0;
  DWORD before_type_ = 0;
  bool had_value_ = false;
};

// The Windows registry itself: a "PATH" value naming a program that is not there.
TEST_F(Win32AboutTest, TheRealRegistryNamingNoProgramGivesTheMessage) {
  // Lives to the end of the test, so the value is still in place when the button reads it.
  const MachineValue path(L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", L"PATH",
                          L"C:\\存在しない\\msinfo32.exe");
  if (!path.set()) {
    GTEST_SKIP() << "HKEY_LOCAL_MACHINE cannot be written here (not the tests' Wine prefix)";
  }
  const std::unique_ptr<SystemTools> tools = MakeWindowsTools();
  std::u16string read;
  // Shows first that the value can be read, so the message below comes from the program not being
  // there and not from a failed lookup.
  EXPECT_TRUE(GetKeyValue(*tools, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", u"PATH", read));
  EXPECT_EQ(ToUtf8(read), "C:\\存在しない\\msinfo32.exe");
  Open(tools.get());
  WhileOpen([&] {
    SendMessageW(Item(AboutControl::kSysInfo), BM_CLICK, 0, 0);
    SendMessageW(Item(AboutControl::kOk), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(prompts.messages, Strings{kNoSysInfo});
}

}  // namespace
}  // namespace sorubex
