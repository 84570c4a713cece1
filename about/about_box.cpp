/*
 * Builds a modal dialog of fixed size whose labels sit at pixel positions, and lets one of them
 * act as a link. The constructor makes the labels first and only then chooses the link, since
 * setting it measures and moves them. link_ keeps the whole caption and target, while the label
 * may show a shortened caption. A click on the label comes in through the event filter and hands
 * the target to OpenUrl; a refusal or an exception there ends in a message through dialogs_.
 */
#include "about/about_box.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include "about/bevel_label.h"
#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

using namespace kanasoe;


namespace kanasoe {

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/icons/kanasoe.svg")); }

namespace about_texts {
QString VersionCaption() { return QStringLiteral("Ver " KANASOE_VERSION " "); }
QString HomePage() { return QStringLiteral(KANASOE_HOMEPAGE); }
QString InstalledReadMe() { return QStringLiteral(KANASOE_INSTALLED_README); }
}  // namespace about_texts

AboutLink ChooseAboutLink(const QString& homePage, const QString& programFolder) {
  if (!homePage.isEmpty()) return {homePage, QUrl(homePage), about_texts::kLinkFailed};
  QString manual = FindReadMe(programFolder);
  // This path is used even when no file is there, so that the link still has something to show and
  // a failed click can name the place.
  if (manual.isEmpty()) manual = about_texts::InstalledReadMe();
  return {manual, QUrl::fromLocalFile(manual), about_texts::kManualFailed};
}

}  // namespace kanasoe

namespace {

QFont Tahoma(int pixels, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Noto Sans CJK JP")});
  // Pixels, not points, so that the text keeps its proportion to the fixed geometry whatever the
  // screen's DPI setting.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, color);
  widget->setPalette(p);
}

// The artwork in `resource`, stretched to `size`, on a clear ground.
QPixmap Artwork(const QString& resource, QSize size, qreal scale) {
  QPixmap pixmap(size * scale);
  // Set before the painter starts, so that it draws in logical units: at scale 2 the 218 x 41
  // title becomes a pixmap of 436 x 82 pixels, yet the target rectangle stays 218 x 41.
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  QPainter painter(&pixmap);
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

// `caption` as it fits in `width`: whole, or a path losing its first folders
// ("…/doc/kanasoe/ReadMe.txt"), or at worst cut at its start.
QString FitCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  const QChar ellipsis(0x2026);
  // The search starts at 1 to pass over a leading slash, which would drop nothing.
  // "/a/b/ReadMe.txt" is tried as "…/b/ReadMe.txt", then as "…/ReadMe.txt"; after the last slash
  // indexOf gives -1 and the loop ends.
  for (qsizetype slash = caption.indexOf(u'/', 1); slash > 0; slash = caption.indexOf(u'/', slash + 1)) {
    const QString shorter = ellipsis + caption.mid(slash);
    if (metrics.horizontalAdvance(shorter) <= width) return shorter;
  }
  return metrics.elidedText(caption, Qt::ElideLeft, width);
}

QLabel* Picture(const QString& resource, const char* name, QRect place, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setPixmap(Artwork(resource, place.size(), parent->devicePixelRatioF()));
  return label;
}

}  // namespace

