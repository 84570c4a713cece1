/*
 * Keeps the dialog's state as one flag and three strings, from which the dialog redraws after a
 * call. Between Open and Close, key presses set the key only while the flag is set, and name edits
 * count only while it is clear. Close reads the code back from its text.
 */
#include "clipboard/capture_key_choice.h"

#include "platform/virtual_keys.h"

namespace kanasoe {

namespace {
constexpr int kAlt = 0x12;
constexpr int kF10 = 0x79;
}  // namespace

void CaptureKeyChoice::Open(const HotKeySetting& stored) {
  keyChanging_ = false;
  nameText_ = stored.Name;
  codeText_ = QString::number(stored.Code);
  hint_ = capture_key_texts::kIdleHint;
}

void CaptureKeyChoice::ClickButton() {
  keyChanging_ = !keyChanging_;
  hint_ = keyChanging_ ? capture_key_texts::kPressHint : capture_key_texts::kIdleHint;
}

bool CaptureKeyChoice::KeyPressed(int code, bool altHeld) {
  if (!keyChanging_ || code <= 0) return false;
  if (code == kAlt || code == kF10 || altHeld) {
    // A repeated refusal changes nothing on show, so it returns false.
    if (hint_ == capture_key_texts::kSystemKeyHint) return false;
    hint_ = capture_key_texts::kSystemKeyHint;
    return true;
  }
  const QString name = KeyDisplayName(code);
  if (name.isEmpty()) return false;
  codeText_ = QString::number(code);
  nameText_ = QLatin1Char('[') + name + QLatin1Char(']');
  hint_ = capture_key_texts::kConfirmHint;
  return true;
}

void CaptureKeyChoice::EditName(const QString& name) {
  if (!keyChanging_) nameText_ = name;
}

std::optional<HotKeySetting> CaptureKeyChoice::Close() {
  std::optional<HotKeySetting> applied;
  if (!keyChanging_) {
    bool ok = false;
    const int code = codeText_.toInt(&ok, 10);
    // Closing before any Open finds an empty code text, fails here and applies the default, 16 and
    // "[Shift]".
    if (ok && code >= 0) {
      applied = HotKeySetting{code, nameText_};
    } else {
      nameText_ = QStringLiteral("[Shift]");
      codeText_ = QStringLiteral("16");
      applied = HotKeySetting{};
    }
  }
  keyChanging_ = false;
  return applied;
}

}  // namespace kanasoe
