#include "app/gui_qt/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/gui_qt/app_icon.h"
#include "app/gui_qt/main_window.h"
#include "app/gui_qt/prompts.h"
#include "app/gui_qt/qt_text.h"
#include "app/gui_qt/twips.h"

namespace sorubex {
namespace {

constexpr Twips kClient{0, 0, 5865, 3630};

QLabel* MakeLabel(QWidget& parent, const char* name, const Twips& place, const QString& text,
                  bool black) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (black) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
  }
  PlaceInTwips(*label, place);
  return label;
}

// One stroke of the etched separator: a filled strip of `thickness` pixels.
void MakeLine(QWidget& parent, int index, const Twips& from, int thickness, const QColor& color) {
  auto* line = new QFrame(&parent);
  line->setObjectName(QStringLiteral("Line1"));
  line->setProperty("index", index);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, color);
  line->setPalette(palette);
  QRect place = TwipsToRect(from, line->logicalDpiX(), line->logicalDpiY());
  place.setHeight(thickness);
  line->setGeometry(place);
}

QPushButton* MakeButton(QWidget& parent, const char* name, const Twips& place,
                        std::u16string_view text) {
  auto* button = new QPushButton(ToQString(text), &parent);
  button->setObjectName(QString::fromLatin1(name));
  PlaceInTwips(*button, place);
  return button;
}

}  // namespace

AboutBox::AboutBox(Prompts& prompts, SystemTools* tools, QWidget* owner)
    : QDialog(owner), prompts_(prompts) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(ToQString(kAboutCaption));
  setFont(WindowFont());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsToRect(kClient, logicalDpiX(), logicalDpiY()).size());

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setAutoFillBackground(true);
  QPalette grey = icon->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  icon->setPalette(grey);
  icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  PlaceInTwips(*icon, {240, 240, 540, 540});

  title_ = MakeLabel(*this, "lblTitle", {1050, 240, 4092, 480}, QString(), true);
  version_ = MakeLabel(*this, "lblVersion", {1050, 780, 4092, 225}, QString(), false);
  MakeLabel(*this, "lblDescription", {1050, 1125, 4092, 1170}, ToQString(kAboutDescription), true)
      ->setWordWrap(true);

  // Grey over white, one pixel apart: an etched line.
  MakeLine(*this, 1, {225, 2430, 5657 - 225, 15}, 1, QColor(128, 128, 128));
  MakeLine(*this, 0, {240, 2445, 5657 - 240, 30}, 2, Qt::white);

  MakeLabel(*this, "lblDisclaimer", {255, 2625, 3870, 825}, ToQString(kAboutDisclaimer), true)
      ->setWordWrap(true);

  QPushButton* ok = MakeButton(*this, "cmdOK", {4245, 2625, 1467, 345}, kOkCaption);
  ok->setDefault(true);  // Enter presses it; Esc closes the dialog (reject) the same way
  connect(ok, &QPushButton::clicked, this, [this] { form_->OnOk(); });
  QPushButton* sys_info = MakeButton(*this, "cmdSysInfo", {4260, 3075, 1452, 345}, kSysInfoCaption);
  sys_info->setAutoDefault(false);
  connect(sys_info, &QPushButton::clicked, this, [this] { form_->OnSysInfo(); });

  form_ = std::make_unique<AboutForm>(static_cast<AboutControls&>(*this), tools);
}

AboutBox::~AboutBox() = default;

void AboutBox::SetTitleLabel(std::u16string_view text) { title_->setText(ToQString(text)); }

void AboutBox::SetVersionLabel(std::u16string_view text) { version_->setText(ToQString(text)); }

void AboutBox::ShowMessage(std::u16string_view text) {
  prompts_.ShowMessage(this, ToQString(text));
}

void AboutBox::reject() { form_->OnOk(); }

void AboutBox::Close() { QDialog::accept(); }

}  // namespace sorubex
