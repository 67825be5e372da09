/*
 * Drives the real main window with clicks and keys and checks the widgets, the form state behind
 * them, the log and the files written. Each test function or data row gets a new window over an
 * empty temporary program folder, with prompts that record messages and answer from queues. A
 * click on the run button returns only when the run has ended, so tests read results straight
 * after it. Whatever must happen during a run, such as a cancel or a quit, is planned beforehand
 * with a timer that fires inside the run's event processing.
 */
#include "app/gui_qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <memory>

#include "app/gui_qt/qt_text.h"
#include "app/gui_qt/twips.h"
#include "gui_test_support.h"
#include "gui_tests.h"

namespace sorubex {
namespace {

using testing::FakePrompts;

const QString kCancelMessage =
    QStringLiteral("処理を中断しました。以前のファイルはそのまま残っています。");
// The hour has no leading zero: 9:05:07 matches and 09:05:07 does not. Minutes and seconds always
// have two digits.
const QRegularExpression kMyDicStartLine(
    QStringLiteral("^開始：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] "
                   "MY_DICs\\.csvからMY_DICs\\.htmを作成します．$"));
// Unlike the start and finish lines, the stop line names no files.
const QRegularExpression kUserStopLine(
    QStringLiteral("^中止：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] 処理を中断しました．$"));
const QRegularExpression kMyDicFinishLine(
    QStringLiteral("^終了：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] "
                   "MY_DICs\\.csvからMY_DICs\\.htmを作成しました．$"));

// A log line with its time of day put as "T", so that whole lines can be compared.
QString Shape(const QString& line) {
  static const QRegularExpression time(
      QStringLiteral("^(開始|終了)：([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"));
  QString shaped = line;
  return shaped.replace(time, QStringLiteral("\\1：T"));
}

// Worked out here and not with TwipsToPixels, so that a mistake there cannot hide by being in both
// the expected and the actual value. 9390 twips at 96 dpi give 626 pixels.
int Pixels(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

// A user dictionary long enough that a run is still going when 中断 or a quit reaches it.
std::string LargeMyDic() {
  // The 200000 lines are 41 to 51 bytes long and come to just under 10 million bytes, with a
  // different key and headword on each.
  std::string text;
  for (int i = 0; i < 200000; ++i) {
    text += "\"key" + std::to_string(i) + "\",\"b\",\"c\",\"headword" + std::to_string(i) +
            "\",\"definition\"\r\n";
  }
  return text;
}

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data functions, so
// helpers belong in the plain private section above them.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::filesystem::path Folder() const { return folder_->path().toStdString(); }
  template <typename T>
  T* Find(const char* name) {
    T* found = window_->findChild<T*>(QString::fromLatin1(name));
    // Ends the whole test program on a wrong name, which is why the tests dereference the result
    // unchecked.
    if (found == nullptr) qFatal("no control %s", name);
    return found;
  }
  // The result is a copy, so a test can keep the log of one run and compare it with the log after
  // the next.
  QStringList LogLines() {
    QStringList lines;
    auto* log = Find<QListWidget>("log");
    for (int i = 0; i < log->count(); ++i) lines << log->item(i)->text();
    return lines;
  }
  // Clicks the indicator and not the middle of the button, since the click area need not cover the
  // whole widget.
  void SelectMode(const char* option) { testing::ClickIndicator(*Find<QRadioButton>(option)); }
  // Blocks until the run is over, and events are still handled meanwhile. A test that wants to act
  // during the run must set up WhenReady or ClickWhenShown before calling this.
  void Run() { QTest::mouseClick(Find<QPushButton>("run"), Qt::LeftButton); }
  std::filesystem::path Output() const { return Folder() / "MY_DICs.htm"; }

  QStringList LogShapes() {
    QStringList shapes;
    for (const QString& line : LogLines()) shapes << Shape(line);
    return shapes;
  }
  // Puts a fixture into the folder the user browses to and chooses it with 参照...
  QString Browse(const char* fixture, const char* name) {
    const QString file = inputs_->filePath(QString::fromLatin1(name));
    testing::WriteBytes(file.toStdString(), testing::FixtureBytes(fixture));
    prompts_->files.push_back(file);
    QTest::mouseClick(Find<QPushButton>("browse"), Qt::LeftButton);
    return file;
  }
  std::string Written(const char* name) { return testing::ReadBytes(Folder() / name); }

  // Members are destroyed in reverse order, so the window, which uses the prompts and the folder,
  // is declared last.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QTemporaryDir> inputs_;  // elsewhere than the program folder
  std::unique_ptr<FakePrompts> prompts_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    inputs_ = std::make_unique<QTemporaryDir>();
    prompts_ = std::make_unique<FakePrompts>();
    // The window is given a folder of its own, so a run finds just the input a test has put there
    // and its output does not mix with that of another test.
    window_ = std::make_unique<MainWindow>(Folder(), *prompts_, nullptr);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    // The window goes first because it still refers to the prompts. The folders go last because
    // QTemporaryDir removes its directory when destroyed.
    window_.reset();
    prompts_.reset();
    inputs_.reset();
    folder_.reset();
  }

