/*
 * Drives the frame of a real main window through whole runs and checks what the user would see:
 * bar, buttons, pointer, status, log and prompts. A run goes from BeginRun through SetProgress,
 * SetStatusText and PumpEvents to FinishRun or AbortRun. Progress and status set during a run
 * reach the widgets later, when a pump hands over control, so the tests have to wait and pump
 * before they look. Each test gets a new window and new fake prompts, but the override pointer
 * belongs to the application and has to be given back.
 */
#include "app/gui_qt/window_frame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <climits>
#include <memory>

#include "app/gui_qt/main_window.h"
#include "gui_test_support.h"
#include "gui_tests.h"

namespace sorubex {
namespace {

// The frame as the conversions see it, inside the real window.
class WindowFrameTest : public QObject {
  Q_OBJECT

 private:
  // Finds a widget by its object name, so the tests need no access to the window's members. The
  // result is null if the name or the type does not match.
  template <typename T>
  T* Find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  QProgressBar* Bar() { return Find<QProgressBar>("ProgressBar1"); }
  QPushButton* Run() { return Find<QPushButton>("Com_do"); }
  QPushButton* Cancel() { return Find<QPushButton>("Com_cancel"); }
  WindowFrame& Frame() { return window_->frame(); }
  // One pump that hands control to the window and redraws the bar and the status, as the next
  // such pump of a run would.
  void Poll() {
    // Sleeping past the draw interval makes a redraw due. The loop then pumps often enough to
    // reach the next look at the clock.
    QThread::msleep(kDrawIntervalMs + 1);
    for (int i = 0; i < Frame().poll_calls(); ++i) Frame().PumpEvents();
  }

  // Declared before the window, which is built on it, so that it also outlives the window if
  // cleanup is not reached.
  std::unique_ptr<testing::FakePrompts> prompts_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    prompts_ = std::make_unique<testing::FakePrompts>();
    window_ = std::make_unique<MainWindow>(QDir::tempPath().toStdString(), *prompts_, nullptr);
    window_->show();
    // Visibility and focus can only be relied on once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    // The window goes first because it was given the prompts by reference.
    window_.reset();
    prompts_.reset();
    // Catches a test that ends with the wait pointer still set, which would carry over into the
    // next one.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void beginShowsTheRunningState() {
    Frame().State().gblnCancelFlag = -1;  // left over from a cancelled run
    Frame().BeginRun(1000);
    QVERIFY(Bar()->isVisible());
    QVERIFY(Cancel()->isVisible());
    QVERIFY(!Run()->isVisible());
    QCOMPARE(Bar()->minimum(), 0);
    QCOMPARE(Bar()->maximum(), 1000);
    // QCOMPARE wants the same type on both sides, hence the explicit 16-bit zero.
    QCOMPARE(Frame().State().gblnCancelFlag, std::int16_t{0});
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Frame().SetProgress(400);
    // The frame's own value changes at once; only the widget lags behind until the poll.
    QCOMPARE(Frame().progress_value(), std::int64_t{400});
    Poll();  // the bar is drawn when the window gets control
    QCOMPARE(Bar()->value(), 400);
    Frame().FinishRun();
    QVERIFY(!Bar()->isVisible());
    QVERIFY(!Cancel()->isVisible());
    QVERIFY(Run()->isVisible());
    // Finishing fills the bar, although the run only reported 400 of 1000.
    QCOMPARE(Bar()->value(), 1000);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void abortKeepsTheValueAndBeginDoesNotTouchIt() {
    Frame().BeginRun(100);
    Frame().SetProgress(30);
    Frame().AbortRun();
    QVERIFY(!Bar()->isVisible());
    QVERIFY(Run()->isVisible());
    // Unlike FinishRun, an abort leaves the value where the run stopped.
    QCOMPARE(Frame().progress_value(), std::int64_t{30});
    Frame().BeginRun(200);
    // A new run changes the range but not the position, so a step that should start from zero has
    // to set that itself.
    QCOMPARE(Frame().progress_value(), std::int64_t{30});
    QCOMPARE(Bar()->value(), 30);
    Frame().AbortRun();
  }

  void aStepInsideARunRescalesTheBarAndRestoresThePointerOnce() {
    // The line sort runs its own BeginRun and FinishRun inside a run.
    Frame().BeginRun(5000);
    Frame().BeginRun(3);
    QCOMPARE(Bar()->maximum(), 3);
    Frame().FinishRun();
    // Qt keeps override pointers on a stack. Two BeginRun calls must therefore push only one, or a
    // single FinishRun would leave the wait pointer showing.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!Bar()->isVisible());
  }