TForm2::TForm2(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
  // The desktop's answer comes later: a failure then is shown with the address.
  OpenUrl = [this](const QUrl& url) { return OpenOnDesktop(url, dialogs_, link_.Failed, this); };
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(about_texts::kCaption);
  // A single fixed border with the close box only.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(370, 216);
  setAutoFillBackground(true);
  QPalette olive = palette();
  olive.setColor(QPalette::Window, QColor(128, 128, 0));
  setPalette(olive);
  setFont(Tahoma(11, false));
  // Without tracking, moves arrive only while a button is held, and the link would not turn white
  // again when the pointer leaves it.
  setMouseTracking(true);
  CreateControls();
  SetLink(ChooseAboutLink(about_texts::HomePage(), ProgramFolder()));
  // With 1920 x 1040 available from (0, 0) the centres are (959, 519) and (184, 107), so the
  // window goes to (775, 412). With no screen it is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm2::~TForm2() = default;

void TForm2::CreateControls() {
  ImgTitle = Picture(QStringLiteral(":/about/title.svg"), "ImgTitle", {71, 32, 218, 41}, this);
  ImgIcon = Picture(QStringLiteral(":/icons/kanasoe.svg"), "ImgIcon", {24, 32, 41, 41}, this);

  Label1 = new QLabel(about_texts::VersionCaption(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(Tahoma(24, true));
  SetTextColor(Label1, Qt::white);
  Label1->setGeometry(216, 79, 107, 29);
  Label1->adjustSize();

  BevelLabel1 = new TBevelLabel(this);
  BevelLabel1->setObjectName(QStringLiteral("BevelLabel1"));
  BevelLabel1->setText(about_texts::kNotice);
  BevelLabel1->setFont(Tahoma(24, true));
  BevelLabel1->SetFontColor(QColor(255, 0, 255));  // fuchsia
  BevelLabel1->SetShadowColor(QColor(128, 0, 0));  // maroon
  BevelLabel1->setGeometry(67, 140, 295, 29);
  BevelLabel1->adjustSize();

  LblURL = new QLabel(this);
  LblURL->setObjectName(QStringLiteral("LblURL"));
  LblURL->setTextFormat(Qt::PlainText);
  LblURL->setFont(Tahoma(15, false));
  SetTextColor(LblURL, Qt::white);
  // Only the 175 lasts: AlignLinkWithNotice takes the width and height from the text and the x
  // from the notice line.
  LblURL->setGeometry(83, 175, 279, 18);
  LblURL->setCursor(Qt::PointingHandCursor);
  LblURL->installEventFilter(this);

  LblDictionaries = new QLabel(this);
  LblDictionaries->setObjectName(QStringLiteral("LblDictionaries"));
  LblDictionaries->setFont(Tahoma(12, false));
  SetTextColor(LblDictionaries, Qt::white);
  LblDictionaries->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblDictionaries->setGeometry(24, 113, 323, 18);
  LblDictionaries->hide();
}

void TForm2::SetDictionaries(const QString& names) {
  LblDictionaries->setText(names.isEmpty() ? QString() : QStringLiteral("辞書: ") + names);
  LblDictionaries->setVisible(!names.isEmpty());
}

// A release goes to the label that took the press even if the pointer has left it, so the
// rectangle test lets a user drag off the link to cancel. The events are not consumed here, and
// the label still gets them.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LblURL) {
    if (event->type() == QEvent::Enter) LblURLMouseEnter();
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        LblURL->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
      LblURLClick();
  }
  return QDialog::eventFilter(watched, event);
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  // Moves over the window's own surface, not those the link passes up.
  if (childAt(event->position().toPoint()) != LblURL) FormMouseMove();
}

void TForm2::SetLinkColor(const QColor& color) { SetTextColor(LblURL, color); }

void TForm2::LblURLMouseEnter() { SetLinkColor(Qt::red); }

void TForm2::FormMouseMove() { SetLinkColor(Qt::white); }

void TForm2::SetLink(AboutLink link) {
  link_ = std::move(link);
  LblURL->setText(link_.Caption);
  LblURL->setToolTip(link_.Caption);
  AlignLinkWithNotice();
}

void TForm2::LblURLClick() {
  bool opened = false;
  try {
    // An empty OpenUrl counts as a failure, and so does an exception, which must not escape into
    // Qt's event loop. The target passed is the whole one, whatever the label shows.
    opened = OpenUrl && OpenUrl(link_.Target);
  } catch (...) {
    opened = false;
  }
  if (!opened) dialogs_.ShowMessage(LinkFailedMessage(link_.Failed, link_.Target));
}

void TForm2::AlignLinkWithNotice() {
  // Both labels size themselves to their captions first.
  Label1->adjustSize();
  BevelLabel1->adjustSize();
  // A caption too long to end with the notice line inside the window (the
  // manual's path) loses its start, keeping the folders and file that name
  // it; the whole of it is the tip.
  const int right = BevelLabel1->x() + BevelLabel1->width();
  constexpr int kMargin = 8;
  // Fitted from link_.Caption, not from the label's text, so that repeated calls do not shorten it
  // further. With a notice 200 wide, right is 267 and the caption may take 259; at that width the
  // link starts at x = 8.
  LblURL->setText(FitCaption(link_.Caption, LblURL->fontMetrics(), right - kMargin));
  LblURL->adjustSize();
  LblURL->move(right - LblURL->width(), LblURL->y());
}
