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

QLabel* MakeLabel(QWidget& parent, AboutControl id) {
  const AboutLayout& layout = LayoutOf(id);
  auto* label = new QLabel(ToQString(layout.caption), &parent);
  label->setObjectName(QString::fromLatin1(layout.name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (layout.black) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
  }
  PlaceInTwips(*label, layout.place);
  return label;
}

// Stroke `index` of the etched separator: a filled strip of its thickness.
void MakeLine(QWidget& parent, int index) {
  const SeparatorStroke& stroke = kSeparatorStrokes[index];
  auto* line = new QFrame(&parent);
  line->setObjectName(QStringLiteral("separator"));
  line->setProperty("stroke", index);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, QColor(stroke.grey, stroke.grey, stroke.grey));
  line->setPalette(palette);
  const Twips from{stroke.left, stroke.top, stroke.right - stroke.left, 15};
  QRect place = TwipsToRect(from, line->logicalDpiX(), line->logicalDpiY());
  place.setHeight(stroke.pixels);
  line->setGeometry(place);
}

QPushButton* MakeButton(QWidget& parent, AboutControl id) {
  const AboutLayout& layout = LayoutOf(id);
  auto* button = new QPushButton(ToQString(layout.caption), &parent);
  button->setObjectName(QString::fromLatin1(layout.name));
  PlaceInTwips(*button, layout.place);
  return button;
}

}  // namespace

AboutBox::AboutBox(Prompts& prompts, SystemTools* tools, QWidget* owner)
    : QDialog(owner), prompts_(prompts) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowTitle(ToQString(kAboutCaption));
  setFont(WindowFont());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsToRect(kAboutClient, logicalDpiX(), logicalDpiY()).size());

  auto* icon = new QLabel(this);
  const AboutLayout& icon_layout = LayoutOf(AboutControl::kIcon);
  icon->setObjectName(QString::fromLatin1(icon_layout.name));
  icon->setAutoFillBackground(true);
  QPalette grey = icon->palette();
  grey.setColor(QPalette::Window,
                QColor(kIconBackgroundGrey, kIconBackgroundGrey, kIconBackgroundGrey));
  icon->setPalette(grey);
  icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  PlaceInTwips(*icon, icon_layout.place);

  title_ = MakeLabel(*this, AboutControl::kTitle);
  version_ = MakeLabel(*this, AboutControl::kVersion);
  MakeLabel(*this, AboutControl::kDescription)->setWordWrap(true);

  // Grey over white, one pixel apart: an etched line.
  MakeLine(*this, 0);
  MakeLine(*this, 1);

  MakeLabel(*this, AboutControl::kDisclaimer)->setWordWrap(true);

  QPushButton* ok = MakeButton(*this, AboutControl::kOk);
  ok->setDefault(true);  // Enter presses it; Esc closes the dialog (reject) the same way
  connect(ok, &QPushButton::clicked, this, [this] { form_->OnOk(); });
  QPushButton* sys_info = MakeButton(*this, AboutControl::kSysInfo);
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

// Does not call QDialog::reject, so the dialog stays open until Close runs.
void AboutBox::reject() { form_->OnOk(); }

// Ends exec() directly. QDialog's close() would come back through reject() and call OnOk again.
void AboutBox::Close() { QDialog::accept(); }

}  // namespace sorubex
