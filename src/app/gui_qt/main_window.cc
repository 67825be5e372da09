#include "app/gui_qt/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/dispatch.h"
#include "run/real_file_system.h"
#include "run/frame_texts.h"
#include "app/gui_qt/about_box.h"
#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/qt_text.h"
#include "app/gui_qt/twips.h"

namespace sorubex {
namespace {

// The client area below the menu bar, down to the status bar.
constexpr Twips kClient{0, 0, 9390, 5940};
constexpr int kStatusBarHeight = 270;

struct ModeOption {
  const char* name;
  const char16_t* caption;
  Twips place;  // within 出力条件
};

// The full-width blanks (U+3000) around から, と and を作成する belong to the captions.
constexpr ModeOption kModeOptions[] = {
    {"Option_out1",
     u"ZORVA(DI****.TXT)\u3000から\u3000ZORVA_DIC(s).htm(HTML形式辞書)\u3000と\u3000"
     u"ZORVA_DIC(s).csv\u3000を作成する",
     {300, 300, 8115, 255}},
    {"Option_out2",
     u"ZORVA_DIC(s).csv\u3000から\u3000ZORVA_DIC2.htm(HTML形式辞書)\u3000を作成する",
     {300, 1080, 7215, 255}},
    {"Option_out3",
     u"医薬品マスター(y.csv)\u3000から\u3000YAKKAs.htm(HTML形式辞書)\u3000を作成する",
     {300, 1440, 7215, 255}},
    {"Option_out4",
     u"MY_DICs.csv\u3000から\u3000MY_DICs.htm(HTML形式辞書)\u3000を作成する",
     {300, 1800, 7215, 255}},
};

// A run that throws (memory exhausted, say) must not take the window and its log with it.
constexpr std::u16string_view kRunBrokeMessage =
    u"予期しないエラー（メモリー不足など）のため処理を中止しました。出力ファイルは途中までしか"
    u"書かれていません。";

template <typename Widget>
Widget* Make(QWidget& parent, const char* name, const Twips& place,
             const char16_t* caption = nullptr) {
  auto* widget = new Widget(&parent);  // owned by its parent, as every Qt child
  widget->setObjectName(QString::fromLatin1(name));
  if constexpr (requires { widget->setText(QString()); }) {
    if (caption != nullptr) widget->setText(QString::fromUtf16(caption));
  }
  PlaceInTwips(*widget, place);
  return widget;
}

// The captions were laid out for the Japanese system's dialog font; where another font is
// wider, the options share the largest size at which every caption still fits its place.
void FitCaptions(const QList<QAbstractButton*>& buttons) {
  constexpr double kSmallestPoints = 7.0;
  const auto fits = [](const QAbstractButton* b) { return b->sizeHint().width() <= b->width(); };
  if (buttons.isEmpty()) return;
  QFont font = buttons.front()->font();
  while (font.pointSizeF() > kSmallestPoints &&
         !std::all_of(buttons.begin(), buttons.end(), fits)) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QAbstractButton* button : buttons) button->setFont(font);
  }
}

// A frame's caption sits on its top edge, the frame's area below it free for controls.
QGroupBox* MakeFrame(QWidget& parent, const char* name, const Twips& place,
                     const char16_t* caption) {
  auto* frame = Make<QGroupBox>(parent, name, place);
  frame->setTitle(QString::fromUtf16(caption));
  frame->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 2px groove palette(mid); border-radius: 0px; margin-top: 0.5em; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"));
  return frame;
}

QLabel* MakePanel(QWidget& parent, const char* name) {
  auto* panel = new QLabel(&parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return panel;
}

}  // namespace

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setPointSize(9);
  return font;
}

