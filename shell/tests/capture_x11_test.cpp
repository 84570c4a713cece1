// Clipboard capture against a real X server: another process copies with
// xclip while xdotool holds keys or buttons down, as a user at the desktop
// would. Runs on its own Xvfb with openbox (see main below).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "clipboard/clipboard_capture.h"
#include "engine/mecab_service.h"
#include "platform/application.h"
#include "platform/tests/scripted_dialogs.h"
#include "widgets/rich_edit.h"
#include "shell/main_window.h"
#include "shell/tests/window_controls.h"
#include "documents/qt/document_io.h"
#include "shell/qt_text.h"
#include "shell/tests/x_session.h"

namespace kanasoe {
namespace {

// Points at the session that lives in main, set before the tests run; the fixture does not own it.
XSession* gSession = nullptr;
// When this is not empty, SetUp skips each test with it as the message and TearDown leaves the X
// server alone.
QString gSkipReason;

using Outcome = CaptureController::Outcome;

// Builds a real main window for each test and records what the capture decides about each
// clipboard change. A test holds a key or button with XDoTool, calls CopyElsewhere, and compares
// the returned outcome and the editor's text. Only the dialogs are scripted; the clipboard, the
// key state and the reading service are real.
class CaptureX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gSkipReason.isEmpty()) GTEST_SKIP() << gSkipReason.toStdString();
    ASSERT_TRUE(dataDir.isValid());
    const std::string dir = ChooseMeCabDictionaryDir();
    FormOptions options;
    // The folder is captured by value because the window keeps this factory and calls it after
    // SetUp has returned.
    options.ReadingService = [dir] { return CreateMeCabService(dir); };
    options.Dialogs = &dialogs;
    options.DataFolder = dataDir.path() + QStringLiteral("/data/");
    options.ProgramFolder = dataDir.path();
    form = std::make_unique<TForm1>(std::move(options));
    form->FormCreate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
    ASSERT_TRUE(form->ClipboardCaptureAvailable());
    QObject::connect(&form->Capture->Controller(), &CaptureController::Looked, [this](Outcome o) {
      outcomes << o;
      // Looked reporting Captured while the controller still says Capturing means that one capture
      // ended inside another; the burst test requires that this never happens.
      if (o == Outcome::Captured && form->Capture->Controller().Capturing()) nested = true;
    });
  }

  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp has skipped, and then there may be no server for
    // xdotool to reach.
    if (!gSkipReason.isEmpty()) return;
    // Nothing stays held for the next test.
    for (const char* key : {"shift", "ctrl"}) XDoTool({"keyup", key});
    XDoTool({"mouseup", "3"});
  }

  // A UTF-8 file in the temporary folder.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString file = dataDir.filePath(name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file;
  }

  // Returns void because ASSERT_TRUE needs it. A failure here leaves only this helper, so the
  // calling test is marked as failed but goes on.
  static void XDoTool(const QStringList& args) {
    ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), args).has_value()) << args.join(' ').toStdString();
  }

  // Another program takes the clipboard with `data` of `type`; waits until
  // the capture has looked at it.
  Outcome CopyElsewhere(const QByteArray& data, const QString& type = QStringLiteral("UTF8_STRING")) {
    // The count is taken before xclip starts, so an outcome left from an earlier copy cannot end
    // the wait.
    const int before = outcomes.size();
    // Each copy gets a file of its own (copy1, copy2, ...). xclip is started detached and reads it
    // on its own time, so a later copy must not overwrite it, and it has to be closed, and so
    // flushed, before the start.
    const QString file = dataDir.filePath(QStringLiteral("copy%1").arg(++copies));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(data) == data.size());
    out.close();
    // xclip keeps serving the selection in the background until another
    // program takes it.
    EXPECT_TRUE(QProcess::startDetached(
        QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type,
         QStringLiteral("-i"), file}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcomes.size() > before; }, 10000))
        << "the clipboard change was not seen";
    // After a timeout the result is Busy, which no test here expects, so the caller's comparison
    // fails too instead of reading an old outcome.
    return outcomes.size() > before ? outcomes.last() : Outcome::Busy;
  }
  // The bytes have to be UTF-8 to match the default type, UTF8_STRING.
  Outcome CopyElsewhere(const QString& text) { return CopyElsewhere(text.toUtf8()); }

  // dataDir and dialogs are declared before form, so they are destroyed after it; the window holds
  // a pointer to the dialogs and works in the folder.
  QTemporaryDir dataDir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  QList<Outcome> outcomes;
  bool nested = false;
  int copies = 0;
};