  void aBarLargerThanAnIntShowsTheSameFraction() {
    // QProgressBar counts in int, which ends at 2,147,483,647, so this maximum has to be scaled
    // down before it reaches the widget.
    const std::int64_t max = 6'000'000'000;  // a file of 6 GB
    Frame().BeginRun(max);
    Frame().SetProgress(max / 2);
    Poll();
    QVERIFY(Bar()->maximum() > 0);
    QCOMPARE(Bar()->value(), Bar()->maximum() / 2);
    Frame().SetProgress(max + 10);  // past Max: shown full
    Poll();
    QCOMPARE(Bar()->value(), Bar()->maximum());
    Frame().AbortRun();
  }

  void anEmptyInputShowsAnEmptyBarNotABusyOne() {
    Frame().BeginRun(0);
    // Qt draws a moving busy bar when minimum and maximum are both 0, so an empty input still
    // needs a range.
    QVERIFY(Bar()->maximum() > Bar()->minimum());
    Frame().FinishRun();
  }

  void pumpHandlesPendingEvents() {
    Frame().BeginRun(10);
    int handled = 0;
    // A queued call runs only when events are processed, which makes it a probe for whether a pump
    // handed over control.
    QMetaObject::invokeMethod(
        window_.get(), [&] { ++handled; }, Qt::QueuedConnection);
    // Starts at 1 to make one pump fewer than kPollCalls, so the pump after the loop is the one
    // that looks at the clock.
    for (int i = 1; i < kPollCalls; ++i) Frame().PumpEvents();
    QCOMPARE(handled, 0);  // the clock is looked at only every kPollCalls-th pump
    Frame().PumpEvents();  // the first poll of a run always hands over
    QCOMPARE(handled, 1);
    QMetaObject::invokeMethod(
        window_.get(), [&] { ++handled; }, Qt::QueuedConnection);
    // After the first hand-over the time counts as well, so the interval has to pass before
    // another is due.
    QThread::msleep(kPumpIntervalMs + 5);
    for (int i = 0; i < Frame().poll_calls(); ++i) Frame().PumpEvents();
    QCOMPARE(handled, 2);
    Frame().FinishRun();
  }

  void aClickOnCancelReachesTheRunThroughThePump() {
    Frame().BeginRun(10);
    QVERIFY(!Frame().IsCancelRequested());
    // The click is queued to arrive as a user's would, in the middle of the run, and not before
    // events are processed.
    QMetaObject::invokeMethod(
        Cancel(), [this] { QTest::mouseClick(Cancel(), Qt::LeftButton); }, Qt::QueuedConnection);
    QVERIFY(!Frame().IsCancelRequested());  // not before the pump
    QThread::msleep(kPumpIntervalMs + 5);
    for (int i = 0; i < Frame().poll_calls(); ++i) Frame().PumpEvents();
    QVERIFY(Frame().IsCancelRequested());
    // The request is also visible in the shared state, where -1 stands for a cancelled run.
    QCOMPARE(Frame().State().gblnCancelFlag, std::int16_t{-1});
    Frame().AbortRun();
  }

  void statusDuringARunIsDrawnWhenTheWindowGetsControl() {
    auto* panel = Find<QLabel>("Panel1");
    Frame().BeginRun(10);
    Frame().SetStatusText(u"PICODE:1234567  1レコード");
    // Replaces the first text before anything is drawn, so only the latest count has to appear.
    Frame().SetStatusText(u"PICODE:1234567  2レコード");
    Poll();
    QCOMPARE(panel->text(), QStringLiteral("PICODE:1234567  2レコード"));
    Frame().SetStatusText(u"PICODE:1234567  3レコード");
    Frame().ShowMessage(u"m");  // a box shows the latest count behind it
    QCOMPARE(panel->text(), QStringLiteral("PICODE:1234567  3レコード"));
    Frame().SetStatusText(u"PICODE:1234567  4レコード");
    // No pump comes between this text and the end, so FinishRun itself must draw what is still
    // waiting.
    Frame().FinishRun();
    QCOMPARE(panel->text(), QStringLiteral("PICODE:1234567  4レコード"));
    Frame().SetStatusText(u"ｽﾃｰﾀｽ");  // between runs: at once
    QCOMPARE(panel->text(), QStringLiteral("ｽﾃｰﾀｽ"));
  }

