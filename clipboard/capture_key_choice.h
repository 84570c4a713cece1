// What the capture-key dialog shows and does, without widgets: two states,
// idle and capturing. 変更 starts capturing, a key press while capturing
// shows that key, 確定 goes back to idle; closing while idle applies and
// stores the shown key, closing while capturing drops the pressed one.
//
//   CaptureKeyChoice c;
//   c.Open({16, "[Shift]"});   // idle, shows [Shift] 16
//   c.ClickButton();           // capturing
//   c.KeyPressed(0x11, false); // shows [Ctrl] 17
//   c.ClickButton();           // idle again
//   c.Close();                 // -> {17, "[Ctrl]"} to apply and store
#pragma once

#include <QString>
#include <optional>

namespace kanasoe {

struct HotKeySetting {
  int Code = 16;  // virtual-key code
  QString Name = QStringLiteral("[Shift]");
  bool operator==(const HotKeySetting&) const = default;
};

namespace capture_key_texts {
inline const QString kCaption = QStringLiteral("コピーしてルビを振<ふ>るときのキーの設定<せってい>");
inline const QString kNameLabel = QStringLiteral("キー名:");
inline const QString kChange = QStringLiteral("変更");
inline const QString kConfirm = QStringLiteral("確定");
inline const QString kIdleHint = QStringLiteral(
    "キーを変更するには、「変更ボタン」をクリックしてから\r設定したいキーを押してください。");
inline const QString kPressHint = QStringLiteral("設定したいキーを押してください。");
inline const QString kConfirmHint =
    QStringLiteral("「確定」ボタンをクリックしてキーを確定してください。");
// Alt and F10 open the menus of every program, so they cannot be chosen.
inline const QString kSystemKeyHint = QStringLiteral(
    "Alt と F10 はメニューを開くキーなので使えません。\r別のキーを押してください。");
}  // namespace capture_key_texts

class CaptureKeyChoice {
 public:
  // Showing the dialog: the stored key, idle.
  void Open(const HotKeySetting& stored);
  // The button: 変更 in the idle state, 確定 while capturing.
  void ClickButton();
  // A key press anywhere in the program. Taken only while capturing; Alt,
  // F10 and keys pressed with Alt are system keys and never chosen (the hint
  // says why), nor are keys without a code. True when what is shown changed.
  bool KeyPressed(int code, bool altHeld);
  // The user edits the name box (only possible while idle).
  void EditName(const QString& name);
  // Closing: the key to apply and store, or nothing while capturing. Either
  // way the dialog is idle afterwards.
  std::optional<HotKeySetting> Close();

  bool KeyChanging() const { return keyChanging_; }
  QString NameText() const { return nameText_; }
  QString CodeText() const { return codeText_; }
  QString Hint() const { return hint_; }
  QString ButtonCaption() const {
    return keyChanging_ ? capture_key_texts::kConfirm : capture_key_texts::kChange;
  }
  bool NameEditable() const { return !keyChanging_; }

 private:
  bool keyChanging_ = false;
  QString nameText_ = QStringLiteral("[Shift]");
  QString codeText_;
  QString hint_;
};

}  // namespace kanasoe