TEST_F(CaptureX11Test, CopyWithShiftHeldArrivesAnnotated) {
  // A file is opened first so that the title and the file name have something to lose; the capture
  // must clear both.
  form->OpenStartupFile(WriteFile(QStringLiteral("前の.txt"), "前"));
  ASSERT_NE(form->windowTitle(), QStringLiteral("かなそえ"));
  XDoTool({"keydown", "shift"});
  // 16 is the default capture key, Shift. Checking it first tells a key press that never arrived
  // from a capture that went wrong.
  ASSERT_TRUE(form->Capture->Keys().IsKeyDown(16));
  EXPECT_EQ(CopyElsewhere(QStringLiteral("漢字を書く")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえ"));
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());
}

TEST_F(CaptureX11Test, CopyWithoutTheKeyOrWithAnotherKeyDoesNothing) {
  EditorOf(*form)->SetText(QStringLiteral("元の文"));
  EXPECT_EQ(CopyElsewhere(QStringLiteral("雨が降る")), Outcome::KeyUp);
  // Ctrl is code 17, not the stored 16, so a held key that is not the chosen one counts as no key.
  XDoTool({"keydown", "ctrl"});
  EXPECT_EQ(CopyElsewhere(QStringLiteral("雪が降る")), Outcome::KeyUp);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("元の文"));
}

TEST_F(CaptureX11Test, RightButtonHeldCaptures) {
  // Over the Execute button, where a right press opens no menu.
  const QPoint at = FindControl<QPushButton>(*form, "Btn1")->mapToGlobal(FindControl<QPushButton>(*form, "Btn1")->rect().center());
  // The pointer has to be in place before the press, since X sends a button press to the window
  // under it. Button 3 is the right one.
  XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y())});
  XDoTool({"mousedown", "3"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Capture->Keys().IsRightButtonDown(); }, 5000));
  EXPECT_EQ(CopyElsewhere(QStringLiteral("山と川")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("山<やま>と川<かわ>\n"));
}

TEST_F(CaptureX11Test, TextEqualToTheEditorsIsNotCaptured) {
  EditorOf(*form)->SetText(QStringLiteral("同じ文"));
  XDoTool({"keydown", "shift"});
  EXPECT_EQ(CopyElsewhere(QStringLiteral("同じ文")), Outcome::SameAsEditor);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("同じ文"));
}

TEST_F(CaptureX11Test, AnImageOrAFileListIsNotCaptured) {
  EditorOf(*form)->SetText(QStringLiteral("元"));
  XDoTool({"keydown", "shift"});
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  EXPECT_EQ(CopyElsewhere(png, QStringLiteral("image/png")), Outcome::NoText);
  // A file list is made of characters but offered only as text/uri-list, so it must count as no
  // text, like the image.
  EXPECT_EQ(CopyElsewhere(QByteArray("file:///tmp/a.txt\r\n"), QStringLiteral("text/uri-list")),
            Outcome::NoText);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("元"));
  // Nor can a list of files be pasted.
  form->MenuHenshuClick();
  EXPECT_FALSE(MenuItemOf(*form, "MenuPaste")->isEnabled());
  // The handler is called directly although the item is disabled, which shows that the handler
  // itself also leaves the editor alone.
  form->MenuPasteClick();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("元"));
}

TEST_F(CaptureX11Test, AChangedFileIsOfferedForSavingWhileTheWindowIsKeptAbove) {
  if (!gSession->HasWindowManager()) GTEST_SKIP() << "no window manager";
  const QString file = WriteFile(QStringLiteral("古い.txt"), "古い");
  form->OpenStartupFile(file);
  EditorOf(*form)->SetText(QStringLiteral("古い文"));
  form->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMinimized(); }, 5000));
  QString stateWhenAsked;
  dialogs.onShow = [&](const ScriptedDialogs::Shown&) {
    // The window manager has to see the request first.
    (void)QTest::qWaitFor([&] {
      stateWhenAsked = XSession::Run(QStringLiteral("xprop"),
                                     {QStringLiteral("-id"), QString::number(form->winId()),
                                      QStringLiteral("_NET_WM_STATE")})
                           .value_or(QString());
      return stateWhenAsked.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    }, 5000);
  };
  XDoTool({"keydown", "shift"});
  EXPECT_EQ(CopyElsewhere(QStringLiteral("新しい山")), Outcome::Captured);
  EXPECT_EQ(dialogs.Questions(), QStringList{SaveFirstText(file)});
  EXPECT_TRUE(stateWhenAsked.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << stateWhenAsked.toStdString();
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(EditorOf(*form)->Text().contains(QStringLiteral("山<やま>")));
  // Afterwards it is an ordinary window again.
  QString after;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    after = XSession::Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form->winId()),
                                                    QStringLiteral("_NET_WM_STATE")})
                .value_or(QStringLiteral("_NET_WM_STATE_ABOVE"));
    return !after.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
  }, 5000)) << after.toStdString();
}