  void windowIsFixedAndCaptioned() {
    QCOMPARE(window_->objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("SORUBEX"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!window_->windowIcon().isNull());
    // The client area reaches down to the status bar, which sits along the bottom edge.
    const int dpi_x = window_->logicalDpiX();
    const int dpi_y = window_->logicalDpiY();
    QCOMPARE(window_->centralWidget()->size(), QSize(Pixels(9390, dpi_x), Pixels(5940, dpi_y)));
    // QRect::bottom() is top + height - 1, the last row inside, so the next widget starts one
    // further down. The check allows neither a gap nor an overlap.
    QCOMPARE(window_->statusBar()->geometry().top(),
             window_->centralWidget()->geometry().bottom() + 1);
  }

  void twipsScaleWithTheLogicalDpi() {
    // Each of these divides without a remainder, for example 5280 * 120 / 1440 = 440, so they hold
    // the scale and say nothing of the rounding.
    QCOMPARE(TwipsToPixels(15, 96), 1);
    QCOMPARE(TwipsToPixels(9390, 96), 626);
    QCOMPARE(TwipsToPixels(9390, 144), 939);
    QCOMPARE(TwipsToPixels(5280, 120), 440);
  }

  // What the Qt binding makes of each control; its place and caption are the table's.
  void controls_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widget_class");
    // The order of the rows does not matter, as each is matched to the layout table by its id.
    const struct {
      MainControl id;
      const char* widget_class;
    } classes[] = {
        {MainControl::kTitle, "QLabel"},
        {MainControl::kVersion, "QLabel"},
        {MainControl::kInputFileFrame, "QGroupBox"},
        {MainControl::kInputFile, "QLineEdit"},
        {MainControl::kBrowse, "QPushButton"},
        {MainControl::kOptionsFrame, "QGroupBox"},
        {MainControl::kDiTextOption, "QRadioButton"},
        {MainControl::kAllItems, "QCheckBox"},
        {MainControl::kDiCsvOption, "QRadioButton"},
        {MainControl::kPriceMasterOption, "QRadioButton"},
        {MainControl::kMyDicOption, "QRadioButton"},
        {MainControl::kLog, "QListWidget"},
        {MainControl::kProgressBar, "QProgressBar"},
        {MainControl::kCountRecords, "QCheckBox"},
        {MainControl::kRun, "QPushButton"},
        {MainControl::kQuit, "QPushButton"},
        {MainControl::kCancel, "QPushButton"},
    };
    // A control added to the layout table but not to this list fails here, so it cannot go
    // untested unnoticed.
    QCOMPARE(std::size(classes), std::size(kMainControls));
    for (const auto& [id, widget_class] : classes) {
      // The row is named after the control, so a failure report says which one is wrong. The id
      // travels as an int and is cast back in controls().
      QTest::newRow(LayoutOf(id).name) << static_cast<int>(id) << QString::fromLatin1(widget_class);
    }
  }

