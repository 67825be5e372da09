/*
 * Tests the about box from the outside: its texts, its geometry in twips, and what its buttons and
 * the closing keys do. Qt Test calls init and cleanup around each test function and data row, so
 * each one gets a newly built, shown box with its own recording prompts and owner. The tests reach
 * the controls by object name, then read their properties or send them clicks.
 */
#include "app/gui_qt/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/form/window_layout.h"
#include "gui_test_support.h"
#include "gui_tests.h"

namespace sorubex {
namespace {

// 1440 twips make an inch, which is dpi pixels wide: 5865 twips at 96 dpi give 391. Dividing by a
// double keeps the fraction for qRound.
int Pixels(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* Find(const char* name) {
    T* found = box_->findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole test program, so callers use the result without a null check.
    if (found == nullptr) qFatal("no control %s", name);
    return found;
  }

  std::unique_ptr<testing::FakePrompts> prompts_;
  std::unique_ptr<QWidget> owner_;
  std::unique_ptr<AboutBox> box_;

 private slots:
  void init() {
    prompts_ = std::make_unique<testing::FakePrompts>();
    owner_ = std::make_unique<QWidget>();
    box_ = std::make_unique<AboutBox>(*prompts_, nullptr, owner_.get());
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
  }

  void cleanup() {
    // The box is a child of the owner, so destroying the owner first would delete the box and
    // leave box_ to delete it a second time.
    box_.reset();
    owner_.reset();
  }

  void captionAndLabels() {
    QCOMPARE(box_->objectName(), QStringLiteral("aboutBox"));
    QCOMPARE(box_->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Project1"));
    QCOMPARE(box_->parentWidget(), owner_.get());
    QCOMPARE(Find<QLabel>("title")->text(), QStringLiteral("SORUBEX"));
    QCOMPARE(Find<QLabel>("version")->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.4.1"));
    QCOMPARE(Find<QLabel>("description")->text(),
             QStringLiteral("このプログラムはMEDISのDI****.TXTデータからHTML辞書を作成したり、"
                            "薬価情報のy.csvや自分で作ったMY_DICs.csvからHTML辞書を作成します。"));
    QCOMPARE(Find<QLabel>("disclaimer")->text(),
             QStringLiteral(u"警告:\u3000万が一、このプログラムにより利用者の不利益が生じることが"
                            u"あっても、その責任のすべては利用者にあります。"));
    QVERIFY(Find<QLabel>("description")->wordWrap());
    QVERIFY(Find<QLabel>("disclaimer")->wordWrap());
    QCOMPARE(Find<QPushButton>("ok")->text(), QStringLiteral("OK"));
    QCOMPARE(Find<QPushButton>("sysInfo")->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    QVERIFY(Find<QPushButton>("ok")->isDefault());
    QVERIFY(!Find<QLabel>("icon")->pixmap().isNull());
  }

  void placesAndFixedSize() {
    const int dx = box_->logicalDpiX();
    const int dy = box_->logicalDpiY();
    QCOMPARE(box_->size(), QSize(Pixels(5865, dx), Pixels(3630, dy)));
    QCOMPARE(box_->minimumSize(), box_->maximumSize());
    for (const AboutLayout& layout : kAboutControls) {
      const Twips& t = layout.place;
      QCOMPARE(
          Find<QWidget>(layout.name)->geometry(),
          QRect(Pixels(t.left, dx), Pixels(t.top, dy), Pixels(t.width, dx), Pixels(t.height, dy)));
    }
    // The etched separator: a grey line over a white one of two pixels.
    const QList<QFrame*> lines = box_->findChildren<QFrame*>(QStringLiteral("separator"));
    QCOMPARE(lines.size(), 2);
    for (const QFrame* line : lines) {
      // Both frames share one object name, so this property tells them apart in whatever order
      // they are found. At 96 dpi the grey line is at y 162 and the white one at 163.
      const bool grey = line->property("stroke").toInt() == 0;
      QCOMPARE(line->palette().color(QPalette::Window),
               grey ? QColor(128, 128, 128) : QColor(Qt::white));
      QCOMPARE(line->height(), grey ? 1 : 2);
      QCOMPARE(line->y(), Pixels(grey ? 2430 : 2445, dy));
    }
  }

  void enterAndEscapeClose_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }

  void enterAndEscapeClose() {
    QFETCH(int, key);
    QTest::keyClick(box_.get(), static_cast<Qt::Key>(key));
    QVERIFY(!box_->isVisible());
  }

  void okCloses() {
    QTest::mouseClick(Find<QPushButton>("ok"), Qt::LeftButton);
    QVERIFY(!box_->isVisible());
  }

  void sysInfoWithoutARegistrySaysSoAndStaysOpen() {
    QTest::mouseClick(Find<QPushButton>("sysInfo"), Qt::LeftButton);
    // Comparing the whole list also shows that one click gives one message.
    QCOMPARE(prompts_->messages, QStringList{QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません")});
    QCOMPARE(prompts_->owners.front(), box_.get());
    QVERIFY(box_->isVisible());
  }
};

// Its constructor runs before main and adds the class to the list that main walks.
const testing::RegisterGuiTests<AboutBoxTest> kRegistered;

}  // namespace
}  // namespace sorubex

#include "about_box_test.moc"