  void theClockIsReadLessOftenWhenPumpsAreCheap() {
    Frame().BeginRun(10);
    const int first = Frame().poll_calls();
    // These pumps have next to nothing to do, so the frame can stretch the number of calls between
    // two looks at the clock, up to kMaxPollCalls.
    for (int i = 0; i < 100000; ++i) Frame().PumpEvents();
    QVERIFY(Frame().poll_calls() > first);
    QVERIFY(Frame().poll_calls() <= kMaxPollCalls);
    Frame().BeginRun(10);  // each run starts from the first interval again
    QCOMPARE(Frame().poll_calls(), kPollCalls);
    Frame().FinishRun();
  }

  void focusMovesToTheButtonShown() {
    window_->activateWindow();
    // hasFocus is true only in the active window, so without this wait the checks below could fail
    // for reasons outside the frame.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Run()->setFocus();
    Frame().BeginRun(10);
    QVERIFY(Cancel()->hasFocus());
    Frame().FinishRun();
    QVERIFY(Run()->hasFocus());
  }

  void logStatusAndBoxes() {
    Frame().LogStart(u" a");
    Frame().LogFinish(u"  b");
    auto* log = Find<QListWidget>("List1");
    QCOMPARE(log->count(), 2);
    // The hour may have one digit, minutes and seconds have two, and the caller's text follows
    // unchanged with its own leading spaces: one here, two in the finish line.
    QVERIFY(log->item(0)->text().contains(
        QRegularExpression(QStringLiteral("^開始：\\d{1,2}:\\d\\d:\\d\\d a$"))));
    QVERIFY(log->item(1)->text().contains(
        QRegularExpression(QStringLiteral("^終了：\\d{1,2}:\\d\\d:\\d\\d  b$"))));
    Frame().SetStatusText(u"PICODE:1234567  12レコード");
    QCOMPARE(Find<QLabel>("Panel1")->text(), QStringLiteral("PICODE:1234567  12レコード"));
    Frame().ShowMessage(u"m");
    Frame().ReportFailure(u"f");
    QCOMPARE(prompts_->messages, (QStringList{QStringLiteral("m"), QStringLiteral("f")}));
    // Both kinds of message must belong to the main window, so that they open over it.
    QCOMPARE(prompts_->owners, (std::vector<QWidget*>{window_.get(), window_.get()}));
    // The answers are used up in order, so the first question gets OK and the second gets Cancel.
    prompts_->answers = {true, false};
    QVERIFY(Frame().AskOkCancel(u"q"));
    QVERIFY(!Frame().AskOkCancel(u"q"));
    QCOMPARE(prompts_->questions.size(), 2);
  }

  void aQuitCancelsEveryLaterStepAndAsksNothing() {
    Frame().BeginRun(10);
    Frame().RequestQuit();
    QVERIFY(Frame().IsCancelRequested());
    Frame().FinishRun();
    Frame().BeginRun(20);  // the next step of the same run
    // A quit outlasts BeginRun, whereas an ordinary cancel flag is cleared by it, as the first
    // test shows.
    QVERIFY(Frame().IsCancelRequested());
    // An OK lies ready on purpose: the false below can then only come from the quit, not from the
    // fake.
    prompts_->answers = {true};
    QVERIFY(!Frame().AskOkCancel(u"ソートしますか？"));
    QVERIFY(prompts_->questions.isEmpty());
    Frame().AbortRun();
  }

  void messageLinesBreakAtEveryLineEnd() {
    QCOMPARE(WithLineFeeds(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
  }

  void progressDivisorKeepsTheBarWithinAnInt() {
    // The divisor must not fall to 0 even for an empty input, since progress is divided by it.
    QCOMPARE(ProgressDivisor(0), std::int64_t{1});
    QCOMPARE(ProgressDivisor(INT_MAX), std::int64_t{1});
    // Three times INT_MAX needs a divisor of at least 3; with 2 the quotient would still be about
    // 3.2 billion.
    QVERIFY(std::int64_t{INT_MAX} * 3 / ProgressDivisor(std::int64_t{INT_MAX} * 3) <= INT_MAX);
  }
};

const testing::RegisterGuiTests<WindowFrameTest> kRegistered;

}  // namespace
}  // namespace sorubex

#include "window_frame_test.moc"
