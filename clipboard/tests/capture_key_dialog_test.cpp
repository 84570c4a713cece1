#include "platform/window_placement.h"
#include "clipboard/capture_key_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <vector>

namespace kanasoe {
namespace {

namespace t = capture_key_texts;

// One step of a user at the dialog, and what it shows afterwards.
struct Step {
  // Open uses `code` and `name`, Key and AltKey use `code`, Edit uses `name`; Button and Close use
  // neither.
  enum Kind { Open, Button, Key, AltKey, Edit, Close } kind;
  int code = 0;
  const char* name = "";
  // Expected after the step.
  bool changing = false;
  const char* shownName = "";
  const char* shownCode = "";
};

struct Script {
  const char* title;
  std::vector<Step> steps;
  std::optional<HotKeySetting> applied;  // by the last Close
};

// Closing while capturing leaves the pressed key in the texts, so the F1 script still expects
// "[F1]" and 112 on its last step; only the returned value is empty.
TEST(CaptureKeyChoice, StateMachine) {
  const Script scripts[] = {
      {"choose Ctrl",
       {{Step::Open, 16, "[Shift]", false, "[Shift]", "16"},
        {Step::Button, 0, "", true, "[Shift]", "16"},
        {Step::Key, 0x11, "", true, "[Ctrl]", "17"},
        {Step::Key, 'A', "", true, "[A]", "65"},  // a further key replaces it
        {Step::Button, 0, "", false, "[A]", "65"},
        {Step::Close, 0, "", false, "[A]", "65"}},
       HotKeySetting{65, "[A]"}},
      {"closing while capturing drops the key",
       {{Step::Open, 16, "[Shift]", false, "[Shift]", "16"},
        {Step::Button, 0, "", true, "[Shift]", "16"},
        {Step::Key, 0x70, "", true, "[F1]", "112"},
        {Step::Close, 0, "", false, "[F1]", "112"}},
       std::nullopt},
      {"Alt, F10 and keys with Alt are not chosen",
       {{Step::Open, 17, "[Ctrl]", false, "[Ctrl]", "17"},
        {Step::Button, 0, "", true, "[Ctrl]", "17"},
        {Step::Key, 0x12, "", true, "[Ctrl]", "17"},
        {Step::Key, 0x79, "", true, "[Ctrl]", "17"},
        {Step::AltKey, 'X', "", true, "[Ctrl]", "17"},
        {Step::Key, 0, "", true, "[Ctrl]", "17"},  // a key without a code
        {Step::Key, 0x20, "", true, "[Space]", "32"},
        {Step::Button, 0, "", false, "[Space]", "32"},
        {Step::Close, 0, "", false, "[Space]", "32"}},
       HotKeySetting{32, "[Space]"}},
      {"keys while idle change nothing; the name can be typed",
       {{Step::Open, 16, "[Shift]", false, "[Shift]", "16"},
        {Step::Key, 'B', "", false, "[Shift]", "16"},
        {Step::Edit, 0, "[シフト]", false, "[シフト]", "16"},
        {Step::Close, 0, "", false, "[シフト]", "16"}},
       HotKeySetting{16, "[シフト]"}},
      {"Enter, Escape and the numeric pad are keys like others",
       {{Step::Open, 16, "[Shift]", false, "[Shift]", "16"},
        {Step::Button, 0, "", true, "[Shift]", "16"},
        {Step::Key, 0x0D, "", true, "[Enter]", "13"},
        {Step::Key, 0x1B, "", true, "[Esc]", "27"},
        {Step::Key, 0x65, "", true, "[Num 5]", "101"},
        {Step::Button, 0, "", false, "[Num 5]", "101"},
        {Step::Close, 0, "", false, "[Num 5]", "101"}},
       HotKeySetting{101, "[Num 5]"}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.title);
    CaptureKeyChoice choice;
    std::optional<HotKeySetting> applied;
    for (const Step& s : script.steps) {
      switch (s.kind) {
        case Step::Open: choice.Open({s.code, QString::fromUtf8(s.name)}); break;
        case Step::Button: choice.ClickButton(); break;
        case Step::Key: choice.KeyPressed(s.code, false); break;
        case Step::AltKey: choice.KeyPressed(s.code, true); break;
        case Step::Edit: choice.EditName(QString::fromUtf8(s.name)); break;
        case Step::Close: applied = choice.Close(); break;
      }
      // Checked after each step and not just at the end, so a wrong state that a later step would
      // cover up is still seen.
      EXPECT_EQ(choice.KeyChanging(), s.changing);
      EXPECT_EQ(choice.NameText(), QString::fromUtf8(s.shownName));
      EXPECT_EQ(choice.CodeText(), QString::fromUtf8(s.shownCode));
      EXPECT_EQ(choice.ButtonCaption(), s.changing ? t::kConfirm : t::kChange);
      EXPECT_EQ(choice.NameEditable(), !s.changing);
    }
    EXPECT_EQ(applied, script.applied);
  }
}

TEST(CaptureKeyChoice, Hints) {
  CaptureKeyChoice choice;
  choice.Open({});
  EXPECT_EQ(choice.Hint(), t::kIdleHint);
  choice.ClickButton();
  EXPECT_EQ(choice.Hint(), t::kPressHint);
  choice.KeyPressed(0x11, false);
  EXPECT_EQ(choice.Hint(), t::kConfirmHint);
  // Alt, F10 and keys with Alt are refused with the reason.
  for (const auto& [code, alt] : {std::pair{0x12, false}, {0x79, false}, {'X', true}}) {
    // Ctrl first, to put the confirm hint back: a refusal while the refusal hint is already shown
    // returns false, and the second and third rounds would fail.
    choice.KeyPressed(0x11, false);
    EXPECT_TRUE(choice.KeyPressed(code, alt));
    EXPECT_EQ(choice.Hint(), t::kSystemKeyHint);
    EXPECT_EQ(choice.NameText(), QStringLiteral("[Ctrl]"));
  }
  EXPECT_FALSE(choice.KeyPressed(0x12, false));  // already said
  choice.KeyPressed(0x20, false);
  EXPECT_EQ(choice.Hint(), t::kConfirmHint);
  choice.ClickButton();
  EXPECT_EQ(choice.Hint(), t::kIdleHint);
  EXPECT_FALSE(choice.KeyPressed(0x12, false));  // idle: nothing to say
  EXPECT_EQ(choice.Hint(), t::kIdleHint);
}

// With `fail` set, Write throws before it touches anything, so `stored` and `writes` keep the last
// successful state.
class MemorySettings : public HotKeySettings {
 public:
  HotKeySetting stored;
  int writes = 0;
  bool fail = false;
  HotKeySetting Read() const override { return stored; }
  void Write(const HotKeySetting& key) override {
    if (fail) throw std::runtime_error("read-only");
    stored = key;
    ++writes;
  }
};

// `settings` and `applied` are declared before `dialog`, which refers to both. SetUp runs after
// the dialog is built, and still in time: the stored key is read only when the dialog is shown.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { settings.stored = {17, QStringLiteral("[Ctrl]")}; }
  // A key press as the X11 platform delivers it: with its keysym.
  void PressNative(QWidget* to, Qt::Key key, quint32 keysym,
                   Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The keysym goes in as the native virtual key, which the dialog tries before Qt's key; scan
    // code and native modifiers stay zero, as the dialog reads neither.
    QKeyEvent press(QEvent::KeyPress, key, mods, 0, keysym, 0);
    QApplication::sendEvent(to, &press);
  }