  void controls() {
    QFETCH(int, id);
    QFETCH(QString, widget_class);
    const ControlLayout& layout = LayoutOf(static_cast<MainControl>(id));
    auto* control = Find<QWidget>(layout.name);
    // This is the name of the most derived class with Q_OBJECT, so a control replaced by such a
    // subclass fails even though findChild would still accept it.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), widget_class);
    const QWidget* parent = control->parentWidget();
    // A widget's geometry is relative to its parent. The parent is therefore settled first, as the
    // same numbers would mean another place on the form under a different one.
    if (layout.in_options_frame) {
      QCOMPARE(parent, Find<QGroupBox>(LayoutOf(MainControl::kOptionsFrame).name));
    } else {
      QCOMPARE(parent, window_->centralWidget());
    }
    // A group box keeps its caption in "title". The list widget has no "text" property, so its
    // invalid variant reads as an empty string and matches only an empty caption.
    const QVariant text = control->property(qobject_cast<QGroupBox*>(control) ? "title" : "text");
    QCOMPARE(text.toString(), ToQString(layout.caption));
    const int dpi_x = control->logicalDpiX();
    const int dpi_y = control->logicalDpiY();
    const Twips& twips = layout.place;
    QCOMPARE(control->geometry(), QRect(Pixels(twips.left, dpi_x), Pixels(twips.top, dpi_y),
                                        Pixels(twips.width, dpi_x), Pixels(twips.height, dpi_y)));
    // isVisible() is true only if the ancestors are visible too, so this depends on init having
    // shown the window.
    QCOMPARE(control->isVisible(), layout.shown_at_start);
    QVERIFY(control->isEnabled());
  }

  void captionsFitTheirPlaces() {
    for (const char* name : {"diTextOption", "diCsvOption", "priceMasterOption", "myDicOption",
                             "allItems", "countRecords", "run", "browse"}) {
      auto* control = Find<QAbstractButton>(name);
      // The caption starts after the indicator of a check box or option button.
      const bool checkable = control->isCheckable();
      // Push buttons are not checkable here, so they are measured by their text alone. For the
      // others the indicator and the gap after it take room from the caption.
      const int indicator = checkable
                                ? control->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                      control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                                : 0;
      const int needed = indicator + control->fontMetrics().horizontalAdvance(control->text());
      // The message gives the needed and the actual width, since the result depends on the fonts
      // of the machine that runs the test.
      QVERIFY2(needed <= control->width(), qPrintable(QStringLiteral("%1 needs %2 of %3")
                                                          .arg(QString::fromLatin1(name))
                                                          .arg(needed)
                                                          .arg(control->width())));
    }
  }

  void titleIsLargeBlueBoldItalic() {
    auto* title = Find<QLabel>("title");
    QCOMPARE(title->font().pointSize(), 24);
    QVERIFY(title->font().bold());
    QVERIFY(title->font().italic());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Only the horizontal bit is tested, so the vertical alignment is left open.
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    // Without a filled background of its own the label lets the form's show through.
    QVERIFY(!title->autoFillBackground());
  }

