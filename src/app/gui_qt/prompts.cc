#include "app/gui_qt/prompts.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "app/form/form_controls.h"
#include "app/gui_qt/qt_text.h"

namespace sorubex {
namespace {

int RunBox(QWidget* owner, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(kAppTitle), WithLineFeeds(text), buttons, owner);
  box.setTextFormat(Qt::PlainText);  // file contents in a message are shown, never rendered
  if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

// Room for a long Japanese file name and the other columns at their natural widths.
constexpr int kNameColumnChars = 40;

QTreeView* DetailView(QFileDialog& dialog) {
  return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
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

std::optional<QString> ModalPrompts::ChooseInputFile(QWidget* owner, const QString& start_folder) {
  QFileDialog dialog(owner);
  SetUpFileDialog(dialog, start_folder);
  dialog.show();  // laid out: what the columns lack can be measured
  FitFileDialog(dialog);
  KeepOnScreen(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().front());
}

QStringList ModalPrompts::ChooseDictionaryFiles(QWidget* owner, const QString& start_folder) {
  QFileDialog dialog(owner);
  SetUpFileDialog(dialog, start_folder);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(
      {QStringLiteral("HTML形式辞書 (*.htm *.html)"), QStringLiteral("すべてのファイル (*)")});
  dialog.show();
  FitFileDialog(dialog);
  KeepOnScreen(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList files;
  for (const QString& file : dialog.selectedFiles()) files << QDir::toNativeSeparators(file);
  return files;
}

void SetUpFileDialog(QFileDialog& dialog, const QString& start_folder) {
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setViewMode(QFileDialog::Detail);
  if (!start_folder.isEmpty()) dialog.setDirectory(start_folder);
  // Only Qt's own dialog has columns to fit; a system dialog sizes itself.
  QTreeView* view = DetailView(dialog);
  if (view == nullptr) return;
  // Each column as wide as its title and the widest text it shows: a size, a type, a date.
  const QFontMetrics metrics = view->fontMetrics();
  const QString samples[] = {
      QString(), QLocale().formattedDataSize(999'999'999, 2) + QStringLiteral("  "),
      QStringLiteral("Comma-Separated Values File"),
      QLocale().toString(QDateTime(QDate(2024, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
  QHeaderView* header = view->header();
  const int padding = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin) + metrics.height();
  for (int i = 0; i < header->count(); ++i) {
    const int text = i == 0 ? metrics.averageCharWidth() * kNameColumnChars
                            : (i < 4 ? metrics.horizontalAdvance(samples[i]) : 0) + padding;
    header->resizeSection(i, std::max(header->sectionSizeHint(i), text));
  }
  dialog.resize(dialog.width(), std::max(dialog.height(), dialog.sizeHint().height() * 3 / 2));
}

void FitFileDialog(QFileDialog& dialog) {
  QTreeView* view = DetailView(dialog);
  if (view == nullptr) return;
  QHeaderView* header = view->header();
  int columns = 0;
  for (int i = 0; i < header->count(); ++i) {
    if (!header->isSectionHidden(i)) columns += header->sectionSize(i);
  }
  const int lacking =
      columns + view->verticalScrollBar()->sizeHint().width() - view->viewport()->width();
  if (lacking <= 0) return;
  int width = dialog.width() + lacking;
  if (const QScreen* screen = dialog.screen()) {
    // On a narrow screen the names give way: they are elided, the other columns stay whole.
    const int room =
        screen->availableGeometry().width() - (dialog.frameSize().width() - dialog.width());
    if (width > room) {
      header->resizeSection(
          0, std::max(header->sectionSizeHint(0), header->sectionSize(0) - (width - room)));
      width = room;
    }
  }
  dialog.resize(width, dialog.height());
}

void KeepOnScreen(QWidget& dialog) {
  const QScreen* screen = dialog.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QSize border = dialog.frameSize() - dialog.size();
  // On a small screen the list gives way, so the buttons stay in reach.
  const QSize fits = room.size() - border;
  if (dialog.width() > fits.width() || dialog.height() > fits.height()) {
    dialog.resize(std::max(dialog.minimumWidth(), std::min(dialog.width(), fits.width())),
                  std::max(dialog.minimumHeight(), std::min(dialog.height(), fits.height())));
  }
  QRect frame(dialog.frameGeometry().topLeft(), dialog.size() + border);
  const QWidget* owner =
      dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  frame.moveCenter(owner != nullptr ? owner->frameGeometry().center() : frame.center());
  // Moved in from each edge it passes; a dialog larger than the screen keeps its top left shown.
  frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
  frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
  dialog.move(frame.topLeft());
}

}  // namespace sorubex