  MemorySettings settings;
  std::optional<HotKeySetting> applied;
  TForm3 dialog{settings, [this](const HotKeySetting& k) { applied = k; }};
};

TEST_F(DialogTest, ShowsTheStoredKeyAndItsControls) {
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), t::kCaption);
  // As designed, widened so that the title bar shows the title whole.
  EXPECT_EQ(dialog.size(), QSize(std::max(382, WidthForTitle(dialog, t::kCaption)), 119));
  EXPECT_EQ(dialog.LEKeyName->text(), QStringLiteral("[Ctrl]"));
  EXPECT_EQ(dialog.LblKeyValue->text(), QStringLiteral("17"));
  EXPECT_EQ(dialog.BtnKeyChange->text(), t::kChange);
  EXPECT_EQ(dialog.LblHint->text(), QString(t::kIdleHint).replace('\r', '\n'));
  EXPECT_TRUE(dialog.LEKeyName->hasFocus() || !dialog.isActiveWindow());
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  dialog.close();
}

TEST_F(DialogTest, AKeyPressedAnywhereIsChosenAndStoredOnClosing) {
  dialog.show();
  QTest::mouseClick(dialog.BtnKeyChange, Qt::LeftButton);
  EXPECT_TRUE(dialog.KeyChanging());
  EXPECT_FALSE(dialog.LEKeyName->isEnabled());
  EXPECT_EQ(dialog.BtnKeyChange->text(), t::kConfirm);

  // Sent to the button, not the dialog: the filter on the application sees the press whichever
  // widget gets it. Keysym 0xffe2 must come out as the plain Shift code, 16.
  PressNative(dialog.BtnKeyChange, Qt::Key_Shift, 0xffe2);  // right Shift
  EXPECT_EQ(dialog.LEKeyName->text(), QStringLiteral("[Shift]"));
  EXPECT_EQ(dialog.LblKeyValue->text(), QStringLiteral("16"));
  PressNative(&dialog, Qt::Key_Alt, 0xffe9);               // Alt: not chosen
  EXPECT_EQ(dialog.LblHint->text(), QString(t::kSystemKeyHint).replace('\r', '\n'));
  PressNative(&dialog, Qt::Key_F10, 0xffc7);               // F10: not chosen
  PressNative(&dialog, Qt::Key_G, 'g', Qt::AltModifier);  // with Alt: not chosen
  EXPECT_EQ(dialog.LblKeyValue->text(), QStringLiteral("16"));
  // With no keysym to go by, the dialog falls back to the Qt key: F5 is 0x74, shown as 116.
  QTest::keyClick(&dialog, Qt::Key_F5);  // no keysym: Qt's key
  EXPECT_EQ(dialog.LEKeyName->text(), QStringLiteral("[F5]"));
  EXPECT_EQ(dialog.LblKeyValue->text(), QStringLiteral("116"));
  EXPECT_EQ(dialog.LblHint->text(), t::kConfirmHint);

  QTest::mouseClick(dialog.BtnKeyChange, Qt::LeftButton);
  EXPECT_FALSE(dialog.KeyChanging());
  // Closing a visible QDialog ends in done(), which applies the key and then writes it.
  dialog.close();
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(*applied, (HotKeySetting{116, QStringLiteral("[F5]")}));
  EXPECT_EQ(settings.stored, *applied);
}