  void stateRightAfterStart() {
    // Read before any input is sent, so these are the defaults of the form. The widget checks that
    // follow make sure the screen agrees with them.
    const FormState& state = window_->state();
    QCOMPARE(state.mode, Mode::kDiText);
    QVERIFY(!state.all_items);
    QVERIFY(!state.cancel_requested);
    QVERIFY(state.input_file.empty());
    QVERIFY(!state.count_records);
    QCOMPARE(state.program_folder, Folder());
    QVERIFY(Find<QRadioButton>("diTextOption")->isChecked());
    for (const char* other : {"diCsvOption", "priceMasterOption", "myDicOption"})
      QVERIFY(!Find<QRadioButton>(other)->isChecked());
    QVERIFY(!Find<QCheckBox>("allItems")->isChecked());
    QVERIFY(!Find<QCheckBox>("countRecords")->isChecked());
    QVERIFY(Find<QLineEdit>("inputFile")->text().isEmpty());
    QCOMPARE(Find<QListWidget>("log")->count(), 0);
    QVERIFY(!Find<QProgressBar>("progressBar")->isVisible());
    QVERIFY(!Find<QPushButton>("cancel")->isVisible());
    QVERIFY(Find<QPushButton>("run")->isVisible());
    // The override cursor belongs to the whole application and not to the window, so one left
    // behind would also be seen by later tests.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void statusBarShowsStatusDateAndTime() {
    QCOMPARE(Find<QLabel>("statusPanel")->text(), QStringLiteral("ｽﾃｰﾀｽ"));
    QCOMPARE(Find<QLabel>("datePanel")->text(),
             QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // The clock is kept current while the window is up.
    auto* time = Find<QLabel>("timePanel");
    // The panel shows no seconds, so its text may stay the same for up to a minute. Overwriting it
    // makes a refresh visible at once, and three seconds are allowed for it.
    time->setText(QStringLiteral("stale"));
    QTRY_VERIFY_WITH_TIMEOUT(time->text() != QStringLiteral("stale"), 3000);
    QVERIFY(QRegularExpression(QStringLiteral("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]$"))
                .match(time->text())
                .hasMatch());
  }

  void menuBarItemsAndAccelerators() {
    auto* file = Find<QMenu>("fileMenu");
    auto* help = Find<QMenu>("helpMenu");
    QCOMPARE(file->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(help->title(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    // The books' item, a separator, then 終了.
    QCOMPARE(file->actions().size(), 3);
    QCOMPARE(help->actions().size(), 1);
    QCOMPARE(file->actions()[0]->objectName(), QStringLiteral("bookItem"));
    QCOMPARE(file->actions()[0]->text(), QStringLiteral("辞書ビューア用に変換(&B)..."));
    QVERIFY(file->actions()[1]->isSeparator());
    QCOMPARE(file->actions()[2]->objectName(), QStringLiteral("exitItem"));
    QCOMPARE(file->actions()[2]->text(), QStringLiteral("終了(&X)"));
    QCOMPARE(help->actions().front()->objectName(), QStringLiteral("aboutItem"));
    QCOMPARE(help->actions().front()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    const QList<QAction*> bar = window_->menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->menu(), file);
    QCOMPARE(bar[1]->menu(), help);
  }

  // The item asks for dictionaries in the program folder and writes the books there.
  void theBooksItemMakesTheBooksOfTheDictionariesChosen() {
    // The expected output of a mode 4 run serves as the dictionary to convert, so no run is needed
    // first.
    testing::WriteBytes(Output(), testing::FixtureBytes("mydic/example.expected.htm"));
    prompts_->dictionaries.push_back({QString::fromStdString(Output().string())});
    // trigger() comes back after the books are written, which is why the files can be looked for
    // on the next lines.
    window_->findChild<QAction*>(QStringLiteral("bookItem"))->trigger();
    QCOMPARE(prompts_->dialog_folders.back(), QString::fromStdString(Folder().string()));
    QVERIFY(std::filesystem::exists(Folder() / "EPWING" / "CATALOGS"));
    QVERIFY(std::filesystem::exists(Folder() / "StarDict" / "MY_DICs" / "MY_DICs.ifo"));
    QVERIFY(!window_->in_run());
  }

  void widgetsReportToTheForm() {
    auto* all_items = Find<QCheckBox>("allItems");
    // The box starts unchecked, so three clicks must give checked, unchecked and checked.
    for (bool value : {true, false, true}) {
      testing::ClickIndicator(*all_items);
      QCOMPARE(window_->state().all_items, value);
      QCOMPARE(all_items->isChecked(), value);
    }
    const char* names[] = {"diTextOption", "diCsvOption", "priceMasterOption", "myDicOption"};
    // The picks are Mode values, which count from 1, while names counts from 0: pick 3 is
    // names[2], priceMasterOption. Starting from mode 1, every pick in this order differs from the
    // mode before it, so each click has to change something.
    for (int pick : {3, 1, 4, 2}) {
      SelectMode(names[pick - 1]);
      QCOMPARE(window_->state().mode, static_cast<Mode>(pick));
      for (int i = 1; i <= 4; ++i)
        QCOMPARE(Find<QRadioButton>(names[i - 1])->isChecked(), i == pick);
    }
    testing::ClickIndicator(*Find<QCheckBox>("countRecords"));
    QVERIFY(window_->state().count_records);
    testing::ClickIndicator(*Find<QCheckBox>("countRecords"));
    QVERIFY(!window_->state().count_records);
    // Typing is the next run's input.
    auto* text = Find<QLineEdit>("inputFile");
    QTest::keyClicks(text, QStringLiteral("typed.txt"));
    // Typed text reaches both fields. They part in mode 4, where the box shows a path that is not
    // the user's input.
    QVERIFY(window_->state().input_file == u"typed.txt");
    QVERIFY(window_->state().input_box_text == u"typed.txt");
    QTest::keyClick(text, Qt::Key_Backspace);
    QVERIFY(window_->state().input_file == u"typed.tx");
  }

  void browsingFillsTheBoxAndOpensWhereTheLastFileWas() {
    auto* text = Find<QLineEdit>("inputFile");
    auto* browse = Find<QPushButton>("browse");
    // One file for two clicks: the second dialog finds the queue empty and acts as if closed
    // without a choice, which must leave the box as it was.
    prompts_->files = {QStringLiteral("/data/DI0001.TXT")};
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(text->text(), QStringLiteral("/data/DI0001.TXT"));
    QVERIFY(window_->state().input_file == u"/data/DI0001.TXT");
    QTest::mouseClick(browse, Qt::LeftButton);  // closed without a choice
    QCOMPARE(text->text(), QStringLiteral("/data/DI0001.TXT"));
    // The first dialog gets an empty start folder and the second the folder of the file chosen
    // before. The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(prompts_->dialog_folders, (QStringList{QString(), QStringLiteral("/data")}));
    QVERIFY(prompts_->messages.isEmpty());
  }

  void theFrameDrivesTheWidgets() {
    // Calls the frame directly with no run behind it, so each call can be checked by its effect on
    // the widgets alone.
    auto* bar = Find<QProgressBar>("progressBar");
    window_->frame().BeginRun(1000);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1000);
    QVERIFY(Find<QPushButton>("cancel")->isVisible());
    QVERIFY(!Find<QPushButton>("run")->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Left at 400 of 1000 on purpose: FinishRun has to fill the bar by itself.
    window_->frame().SetProgress(400);
    window_->frame().FinishRun();
    QCOMPARE(bar->value(), 1000);
    QVERIFY(!bar->isVisible());
    QVERIFY(!Find<QPushButton>("cancel")->isVisible());
    QVERIFY(Find<QPushButton>("run")->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    window_->frame().LogStart(u" a");
    // value(0) gives an empty string if nothing was logged, so the test fails on the pattern and
    // does not read past the end of the list.
    QVERIFY(QRegularExpression(QStringLiteral("^開始：\\d{1,2}:\\d\\d:\\d\\d a$"))
                .match(LogLines().value(0))
                .hasMatch());
    window_->frame().SetStatusText(u"PICODE:1234567  12レコード");
    QCOMPARE(Find<QLabel>("statusPanel")->text(), QStringLiteral("PICODE:1234567  12レコード"));
    window_->frame().ShowMessage(u"m");
    QCOMPARE(prompts_->messages, QStringList{QStringLiteral("m")});
    QCOMPARE(prompts_->owners, std::vector<QWidget*>{window_.get()});
    // One answer for two questions: the first takes the true, and the second finds the queue empty
    // and counts as Cancel.
    prompts_->answers = {true};
    QVERIFY(window_->frame().AskOkCancel(u"q"));
    QVERIFY(!window_->frame().AskOkCancel(u"q"));
  }

  void focusMovesToTheButtonShown() {
    // hasFocus() is true only in the active window, so the window has to be active before focus
    // can be tested.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* run = Find<QPushButton>("run");
    run->setFocus();
    // BeginRun hides the run button, which holds the focus at this point. Focus has to go to
    // cancel, the button shown in its place, and FinishRun has to bring it back.
    window_->frame().BeginRun(10);
    QVERIFY(Find<QPushButton>("cancel")->hasFocus());
    window_->frame().FinishRun();
    QVERIFY(run->hasFocus());
  }

  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void enterPressesTheFocusedButton() {
    QFETCH(int, key);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The input must exist before the key is sent, because the key press carries the run through
    // to its end before it returns.
    testing::WriteBytes(Folder() / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
    SelectMode("myDicOption");
    auto* run = Find<QPushButton>("run");
    run->setFocus();
    QTest::keyClick(run, static_cast<Qt::Key>(key));
    // The finished output is the proof that the key pressed the button, as a bare click signal
    // would leave no file.
    QCOMPARE(testing::ReadBytes(Output()), testing::FixtureBytes("mydic/example.expected.htm"));
    SelectMode("diTextOption");  // mode 4 takes no file: 参照... is enabled again
    auto* browse = Find<QPushButton>("browse");
    browse->setFocus();
    prompts_->files = {QStringLiteral("/data/y.csv")};
    QTest::keyClick(browse, static_cast<Qt::Key>(key));
    // The mode 4 run opened no file dialog, so the one recorded here comes from the key on the
    // browse button.
    QCOMPARE(prompts_->dialog_folders.size(), 1);
    auto* quit = Find<QPushButton>("quit");
    quit->setFocus();
    // No run is going on, so the window closes at once without asking for a cancel first.
    QTest::keyClick(quit, static_cast<Qt::Key>(key));
    QVERIFY(!window_->isVisible());
  }

  void mode4ShowsItsInputReadOnlyAndTheBoxComesBackAfter() {
    auto* text = Find<QLineEdit>("inputFile");
    auto* browse = Find<QPushButton>("browse");
    QTest::keyClicks(text, QStringLiteral("typed.txt"));
    SelectMode("myDicOption");
    // Built through UTF-16 from the path, so the comparison does not hang on the encoding of the
    // file system.
    const QString my_dic = QString::fromStdU16String((Folder() / "MY_DICs.csv").u16string());
    QCOMPARE(text->text(), my_dic);
    QVERIFY(text->isReadOnly());
    QVERIFY(!browse->isEnabled());
    // The box takes on the window's background colour while it is read-only, and gets its normal
    // base colour back below.
    QVERIFY(text->palette().color(QPalette::Base) == text->palette().color(QPalette::Window));
    QTest::keyClicks(text, QStringLiteral("x"));
    QCOMPARE(text->text(), my_dic);
    // The path on show is not taken over as input. The typed name stays in the state, which is how
    // it can return when another mode is chosen.
    QVERIFY(window_->state().input_file == u"typed.txt");
    SelectMode("diCsvOption");
    QCOMPARE(text->text(), QStringLiteral("typed.txt"));
    QVERIFY(!text->isReadOnly());
    QVERIFY(browse->isEnabled());
    QVERIFY(text->palette().color(QPalette::Base) == window_->palette().color(QPalette::Base));
    QVERIFY(window_->state().input_file == u"typed.txt");
  }

  void enterInTheFileBoxRuns_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }

  void enterInTheFileBoxRuns() {
    QFETCH(int, key);
    testing::WriteBytes(Folder() / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
    SelectMode("myDicOption");
    auto* text = Find<QLineEdit>("inputFile");
    text->setFocus();
    QTest::keyClick(text, static_cast<Qt::Key>(key));
    QCOMPARE(testing::ReadBytes(Output()), testing::FixtureBytes("mydic/example.expected.htm"));
    // One start line and one finish line: a single key press must not set off two runs.
    QCOMPARE(LogLines().size(), 2);
  }

  // The record count is set on the way to 実行.
  void tabVisitsTheControlsInTheTablesOrder() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Find<QLineEdit>("inputFile")->setFocus();
    QStringList names;
    // There are eight stops, and the ninth step shows that Tab comes round to the first again. The
    // cancel button is hidden while idle and so is not among them.
    for (int i = 0; i < 9; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      names << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The options are one stop, at the selected one.
    QCOMPARE(names, (QStringList{"inputFile", "browse", "diTextOption", "allItems", "log",
                                 "countRecords", "run", "quit", "inputFile"}));
  }

  void mode4RunsIntoTheProgramFolder() {
    testing::WriteBytes(Folder() / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
    SelectMode("myDicOption");
    Run();
    QCOMPARE(testing::ReadBytes(Output()), testing::FixtureBytes("mydic/example.expected.htm"));
    // The output must follow the folder given to the window, not the directory the test program
    // was started in.
    QVERIFY(!QDir::current().exists(QStringLiteral("MY_DICs.htm")));
    const QStringList log = LogLines();
    QCOMPARE(log.size(), 2);
    QVERIFY2(kMyDicStartLine.match(log[0]).hasMatch(), qPrintable(log[0]));
    QVERIFY2(kMyDicFinishLine.match(log[1]).hasMatch(), qPrintable(log[1]));
    QVERIFY(prompts_->messages.isEmpty());  // mode 4 ends without a message
    QCOMPARE(Find<QLabel>("statusPanel")->text(), QStringLiteral("ｽﾃｰﾀｽ"));
    QVERIFY(!Find<QProgressBar>("progressBar")->isVisible());
    QVERIFY(!Find<QPushButton>("cancel")->isVisible());
    QVERIFY(Find<QPushButton>("run")->isVisible());
    // A complete run leaves the progress at its maximum, which for this mode is the size of the
    // input file in bytes.
    QCOMPARE(window_->frame().progress_value(), window_->frame().progress_max());
    QCOMPARE(window_->frame().progress_max(),
             static_cast<std::int64_t>(std::filesystem::file_size(Folder() / "MY_DICs.csv")));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Checked while the window still exists, so files have to be closed by the run itself and not
    // by the window's destruction.
    QVERIFY(testing::OpenFilesUnder(Folder()).empty());

    // The log is never cleared: a second run appends after the first.
    Run();
    const QStringList twice = LogLines();
    QCOMPARE(twice.size(), 4);
    // The earlier lines must be the same as before, times included, with the new pair after them.
    QCOMPARE(twice.mid(0, 2), log);
    QVERIFY(kMyDicStartLine.match(twice[2]).hasMatch());
    QVERIFY(kMyDicFinishLine.match(twice[3]).hasMatch());
  }

  void cancelDuringARunEndsThroughTheCancelEnd() {
    testing::WriteBytes(Folder() / "MY_DICs.csv", LargeMyDic());
    // This text differs from what a run would write, so any overwriting of the old file shows up.
    const std::string last_months = "<HTML>\r\nlast month's dictionary\r\n";
    testing::WriteBytes(Output(), last_months);
    SelectMode("myDicOption");
    auto* cancel = Find<QPushButton>("cancel");
    bool idle_at_message = false;
    // The message arrives inside Run(), so the widgets are sampled here, while the box would be
    // up. By then the form must already be back in its idle look.
    prompts_->on_message = [&] {
      idle_at_message = !cancel->isVisible() && Find<QPushButton>("run")->isVisible() &&
                        !Find<QProgressBar>("progressBar")->isVisible() &&
                        QGuiApplication::overrideCursor() == nullptr;
    };
    bool running_when_clicked = false;
    // Planned before Run() because that call does not return until the run is over. The callback
    // comes right after the click and must still find the run in progress: a click only asks for
    // the stop. If the button never showed, the flag stays false and the test fails.
    testing::ClickWhenShown(*cancel, [&] {
      running_when_clicked = Find<QProgressBar>("progressBar")->isVisible() &&
                             !Find<QPushButton>("run")->isVisible() &&
                             QGuiApplication::overrideCursor() != nullptr;
    });
    Run();
    QVERIFY(running_when_clicked);
    QCOMPARE(prompts_->messages, QStringList{kCancelMessage});
    QCOMPARE(prompts_->owners.front(), window_.get());
    QVERIFY(idle_at_message);
    // The flag outlives the cancelled run and is reset only when the next one starts.
    QVERIFY(window_->state().cancel_requested);
    QCOMPARE(Find<QLabel>("statusPanel")->text(), QStringLiteral("ｽﾃｰﾀｽ"));
    // The start line stays; no finish line, the stop line instead. The bar keeps where the run
    // stopped.
    const QStringList log = LogLines();
    QCOMPARE(log.size(), 2);
    QVERIFY(kMyDicStartLine.match(log[0]).hasMatch());
    QVERIFY2(kUserStopLine.match(log[1]).hasMatch(), qPrintable(log[1]));
    // A value below the maximum shows that the run was really stopped part of the way and had not
    // finished before the click.
    QVERIFY(window_->frame().progress_value() < window_->frame().progress_max());
    // The old dictionary stays as it was; the new one, stopped half way, is gone.
    QCOMPARE(testing::ReadBytes(Output()), last_months);
    QVERIFY(!std::filesystem::exists(Output().string() + ".sorubex-new"));
    QVERIFY(testing::OpenFilesUnder(Folder()).empty());

    // The next run clears the flag and completes.
    testing::WriteBytes(Folder() / "MY_DICs.csv", testing::FixtureBytes("mydic/example.csv"));
    Run();
    QVERIFY(!window_->state().cancel_requested);
    QCOMPARE(testing::ReadBytes(Output()), testing::FixtureBytes("mydic/example.expected.htm"));
    // Still the one message from the cancelled run: the completed one adds none.
    QCOMPARE(prompts_->messages.size(), 1);
  }

  // All three ways of quitting have to end in the same way, so they share one test body.
  void quitDuringARunCancelsThenCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("終了") << QStringLiteral("button");
    QTest::newRow("menu") << QStringLiteral("menu");
    QTest::newRow("close box") << QStringLiteral("close");
  }

  void quitDuringARunCancelsThenCloses() {
    QFETCH(QString, how);
    testing::WriteBytes(Folder() / "MY_DICs.csv", LargeMyDic());
    SelectMode("myDicOption");
    bool shown_at_message = false;
    // Notes whether the window was still up when the cancel message came, which fixes the order:
    // first the message, then the close.
    prompts_->on_message = [&] { shown_at_message = window_->isVisible(); };
    // Capturing locals by reference works because Run() below does not return before the action
    // has run. A QVERIFY in here leaves only the lambda, but its failure still counts against the
    // test.
    testing::WhenReady([&] { return Find<QPushButton>("cancel")->isVisible(); },
                       [&] {
                         if (how == QStringLiteral("button")) {
                           QTest::mouseClick(Find<QPushButton>("quit"), Qt::LeftButton);
                         } else if (how == QStringLiteral("menu")) {
                           window_->findChild<QAction*>(QStringLiteral("exitItem"))->trigger();
                         } else {
                           window_->close();
                         }
                         // The window stays until the run has ended.
                         QVERIFY(window_->isVisible());
                       });
    // By the time this returns, both the run and the close that was put off until its end are
    // done.
    Run();
    QVERIFY(!window_->isVisible());
    QVERIFY(!window_->in_run());
    QCOMPARE(prompts_->messages, QStringList{kCancelMessage});
    QVERIFY(shown_at_message);
    QCOMPARE(LogLines().size(), 2);
    QVERIFY(kUserStopLine.match(LogLines()[1]).hasMatch());
    QVERIFY(testing::OpenFilesUnder(Folder()).empty());
    // No half dictionary is left, and nothing is written once the window has gone.
    QVERIFY(!std::filesystem::exists(Output()));
    // Handles events for 50 ms, so that work still queued could do its harm before the second
    // look.
    QTest::qWait(50);
    QVERIFY(!std::filesystem::exists(Output()));
    QVERIFY(!std::filesystem::exists(Output().string() + ".sorubex-new"));
  }

  void quitWhenIdleClosesAtOnce() {
    QTest::mouseClick(Find<QPushButton>("quit"), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    // With no run to stop, quitting gives no cancel message.
    QVERIFY(prompts_->messages.isEmpty());
  }

  void aboutOpensModallyOverTheWindow() {
    QString seen_title;
    QWidget* seen_parent = nullptr;
    bool was_modal = false;
    // The menu action blocks in the box's own event loop, so the inspection has to be planned
    // before it is triggered.
    testing::WhenReady([] { return QApplication::activeModalWidget() != nullptr; },
                       [&] {
                         QWidget* about = QApplication::activeModalWidget();
                         // The values are copied out now because the box may no longer exist once
                         // the action returns.
                         seen_title = about->windowTitle();
                         seen_parent = about->parentWidget();
                         was_modal = about->objectName() == QStringLiteral("aboutBox");
                         // Closes the box. Without this key the trigger() call below would not
                         // come back.
                         QTest::keyClick(about, Qt::Key_Return);
                       });
    window_->findChild<QAction*>(QStringLiteral("aboutItem"))->trigger();
    // Also shows that the planned action ran at all, since the flag starts out false.
    QVERIFY(was_modal);
    QCOMPARE(seen_title, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Project1"));
    QCOMPARE(seen_parent, window_.get());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(window_->isVisible());
  }
};

// Has to be an object at namespace scope, so that the class is on the list before main goes
// through it.
const testing::RegisterGuiTests<MainWindowTest> kRegistered;

}  // namespace
}  // namespace sorubex

#include "main_window_test.moc"
