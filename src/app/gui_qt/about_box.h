// The About box in Qt: its widgets, wired to the About box's form.
#pragma once

#include <QDialog>
#include <memory>

#include "app/form/about_form.h"

class QLabel;

namespace sorubex {

class Prompts;
class SystemTools;

class AboutBox : public QDialog, private AboutControls {
  Q_OBJECT

 public:
  // `tools` may be null: the system information button then only says it is not available.
  AboutBox(Prompts& prompts, SystemTools* tools, QWidget* owner);
  ~AboutBox() override;

 protected:
  void reject() override;  // Esc and the close box, as OK

 private:
  void SetTitleLabel(std::u16string_view text) override;
  void SetVersionLabel(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  void Close() override;

  Prompts& prompts_;
  QLabel* title_ = nullptr;
  QLabel* version_ = nullptr;
  std::unique_ptr<AboutForm> form_;
};

}  // namespace sorubex