TEST_F(CaptureX11Test, ABurstOfCopiesDuringAPassRunsOnePassAtATime) {
  XDoTool({"keydown", "shift"});
  QString passage;
  for (int i = 0; i < 300; ++i) passage += QStringLiteral("吾輩は猫である。名前はまだ無い。\n");
  // Every clipboard change, and whether the capture has looked since the last.
  int changes = 0;
  // Starts true because nothing is pending; a change clears it and the next look sets it again, so
  // it tells whether the newest change has been handled.
  bool lookedSinceChange = true;
  QObject::connect(&form->Capture->Watcher(), &ClipboardWatcher::Changed, [&] {
    ++changes;
    lookedSinceChange = false;
  });
  QObject::connect(&form->Capture->Controller(), &CaptureController::Looked,
                   [&](Outcome) { lookedSinceChange = true; });
  // Another program copies again and again once the captured pass has
  // begun: its reading service is made inside the capture.
  constexpr int kBurst = 5;
  int burst = 0;
  const std::string dir = ChooseMeCabDictionaryDir();
  form->SetReadingService([&, dir] {
    // The burst runs once, and only inside a capture. Its counter ends at kBurst, so passes
    // started later by these copies make their service without copying again.
    if (burst == 0 && form->Capture->Controller().Capturing()) {
      while (burst < kBurst)
        EXPECT_EQ(QProcess::execute(QStringLiteral("sh"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("printf '割込%1' | xclip -selection clipboard -i")
                                         .arg(++burst)}),
                  0);
    }
    return CreateMeCabService(dir);
  });
  EXPECT_EQ(CopyElsewhere(passage), Outcome::Captured);
  EXPECT_EQ(burst, kBurst);
  // Every later change is looked at (each look may capture, one after
  // another) and the window is idle again.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // At least 6 changes: the passage and the five copies. The other conditions are needed because
    // the last copies may still be waiting or being annotated when the sixth change is seen.
    return changes >= 1 + kBurst && lookedSinceChange && !form->IsBusy() &&
           !form->Capture->Controller().Waiting() && !form->Capture->Controller().Capturing();
  }, 20000)) << "changes seen: " << changes;
  EXPECT_FALSE(nested);
  EXPECT_TRUE(form->Doc().Annotation().RubiComplete);
  // Whichever copy was captured last, the lines after the pass must match the editor and the lines
  // before it the captured text; mixed passes would break one of the two.
  EXPECT_EQ(FromLines(form->Doc().Annotation().AfterRubiSL), EditorOf(*form)->Lines());
  EXPECT_EQ(FromLines(form->Doc().Annotation().BeforeRubiSL),
            FromLines(SplitLines(ToU16(form->CapturedText()))));
}

TEST_F(CaptureX11Test, AKeyChosenInTheDialogCaptures) {
  if (!gSession->HasWindowManager()) GTEST_SKIP() << "no window manager";
  auto* dialog = form->findChild<TForm3*>();
  ASSERT_NE(dialog, nullptr);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, 10000));
  dialog->BtnKeyChangeClick();
  XDoTool({"key", "ctrl"});  // pressed at the desktop: the X server delivers it
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->LblKeyValue->text() == QStringLiteral("17"); }, 5000));
  EXPECT_EQ(dialog->LEKeyName->text(), QStringLiteral("[Ctrl]"));
  // Alt and F10 are never chosen: each is seen (the hint says why it was
  // refused) and the key stays. Ctrl in between changes the hint back.
  const auto refused = [&] { return dialog->LblHint->text().startsWith(QStringLiteral("Alt と F10")); };
  XDoTool({"key", "alt"});
  ASSERT_TRUE(QTest::qWaitFor(refused, 5000));
  EXPECT_EQ(dialog->LblKeyValue->text(), QStringLiteral("17"));
  XDoTool({"key", "ctrl"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !refused(); }, 5000));
  XDoTool({"key", "F10"});
  ASSERT_TRUE(QTest::qWaitFor(refused, 5000));
  EXPECT_EQ(dialog->LblKeyValue->text(), QStringLiteral("17"));
  dialog->BtnKeyChangeClick();
  dialog->close();
  EXPECT_EQ(form->CaptureKey(), 0x11);

  XDoTool({"keydown", "shift"});
  EXPECT_EQ(CopyElsewhere(QStringLiteral("星")), Outcome::KeyUp);
  XDoTool({"keyup", "shift"});
  XDoTool({"keydown", "ctrl"});
  EXPECT_EQ(CopyElsewhere(QStringLiteral("月と星")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("月<つき>と星<ほし>\n"));
}

}  // namespace
}  // namespace kanasoe

// Starts the private X server before the application connects to it.
int main(int argc, char** argv) {
  // Declared first in main, so it outlives the test run and gSession stays valid for each test.
  kanasoe::XSession session;
  kanasoe::gSession = &session;
  return kanasoe::RunTestsOnXServer(argc, argv, "capture tests", session, kanasoe::gSkipReason);
}
