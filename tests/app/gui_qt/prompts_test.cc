#include "app/gui_qt/prompts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "app/gui_qt/translations.h"
#include "gui_tests.h"

namespace sorubex {
namespace {

class PromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void messageLinesBreakAtEveryLineEnd() {
    // The pair \r\n must give one line feed, not two, while a lone \r also counts as a line end.
    QCOMPARE(WithLineFeeds(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
  }

  void theFileDialogOpensInTheFolderGivenWithItsColumnsWhole() {
    QTemporaryDir folder;
    // A name this wide would push the other columns out of view if its column were allowed to hold
    // it whole.
    QFile file(folder.filePath(QStringLiteral("医薬品マスター_令和6年度_長い名前のファイル.csv")));
    // Opening and closing only creates the file; the wait for exactly one row below relies on it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the dialog whose columns Qt lays out
    SetUpFileDialog(dialog, folder.path());
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("All Files (*)")});  // no filter
    dialog.show();
    FitFileDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view != nullptr);
    QVERIFY(view->isVisible());
    // Once the folder is read, every column but the names holds its widest text, and all of them
    // show; on a screen as narrow as this one (800 pixels) the names give way.
    QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
    QHeaderView* header = view->header();
    int right = 0;
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      // The name column only has to fit its heading; the others must also fit their widest cell.
      // The cast is needed because QTreeView declares sizeHintForColumn protected, while it is
      // public in the base class.
      const int needed =
          i == 0 ? header->sectionSizeHint(i)
                 : std::max(header->sectionSizeHint(i),
                            static_cast<QAbstractItemView*>(view)->sizeHintForColumn(i));
      QVERIFY2(header->sectionSize(i) >= needed, qPrintable(QStringLiteral("column %1: %2 of %3")
                                                                .arg(i)
                                                                .arg(header->sectionSize(i))
                                                                .arg(needed)));
      // The maximum is kept because the order of the indexes need not be the order on screen.
      right = std::max(right, header->sectionViewportPosition(i) + header->sectionSize(i));
    }
    QVERIFY2(
        right <= view->viewport()->width(),
        qPrintable(
            QStringLiteral("columns end at %1 of %2").arg(right).arg(view->viewport()->width())));
  }

  // The window near the screen's right edge, as a user may have put it: the dialog, made wider
  // for its columns, still shows whole, its buttons included.
  void theFileDialogStaysOnTheScreen() {
    QTemporaryDir folder;
    QWidget owner;
    const QRect room = owner.screen()->availableGeometry();
    owner.setGeometry(room.right() - 200, room.top() + 40, 180, 120);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QFileDialog dialog(&owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpFileDialog(dialog, folder.path());
    dialog.resize(room.width() + 300, room.height() + 200);  // larger than the screen both ways
    dialog.show();
    FitFileDialog(dialog);
    KeepOnScreen(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect shown(dialog.pos(), dialog.frameSize());
    QVERIFY2(room.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                  .arg(shown.x())
                                                  .arg(shown.y())
                                                  .arg(shown.width())
                                                  .arg(shown.height())
                                                  .arg(room.width())
                                                  .arg(room.height())));
    dialog.resize(room.width() / 2, room.height() / 2);
    KeepOnScreen(dialog);
    const QRect smaller(dialog.pos(), dialog.frameSize());
    QVERIFY(room.contains(smaller));
    // Over its owner as far as the screen allows: against the right edge, below the owner's top.
    QCOMPARE(smaller.right(), room.right());
    QVERIFY(smaller.top() >= room.top());
  }

  void qtSpeaksJapaneseOnAJapaneseSystem() {
    QCOMPARE(LoadQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)), nullptr);
    QTranslator* japanese =
        LoadQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Japanese));
    QVERIFY2(japanese != nullptr, "Qt's Japanese translations (qt6-translations-l10n) missing");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The text is fetched while the translator is installed. The comparison waits until the
    // translator is gone, since a failing QCOMPARE leaves the slot at once and would leave
    // Japanese texts to later tests.
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
    QCOMPARE(cancel, QStringLiteral("キャンセル"));
  }
};

const testing::RegisterGuiTests<PromptsTest> kRegistered;

}  // namespace
}  // namespace sorubex

#include "prompts_test.moc"
