// The About box without its widgets: its fixed texts, the labels its load fills, OK, and the system
// information button with the registry behind SystemTools.
#pragma once

#include <string>
#include <string_view>

#include "app/form/sys_info.h"

namespace sorubex {

inline constexpr std::u16string_view kAboutCaption = u"ﾊﾞｰｼﾞｮﾝ情報 Project1";
inline constexpr std::u16string_view kAboutDescription =
    u"このプログラムはMEDISのDI****.TXTデータからHTML辞書を作成したり、薬価情報のy.csvや自分で"
    u"作ったMY_DICs.csvからHTML辞書を作成します。";
inline constexpr std::u16string_view kAboutDisclaimer =
    u"警告:\u3000万が一、このプログラムにより利用者の不利益が生じることがあっても、その責任の"
    u"すべては利用者にあります。";
inline constexpr std::u16string_view kOkCaption = u"OK";
inline constexpr std::u16string_view kSysInfoCaption = u"ｼｽﾃﾑ情報(&S)...";

// "ﾊﾞｰｼﾞｮﾝ " and the version, major.minor.revision without leading zeros.
std::u16string VersionLabelText(int major, int minor, int revision);
// The same for a version written "1.4.1"; a missing part counts as 0.
std::u16string VersionLabelText(std::string_view version);

// What the About box needs of its window.
class AboutControls {
 public:
  virtual ~AboutControls() = default;
  virtual void SetTitleLabel(std::u16string_view text) = 0;
  virtual void SetVersionLabel(std::u16string_view text) = 0;
  // A modal box owned by the About box, captioned "SORUBEX".
  virtual void ShowMessage(std::u16string_view text) = 0;
  virtual void Close() = 0;  // the dialog goes; the main window continues
};

class AboutForm {
 public:
  // The load: fills the title and the version. `tools` is null where there is no registry;
  // both it and `controls` must outlive the form.
  AboutForm(AboutControls& controls, SystemTools* tools);

  void OnOk();       // OK, Enter or Esc
  void OnSysInfo();  // ｼｽﾃﾑ情報(&S)...: the dialog stays open

 private:
  AboutControls& controls_;
  SystemTools* tools_;
};

}  // namespace sorubex
