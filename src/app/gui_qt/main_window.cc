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
#include <vector>

#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/qt_text.h"
#include "app/gui_qt/twips.h"

namespace sorubex {
namespace {

// Makes one control of the table: type, object name, caption and place. The caption is set before
// the caller connects anything, so a text box's first text does not reach the form.
template <typename Widget>
Widget* Make(QWidget& parent, const ControlLayout& layout) {
  auto* widget = new Widget(&parent);  // owned by its parent, as every Qt child
  widget->setObjectName(QString::fromLatin1(layout.name));
  // Labels, buttons and text boxes take a caption here; group boxes, lists and progress bars have
  // no setText and skip this.
  if constexpr (requires { widget->setText(QString()); }) {
    widget->setText(ToQString(layout.caption));
  }
  PlaceInTwips(*widget, layout.place);
  return widget;
}

// The captions were laid out for the Japanese system's dialog font; where another font is
// wider, the options share the largest size at which every caption still fits its place.
void FitCaptions(const QList<QAbstractButton*>& buttons) {
  constexpr double kSmallestPoints = 7.0;
  const auto fits = [](const QAbstractButton* b) { return b->sizeHint().width() <= b->width(); };
  // front() below needs at least one button.
  if (buttons.isEmpty()) return;
  QFont font = buttons.front()->font();
  // Starting from 9 points, for example, it tries 8.5, 8, 7.5 and 7 and then stops, even if a
  // caption is still too wide. The buttons must have their final places by now, as their widths
  // are the limit.
  while (font.pointSizeF() > kSmallestPoints &&
         !std::all_of(buttons.begin(), buttons.end(), fits)) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QAbstractButton* button : buttons) button->setFont(font);
  }
}

// A frame's caption sits on its top edge, the frame's area below it free for controls.
QGroupBox* MakeFrame(QWidget& parent, const ControlLayout& layout) {
  auto* frame = Make<QGroupBox>(parent, layout);
  // QGroupBox has no setText, so Make has left the caption out.
  frame->setTitle(ToQString(layout.caption));
  // The rules name QGroupBox, so the controls inside the frame do not inherit its border.
  frame->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 2px groove palette(mid); border-radius: 0px; margin-top: 0.5em; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"));
  return frame;
}

// Enter presses a focused button, as Space does; in a main window Qt leaves that to dialogs.
QPushButton* MakeButton(QWidget& parent, const ControlLayout& layout) {
  auto* button = Make<QPushButton>(parent, layout);
  button->setAutoDefault(true);
  return button;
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
  font.setPointSize(kDialogFontPoints);
  return font;
}

MainWindow::MainWindow(std::filesystem::path program_folder, Prompts& prompts,
                       SystemTools* system_tools, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(ToQString(kAppTitle));
  setWindowIcon(AppIcon());
  setFont(WindowFont());
  // Fixed single border, a close box, no minimize or maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* client = new QWidget(this);
  client->setFixedSize(TwipsToRect(kMainClient, logicalDpiX(), logicalDpiY()).size());
  setCentralWidget(client);
  BuildControls(*client);
  BuildMenu();
  BuildStatusBar();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  widgets_.window = this;
  controls_ = std::make_unique<WindowControls>(widgets_, prompts, system_tools);
  form_ = std::make_unique<MainForm>(*controls_, std::move(program_folder));

  CenterOnScreen();
}

MainWindow::~MainWindow() = default;