MainWindow::MainWindow(std::filesystem::path program_folder, Prompts& prompts,
                       SystemTools* system_tools, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), system_tools_(system_tools) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf16(kAppTitle));
  setWindowIcon(AppIcon());
  setFont(WindowFont());
  // Fixed single border, a close box, no minimize or maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* client = new QWidget(this);
  client->setFixedSize(TwipsToRect(kClient, logicalDpiX(), logicalDpiY()).size());
  setCentralWidget(client);
  BuildControls(*client);
  BuildMenu();
  BuildStatusBar();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  frame_ = std::make_unique<WindowFrame>(controls_, prompts_);
  FormState& form = frame_->State();
  form.gintOutType = 1;
  form.program_folder = std::move(program_folder);

  CenterOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls(QWidget& client) {
  auto* title = Make<QLabel>(client, "Label2", {2520, 0, 3975, 615}, u"SORUBEX.EXE");
  title->setAlignment(Qt::AlignCenter);
  QFont title_font = WindowFont();
  title_font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                          QStringLiteral("Noto Sans CJK JP")});
  title_font.setPointSize(24);
  title_font.setBold(true);
  title_font.setItalic(true);
  title->setFont(title_font);
  QPalette blue = title->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  title->setPalette(blue);
  Make<QLabel>(client, "Label3", {6840, 240, 1695, 255}, u"Ver.1.4.1");

  MakeFrame(client, "Frame1", {360, 600, 8535, 735}, u"取り込みファイル名");
  // The text box and its button stand over the frame's area but belong to the window itself.
  text_input_file_ = Make<QLineEdit>(client, "Text_input_file", {480, 840, 7455, 270});
  auto* browse = Make<QPushButton>(client, "Com_input_file", {8040, 840, 735, 375}, u"参照...");

  QGroupBox* options_frame = MakeFrame(client, "Frame3", {360, 1500, 8535, 2235}, u"出力条件");
  auto* modes = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    const ModeOption& option = kModeOptions[i];
    auto* button = Make<QRadioButton>(*options_frame, option.name, option.place, option.caption);
    modes->addButton(button, i + 1);
    if (i == 0) {
      button->setChecked(true);
      // すべての項目にする stands just below the first option: it is a setting of mode 1.
      auto* all_items = Make<QCheckBox>(*options_frame, "Check_All", {660, 600, 1935, 315},
                                        u"すべての項目にする");
      connect(all_items, &QCheckBox::clicked, this, &MainWindow::OnCheckAll);
    }
  }
  FitCaptions(modes->buttons());
  connect(modes, &QButtonGroup::idClicked, this,
          [this](int id) { state().gintOutType = static_cast<std::int16_t>(id); });

  auto* log = Make<QListWidget>(client, "List1", {360, 3780, 8535, 1140});
  auto* progress = Make<QProgressBar>(client, "ProgressBar1", {360, 4920, 8535, 255});
  progress->setTextVisible(false);
  progress->hide();
  auto* run = Make<QPushButton>(client, "Com_do", {3600, 5280, 1335, 495}, u"実行");
  auto* quit = Make<QPushButton>(client, "Command1", {5400, 5280, 1215, 495}, u"終了");
  auto* cancel = Make<QPushButton>(client, "Com_cancel", {7080, 5280, 1215, 495}, u"中断");
  cancel->hide();
  auto* count = Make<QCheckBox>(client, "Check_cnt", {480, 5520, 3255, 255},
                                u"処理中のレコード数をカウントする");
  run->raise();  // the check box's place reaches under 実行; the button stays clickable

  connect(browse, &QPushButton::clicked, this, &MainWindow::OnBrowse);
  connect(run, &QPushButton::clicked, this, &MainWindow::OnRun);
  connect(cancel, &QPushButton::clicked, this, [this] { state().gblnCancelFlag = -1; });
  connect(quit, &QPushButton::clicked, this, &MainWindow::close);
  connect(count, &QCheckBox::toggled, this, [this](bool checked) { state().check_cnt = checked; });
  // What the text box shows is read by mode 1 at its hand-off; typing never sets the input file.
  connect(text_input_file_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state().text_input_file = FromQString(text); });

  controls_.owner = this;
  controls_.progress = progress;
  controls_.run_button = run;
  controls_.cancel_button = cancel;
  controls_.log = log;
}

void MainWindow::BuildMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* exit = file->addAction(QStringLiteral("終了(&X)"));
  exit->setObjectName(QStringLiteral("mnuFileExit"));
  connect(exit, &QAction::triggered, this, &MainWindow::close);

  QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QAction* about = help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
  about->setObjectName(QStringLiteral("mnuHelpAbout"));
  connect(about, &QAction::triggered, this, &MainWindow::OnAbout);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("sbStatusBar"));
  bar->setSizeGripEnabled(false);
  controls_.status = MakePanel(*bar, "Panel1");
  controls_.status->setText(ToQString(kRestingStatus));
  date_panel_ = MakePanel(*bar, "Panel2");
  time_panel_ = MakePanel(*bar, "Panel3");
  bar->addWidget(controls_.status, 1);
  bar->addPermanentWidget(date_panel_);
  bar->addPermanentWidget(time_panel_);
  UpdateClock();
  // As tall as its place, or as its panels' text needs where the font is taller.
  bar->setFixedHeight(
      std::max(TwipsToPixels(kStatusBarHeight, logicalDpiY()), bar->sizeHint().height()));
  clock_ = new QTimer(this);
  connect(clock_, &QTimer::timeout, this, &MainWindow::UpdateClock);
  clock_->start(1000);
}

void MainWindow::CenterOnScreen() {
  if (const QScreen* where = screen()) {
    const QRect area = where->availableGeometry();
    move(area.center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
  }
}

void MainWindow::UpdateClock() {
  // The Japanese system's short date and time forms.
  date_panel_->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
  time_panel_->setText(QTime::currentTime().toString(QStringLiteral("H:mm")));
}

void MainWindow::OnBrowse() {
  if (std::optional<QString> chosen = prompts_.ChooseInputFile(this)) dialog_file_name_ = *chosen;
  text_input_file_->setText(dialog_file_name_);
  state().gstrInputFile = FromQString(text_input_file_->text());
}

void MainWindow::OnRun() {
  if (in_run_) return;  // 実行 is hidden during a run; a click queued before that is dropped
  in_run_ = true;
  try {
    RealFileSystem files;
    RunSelectedMode(*frame_, files);
  } catch (const std::exception&) {
    if (frame_->running()) frame_->AbortRun();
    frame_->ReportFailure(kRunBrokeMessage);
    frame_->SetStatusText(kRestingStatus);
  }
  in_run_ = false;
  if (quit_after_run_) close();
}

void MainWindow::OnCheckAll() {
  FormState& form = state();
  form.gintAllItems = form.gintAllItems == 1 ? 0 : 1;
}

void MainWindow::OnAbout() {
  AboutBox about(prompts_, system_tools_, this);
  about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (in_run_) {
    // The run ends through its cancel end, its files closed, before the window goes.
    quit_after_run_ = true;
    frame_->RequestQuit();
    event->ignore();
    return;
  }
  // Every other window of the program is modal to this one, so none is open now.
  event->accept();
}

}  // namespace sorubex
