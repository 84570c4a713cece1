#include "clipboard/capture_key_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/virtual_keys.h"
#include "platform/window_placement.h"

using namespace kanasoe;


namespace {

// The code a key press carries: from its keysym where the window system
// gives one, else from Qt's key.
int VirtualKeyOf(const QKeyEvent& event) {
  if (const int code = VirtualKeyOfKeysym(event.nativeVirtualKey())) return code;
  return VirtualKeyOfQtKey(event.key(), event.modifiers() & Qt::KeypadModifier);
}

}  // namespace

TForm3::TForm3(HotKeySettings& settings, std::function<void(const HotKeySetting&)> apply,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings),
      apply_(std::move(apply)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(capture_key_texts::kCaption);
  setFixedSize(382, 119);

  LEKeyNameLabel = new QLabel(capture_key_texts::kNameLabel, this);
  LEKeyNameLabel->setGeometry(16, 10, 150, 16);
  LEKeyName = new QLineEdit(QStringLiteral("[Shift]"), this);
  LEKeyName->setObjectName(QStringLiteral("LEKeyName"));
  LEKeyName->setGeometry(16, 28, 150, 24);
  LEKeyNameLabel->setBuddy(LEKeyName);
  LblKeyValue = new QLabel(this);
  LblKeyValue->setObjectName(QStringLiteral("LblKeyValue"));
  LblKeyValue->setGeometry(180, 32, 80, 16);
  BtnKeyChange = new QPushButton(capture_key_texts::kChange, this);
  BtnKeyChange->setObjectName(QStringLiteral("BtnKeyChange"));
  BtnKeyChange->setGeometry(280, 26, 88, 28);
  BtnKeyChange->setAutoDefault(false);
  LblHint = new QLabel(this);
  LblHint->setObjectName(QStringLiteral("LblHint"));
  LblHint->setGeometry(16, 64, 356, 44);
  LblHint->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

  connect(BtnKeyChange, &QPushButton::clicked, this, [this] { BtnKeyChangeClick(); });
  connect(LEKeyName, &QLineEdit::textEdited, this,
          [this](const QString& text) { choice_.EditName(text); });
  qApp->installEventFilter(this);
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TForm3::setVisible(bool visible) {
  // Centred on the screen at each opening, before it is mapped: moving a
  // window in its show event leaves it unpainted on some window managers.
  if (visible && !isVisible()) {
    setFixedSize(std::max(382, WidthForTitle(*this, windowTitle())), height());  // the title whole
    CentreOnScreen(*this, parentWidget());
  }
  QDialog::setVisible(visible);
}

void TForm3::FormShow() {
  choice_.Open(settings_.Read());
  ShowChoice();
  LEKeyName->setFocus();
}

void TForm3::BtnKeyChangeClick() {
  choice_.ClickButton();
  ShowChoice();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  // A press is seen again for each parent it travels to; showing the same
  // key twice changes nothing.
  if (event->type() == QEvent::KeyPress && choice_.KeyChanging())
    ApplicationEvents1Message(static_cast<const QKeyEvent&>(*event));
  return QObject::eventFilter(watched, event);  // the press still reaches its widget
}

void TForm3::ApplicationEvents1Message(const QKeyEvent& event) {
  if (choice_.KeyPressed(VirtualKeyOf(event), event.modifiers() & Qt::AltModifier)) ShowChoice();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  // Escape can be chosen as the key: it does not close this dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm3::done(int result) {
  try {
    FormClose();
  } catch (...) {
    ReportCurrentException();  // the settings file could not be written
  }
  QDialog::done(result);
}

void TForm3::FormClose() {
  const std::optional<HotKeySetting> applied = choice_.Close();
  ShowChoice();
  if (!applied) return;
  if (apply_) apply_(*applied);
  settings_.Write(*applied);
}

void TForm3::ShowChoice() {
  LEKeyName->setText(choice_.NameText());
  LEKeyName->setEnabled(choice_.NameEditable());
  LblKeyValue->setText(choice_.CodeText());
  BtnKeyChange->setText(choice_.ButtonCaption());
  LblHint->setText(DisplayText(choice_.Hint()));
}
