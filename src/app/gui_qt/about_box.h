// The version information dialog frmAbout: title, version, what the program does, the
// disclaimer, OK, and a button that starts the system information tool.
#pragma once

#include <QDialog>

namespace sorubex {

class Prompts;
class SystemTools;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // `tools` may be null: the system information button then only says it is not available.
  AboutBox(Prompts& prompts, SystemTools* tools, QWidget* owner);

 private:
  void OnSysInfo();

  Prompts& prompts_;
  SystemTools* tools_;
};

// "ﾊﾞｰｼﾞｮﾝ " and the program's version, major.minor.revision without leading zeros.
QString VersionLabelText(int major, int minor, int revision);

}  // namespace sorubex
