// TForm3, the capture-key dialog: the user clicks 変更, presses the wanted
// key and clicks 確定; closing applies the key to the main window and stores
// it. The key press is seen by an event filter on the whole application,
// before the focused widget gets it. The work is done by CaptureKeyChoice.
#pragma once

#include <QDialog>
#include <functional>

#include "clipboard/capture_key_choice.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kanasoe {

// Where the dialog reads and writes the key ("HotKey" in Config.ini).
class HotKeySettings {
 public:
  virtual ~HotKeySettings() = default;
  virtual HotKeySetting Read() const = 0;
  // Throws when the settings cannot be written.
  virtual void Write(const HotKeySetting& key) = 0;
};

}  // namespace kanasoe

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // `apply` hands a closed-on key to the main window (HotKey, menu caption).
  TForm3(kanasoe::HotKeySettings& settings,
         std::function<void(const kanasoe::HotKeySetting&)> apply, QWidget* parent = nullptr);
  ~TForm3() override;

  QLineEdit* LEKeyName = nullptr;
  QLabel* LEKeyNameLabel = nullptr;
  QLabel* LblKeyValue = nullptr;
  QPushButton* BtnKeyChange = nullptr;
  QLabel* LblHint = nullptr;

  bool KeyChanging() const { return choice_.KeyChanging(); }

  void FormShow();
  void BtnKeyChangeClick();
  void FormClose();

  void done(int result) override;
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplicationEvents1Message(const QKeyEvent& event);
  void ShowChoice();

  kanasoe::CaptureKeyChoice choice_;
  kanasoe::HotKeySettings& settings_;
  std::function<void(const kanasoe::HotKeySetting&)> apply_;
};

// The capture-key dialog, for the main window.
