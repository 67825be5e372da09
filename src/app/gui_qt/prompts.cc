#include "app/gui_qt/prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace sorubex {
namespace {

int RunBox(QWidget* owner, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(kAppTitle), WithLineFeeds(text), buttons,
                  owner);
  box.setTextFormat(Qt::PlainText);  // file contents in a message are shown, never rendered
  if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

}  // namespace

QString WithLineFeeds(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

void ModalPrompts::ShowMessage(QWidget* owner, const QString& text) {
  RunBox(owner, text, QMessageBox::Ok);
}

bool ModalPrompts::AskOkCancel(QWidget* owner, const QString& text) {
  return RunBox(owner, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> ModalPrompts::ChooseInputFile(QWidget* owner) {
  // No title, no filter and no starting folder: the dialog opens where the system puts it.
  const QString chosen = QFileDialog::getOpenFileName(owner);
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen);
}

}  // namespace sorubex
