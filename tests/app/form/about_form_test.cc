/*
 * Drives the about box's logic without a window. A fake set of controls stores what the form
 * shows, and the form is given either no registry or a fake that names a system information tool
 * and notes what was started. The last test checks the version label's text by itself.
 */
#include "app/form/about_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/registry_string.h"
#include "text/utf.h"
#include "tool_there.h"

namespace sorubex {
namespace {

using Strings = std::vector<std::string>;

// Texts are kept as UTF-8 so that they compare directly with plain string literals.
class FakeAbout : public AboutControls {
 public:
  void SetTitleLabel(std::u16string_view text) override { title = ToUtf8(text); }
  void SetVersionLabel(std::u16string_view text) override { version = ToUtf8(text); }
  void ShowMessage(std::u16string_view text) override { messages.push_back(ToUtf8(text)); }
  void Close() override { closed = true; }

  std::string title;
  std::string version;
  Strings messages;
  bool closed = false;
};

TEST(AboutForm, ItsLoadFillsTheTitleAndTheVersion) {
  FakeAbout box;
  AboutForm about(box, nullptr);
  // No load call comes first: constructing the form has already filled both labels.
  EXPECT_EQ(box.title, "SORUBEX");
  EXPECT_EQ(box.version, "ﾊﾞｰｼﾞｮﾝ 1.4.1");
  EXPECT_FALSE(box.closed);
  about.OnOk();
  EXPECT_TRUE(box.closed);
}

TEST(AboutForm, SysInfoWithoutARegistrySaysSoAndStaysOpen) {
  FakeAbout box;
  AboutForm about(box, nullptr);
  about.OnSysInfo();
  EXPECT_EQ(box.messages, Strings{"現時点ではｼｽﾃﾑ情報を使用できません"});
  EXPECT_FALSE(box.closed);
}

TEST(AboutForm, SysInfoStartsTheToolTheRegistryNames) {
  FakeAbout box;
  testing::ToolThere tools(u"C:\\MSINFO32.EXE");
  AboutForm about(box, &tools);
  about.OnSysInfo();
  EXPECT_EQ(tools.started, Strings{"C:\\MSINFO32.EXE"});
  EXPECT_TRUE(box.messages.empty());
  EXPECT_FALSE(box.closed);
}

TEST(AboutForm, VersionTextHasNoLeadingZeros) {
  EXPECT_EQ(ToUtf8(VersionLabelText(1, 4, 1)), "ﾊﾞｰｼﾞｮﾝ 1.4.1");
  EXPECT_EQ(ToUtf8(VersionLabelText(2, 0, 10)), "ﾊﾞｰｼﾞｮﾝ 2.0.10");
  // Each part is read as a number, so "01" becomes 1, and a missing third part counts as 0: "3.2"
  // gives 3.2.0.
  EXPECT_EQ(ToUtf8(VersionLabelText("01.4.01")), "ﾊﾞｰｼﾞｮﾝ 1.4.1");
  EXPECT_EQ(ToUtf8(VersionLabelText("3.2")), "ﾊﾞｰｼﾞｮﾝ 3.2.0");
}

}  // namespace
}  // namespace sorubex