TEST_F(DialogTest, EscapeIsAKeyAndClosingWhileCapturingKeepsEverything) {
  dialog.show();
  QTest::mouseClick(dialog.BtnKeyChange, Qt::LeftButton);
  // The application filter takes this press as the chosen key, and the dialog's own handler keeps
  // Escape from QDialog, which would close on it.
  QTest::keyClick(dialog.LEKeyName, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());  // Escape does not close the dialog
  EXPECT_EQ(dialog.LEKeyName->text(), QStringLiteral("[Esc]"));
  dialog.close();
  EXPECT_FALSE(applied.has_value());
  EXPECT_EQ(settings.writes, 0);
  EXPECT_FALSE(dialog.KeyChanging());
  EXPECT_EQ(dialog.BtnKeyChange->text(), t::kChange);

  // The next opening shows the stored key again.
  dialog.show();
  // The choice still held "[Esc]" after closing; opening overwrites it from the settings.
  EXPECT_EQ(dialog.LEKeyName->text(), QStringLiteral("[Ctrl]"));
  dialog.close();
  EXPECT_EQ(settings.writes, 1);  // every idle close writes
}

// done() catches the failed write and closes regardless. The key is handed to `apply` before the
// write is tried, so `applied` is set although `stored` stays at Ctrl.
TEST_F(DialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogCloses) {
  settings.fail = true;
  dialog.show();
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(applied.has_value());
}

}  // namespace
}  // namespace kanasoe