// Every control of the table on `client`, or on 出力条件 for those placed within it.
void MainWindow::BuildControls(QWidget& client) {
  QWidget* options_frame = nullptr;
  QList<QAbstractButton*> options;
  std::vector<QWidget*> made;
  for (const ControlLayout& layout : kMainControls) {
    QWidget& parent = layout.in_options_frame ? *options_frame : client;
    QWidget* widget = nullptr;
    switch (layout.kind) {
      case ControlKind::kLabel:
        widget = Make<QLabel>(parent, layout);
        break;
      case ControlKind::kFrame:
        widget = MakeFrame(parent, layout);
        break;
      case ControlKind::kTextBox:
        widget = Make<QLineEdit>(parent, layout);
        break;
      case ControlKind::kButton:
        widget = MakeButton(parent, layout);
        break;
      case ControlKind::kOptionButton:
        options << Make<QRadioButton>(parent, layout);
        widget = options.back();
        break;
      case ControlKind::kCheckBox:
        widget = Make<QCheckBox>(parent, layout);
        break;
      case ControlKind::kListBox:
        widget = Make<QListWidget>(parent, layout);
        break;
      case ControlKind::kProgressBar:
        widget = Make<QProgressBar>(parent, layout);
        break;
    }
    if (!layout.shown_at_start) widget->setVisible(false);
    if (layout.id == MainControl::kOptionsFrame) options_frame = widget;
    made.push_back(widget);
  }
  const auto control = [&made](MainControl id) { return made[static_cast<std::size_t>(id)]; };

  auto* title = static_cast<QLabel*>(control(MainControl::kTitle));
  title->setAlignment(Qt::AlignCenter);
  QFont title_font = WindowFont();
  title_font.setFamilies({ToQString(kTitleFontFace), QStringLiteral("MS PGothic"),
                          QStringLiteral("Noto Sans CJK JP")});
  title_font.setPointSize(kTitleFontPoints);
  title_font.setBold(true);
  title_font.setItalic(true);
  title->setFont(title_font);
  QPalette blue = title->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  title->setPalette(blue);

  // Each option's id in the group is its mode's number.
  auto* modes = new QButtonGroup(this);
  for (const ModeRow& row : kModes) {
    if (!row.option_button) continue;
    modes->addButton(static_cast<QRadioButton*>(control(ModeOptionControl(row.mode))),
                     static_cast<int>(row.mode));
  }
  modes->button(static_cast<int>(Mode::kDiText))->setChecked(true);
  FitCaptions(options);
  connect(modes, &QButtonGroup::idClicked, this,
          [this](int id) { form_->OnModeOption(static_cast<Mode>(id)); });

  auto* all_items = static_cast<QCheckBox*>(control(MainControl::kAllItems));
  connect(all_items, &QCheckBox::clicked, this, [this] { form_->OnAllItemsClicked(); });
  auto* progress = static_cast<QProgressBar*>(control(MainControl::kProgressBar));
  progress->setTextVisible(false);
  auto* run = static_cast<QPushButton*>(control(MainControl::kRun));
  auto* quit = static_cast<QPushButton*>(control(MainControl::kQuit));
  auto* cancel = static_cast<QPushButton*>(control(MainControl::kCancel));
  auto* browse = static_cast<QPushButton*>(control(MainControl::kBrowse));
  auto* count = static_cast<QCheckBox*>(control(MainControl::kCountRecords));
  auto* input_file = static_cast<QLineEdit*>(control(MainControl::kInputFile));
  run->raise();  // the check box's place reaches under 実行; the button stays clickable

  connect(browse, &QPushButton::clicked, this, [this] { form_->OnBrowse(); });
  connect(run, &QPushButton::clicked, this, [this] { form_->OnRun(); });
  connect(cancel, &QPushButton::clicked, this, [this] { form_->OnCancel(); });
  connect(quit, &QPushButton::clicked, this, &MainWindow::close);
  connect(count, &QCheckBox::toggled, this,
          [this](bool checked) { form_->OnCountClicked(checked); });
  // Typed or set, every change of the text reaches the form.
  connect(input_file, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_->OnInputFileEdited(FromQString(text)); });
  // Enter in the box runs, as 実行 does.
  connect(input_file, &QLineEdit::returnPressed, this, [this] { form_->OnRun(); });

  widgets_.progress = progress;
  widgets_.run_button = run;
  widgets_.cancel_button = cancel;
  widgets_.log = static_cast<QListWidget*>(control(MainControl::kLog));
  widgets_.input_file = input_file;
  widgets_.browse_button = browse;
}

void MainWindow::BuildMenu() {
  QMenu* file = menuBar()->addMenu(ToQString(kFileMenu));
  file->setObjectName(QStringLiteral("fileMenu"));
  // The conversions without an option button, from the table of modes.
  for (const ModeRow& row : kModes) {
    if (row.option_button) continue;
    QAction* item = file->addAction(ToQString(row.label));
    item->setObjectName(QString::fromLatin1(row.command.name.data(),
                                            static_cast<qsizetype>(row.command.name.size())) +
                        QStringLiteral("Item"));
    connect(item, &QAction::triggered, this,
            [this, mode = row.mode] { form_->OnMenuConversion(mode); });
  }
  file->addSeparator();
  QAction* exit = file->addAction(ToQString(kFileExitItem));
  exit->setObjectName(QStringLiteral("exitItem"));
  connect(exit, &QAction::triggered, this, &MainWindow::close);

  QMenu* help = menuBar()->addMenu(ToQString(kHelpMenu));
  help->setObjectName(QStringLiteral("helpMenu"));
  QAction* about = help->addAction(ToQString(kHelpAboutItem));
  about->setObjectName(QStringLiteral("aboutItem"));
  connect(about, &QAction::triggered, this, [this] { form_->OnAbout(); });
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  bar->setSizeGripEnabled(false);
  widgets_.status = MakePanel(*bar, "statusPanel");
  date_panel_ = MakePanel(*bar, "datePanel");
  time_panel_ = MakePanel(*bar, "timePanel");
  bar->addWidget(widgets_.status, 1);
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
    // The window is not shown yet, so its size is taken from the size hint. With an area of 1920 x
    // 1040 at 0,0 the centre is 959,519, and a window of 600 x 400 moves to 659,319.
    move(area.center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
  }
}

void MainWindow::UpdateClock() {
  // The Japanese system's short date and time forms.
  date_panel_->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
  // Hours run from 0 to 23 without a leading zero: 9:05 in the morning, 21:05 in the evening.
  time_panel_->setText(QTime::currentTime().toString(QStringLiteral("H:mm")));
}

// Also reached from WindowControls::CloseWindow, so QueryClose must already agree when the form
// itself asks to close.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (form_->QueryClose()) {
    event->accept();
  } else {
    event->ignore();  // the run ends first; the form closes the window then
  }
}

}  // namespace sorubex
