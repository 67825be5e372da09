/*
 * Fills the About box's labels once, on construction; afterwards the button handlers act through
 * the same controls.
 */
#include "app/form/about_form.h"

#include <charconv>

#include "app/form/form_controls.h"
#include "text/utf.h"

namespace sorubex {

std::u16string VersionLabelText(int major, int minor, int revision) {
  return u"ﾊﾞｰｼﾞｮﾝ " + DecimalText(major) + u"." + DecimalText(minor) + u"." +
         DecimalText(revision);
}

std::u16string VersionLabelText(std::string_view version) {
  int parts[3] = {0, 0, 0};
  const char* at = version.data();
  const char* end = version.data() + version.size();
  for (int& part : parts) {
    // Parsing stops at the first non-digit, so "1.4" yields 1, then 4 at the end of the text, and
    // the last part stays 0.
    at = std::from_chars(at, end, part).ptr;
    // Leaving here keeps the step over the dot from running past the end.
    if (at == end) break;
    ++at;  // the dot
  }
  return VersionLabelText(parts[0], parts[1], parts[2]);
}

AboutForm::AboutForm(AboutControls& controls, SystemTools* tools)
    : controls_(controls), tools_(tools) {
  controls_.SetTitleLabel(kAppTitle);
  controls_.SetVersionLabel(VersionLabelText(SORUBEX_VERSION));
}

void AboutForm::OnOk() { controls_.Close(); }

void AboutForm::OnSysInfo() {
  StartSysInfo(tools_, [this](std::u16string_view text) { controls_.ShowMessage(text); });
}

}  // namespace sorubex
