// Clipboard capture and the paste commands in the main window, offscreen:
// the in-process clipboard is real, the key state a stand-in.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "clipboard/clipboard_capture.h"
#include "clipboard/tests/capture_fakes.h"
#include "shell/settings_store.h"
#include "documents/qt/document_io.h"
#include "shell/tests/window_fixture.h"
#include "shell/texts.h"

namespace kanasoe {
namespace {

using Outcome = CaptureController::Outcome;

class CaptureWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    CapturePlatform parts;
    parts.Watcher = std::make_unique<QtClipboardWatcher>();
    auto fakeKeys = std::make_unique<FakeKeys>();
    keys = fakeKeys.get();
    parts.Keys = std::move(fakeKeys);
    parts.Raiser = std::make_unique<FakeRaiser>(raised);
    form->Capture->Replace(std::move(parts));
    QObject::connect(&form->Capture->Controller(), &CaptureController::Looked,
                     [this](Outcome o) {
                       outcomes << o;
                       if (o == Outcome::Captured && form->Capture->Controller().Capturing()) nested = true;
                     });
  }

  // Copies as another program would, and waits until the capture has looked.
  Outcome Copy(const QString& text) {
    const int before = outcomes.size();
    QApplication::clipboard()->setText(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcomes.size() > before; }, 5000));
    return outcomes.isEmpty() ? Outcome::Busy : outcomes.last();
  }

  FakeKeys* keys = nullptr;
  CallLog raised;
  QList<Outcome> outcomes;
  bool nested = false;  // a capture finished inside another
};

TEST_F(CaptureWindowTest, CopyWithTheKeyHeldBringsTheTextInAnnotated) {
  OpenFile(QStringLiteral("old.txt"), QStringLiteral("古"));
  ASSERT_NE(form->windowTitle(), QStringLiteral("かなそえ"));
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("漢字を書く")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  EXPECT_EQ(ColourAt(3), QColor(255, 0, 0));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえ"));
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());
  EXPECT_EQ(form->CapturedText(), QStringLiteral("漢字を書く"));
  EXPECT_EQ(raised.calls, (QStringList{"forward", "end above"}));
  EXPECT_TRUE(dialogs.shown.empty());
  // The previous document cannot come back: the pre-pass text is the capture's.
  EXPECT_EQ(FromLines(form->Doc().Annotation().BeforeRubiSL), QStringList{QStringLiteral("漢字を書く")});
}

// Right-click, C, Return pastes: C highlights the one enabled item of the
// two that share it, and the first Return acts on it.
TEST_F(CaptureWindowTest, ThePopUpMenuPastesOnTheFirstReturnAfterC) {
  EXPECT_EQ(Copy(QStringLiteral("貼る文")), Outcome::KeyUp);  // copied without the key
  auto* menu = FindControl<QMenu>(*form, "PopupMenu1");
  ASSERT_TRUE(menu);
  menu->popup(form->mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_FALSE(MenuItemOf(*form, "PopUpMenuCopy")->isEnabled());  // nothing selected
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(menu->activeAction(), MenuItemOf(*form, "PopUpMenuPaste"));
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("貼る文"));

  // With a selection both items are enabled: C moves from one to the other.
  EditorOf(*form)->SetSel(0, 1);
  menu->popup(form->mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(menu->activeAction(), MenuItemOf(*form, "PopUpMenuCopy"));
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(menu->activeAction(), MenuItemOf(*form, "PopUpMenuPaste"));
  QTest::keyClick(menu, Qt::Key_Escape);
}

// Copying part of the annotated text again keeps its readings.
TEST_F(CaptureWindowTest, CapturedAnnotatedTextGetsNoSecondReading) {
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("学校<がっこう>へ行く")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("学校<がっこう>へ行<い>く\n"));
  EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));  // the kept reading is coloured as a reading
  EXPECT_TRUE(dialogs.shown.empty());
}

// Ruby in the notations people copy keeps its reading, in the current brackets.
TEST_F(CaptureWindowTest, CapturedNotationKeepsItsReadings) {
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("莫迦々々《ばかばか》と｜漢字《かんじ》")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("莫迦々々<ばかばか>と漢字<かんじ>\n"));
}

// An RTF file's phonetic guides open as their base with the reading in the
// current brackets.
TEST_F(CaptureWindowTest, AnRtfFilesPhoneticGuidesOpenInTheCurrentBrackets) {
  QTemporaryDir folder;
  const QString file = folder.path() + QStringLiteral("/ruby.rtf");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("{\\rtf1\\ansi \\u26360?{\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 11("
            "\\u12363?\\u12435?\\u12376?),\\u28450?\\u23383?)}{\\fldrslt }}\\par}");
  out.close();
  form->LoadTextFile(file);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("書｜漢字<かんじ>"));
}

// A capture is text from no file: the label no longer names the encoding of
// the file that was open.
TEST_F(CaptureWindowTest, ACaptureLeavesNoFilesEncodingOnTheLabel) {
  QTemporaryDir folder;
  const QString file = folder.path() + QStringLiteral("/sjis.txt");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("\x8A\xBF\x8E\x9A");  // 漢字 in Shift_JIS
  out.close();
  form->LoadTextFile(file);
  auto* label = FindControl<QLabel>(*form, "LblEncoding");
  ASSERT_TRUE(label);
  ASSERT_TRUE(label->text().contains(QStringLiteral("932")));
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("漢字を書く")), Outcome::Captured);
  EXPECT_EQ(label->text(), QStringLiteral("エンコードの種類:"));
}

TEST_F(CaptureWindowTest, RichContentIsStagedWithItsFormatting) {
  keys->down = {16};
  auto* data = new QMimeData;
  data->setHtml(QStringLiteral("<p><b>漢字</b>を書く</p>"));
  data->setText(QStringLiteral("漢字を書く"));
  const int before = outcomes.size();
  QApplication::clipboard()->setMimeData(data);
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() > before; }, 5000));
  EXPECT_EQ(outcomes.last(), Outcome::Captured);
  QTextCursor c(FindControl<RichEdit>(*form, "RichEdit2")->document());
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
}

TEST_F(CaptureWindowTest, NothingWithoutTheKeyOrWithTheEditorsOwnText) {
  Type(QStringLiteral("今日は晴れ"));
  EXPECT_EQ(Copy(QStringLiteral("明日は雨")), Outcome::KeyUp);
  keys->down = {17};  // not the stored key
  EXPECT_EQ(Copy(QStringLiteral("明後日は雪")), Outcome::KeyUp);
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("今日は晴れ")), Outcome::SameAsEditor);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("今日は晴れ"));
  EXPECT_TRUE(raised.calls.isEmpty());
}

TEST_F(CaptureWindowTest, RightButtonCaptures) {
  keys->rightButton = true;
  EXPECT_EQ(Copy(QStringLiteral("山")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("山<やま>\n"));
}

TEST_F(CaptureWindowTest, AnImageIsNoText) {
  keys->down = {16};
  Type(QStringLiteral("元"));
  const int before = outcomes.size();
  QApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() > before; }, 5000));
  EXPECT_EQ(outcomes.last(), Outcome::NoText);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("元"));
  form->PopupMenu1Popup();
  EXPECT_FALSE(MenuItemOf(*form, "PopUpMenuPaste")->isEnabled());
  form->MenuHenshuClick();
  EXPECT_FALSE(MenuItemOf(*form, "MenuPaste")->isEnabled());
}

TEST_F(CaptureWindowTest, AChangedFileIsOfferedForSavingFirst) {
  const QString file = OpenFile(QStringLiteral("古い.txt"), QStringLiteral("古い"));
  Type(QStringLiteral("古い文"));
  dialogs.confirmAnswers = {false};
  QString editorWhenAsked;
  dialogs.onShow = [&](const ScriptedDialogs::Shown&) { editorWhenAsked = EditorOf(*form)->Text(); };
  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("山と川")), Outcome::Captured);
  EXPECT_EQ(dialogs.Questions(), QStringList{SaveFirstText(file)});
  EXPECT_EQ(editorWhenAsked, QStringLiteral("古い文"));
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("山<やま>と川<かわ>\n"));
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえ"));
}

TEST_F(CaptureWindowTest, CancelInTheSaveQuestionStopsTheCapture) {
  Type(QStringLiteral("打ち込んだ文"));
  dialogs.askAnswers = {Answer::Cancel};
  keys->down = {16};
  Copy(QStringLiteral("山と川"));
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("無題の文書は変更されていますが保存しますか？")});
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("打ち込んだ文"));
  EXPECT_FALSE(form->IsStagedForPass());
  EXPECT_TRUE(form->CapturedText().isEmpty());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("山と川"));  // where it was
  EXPECT_FALSE(form->Doc().IsSaved());
}

TEST_F(CaptureWindowTest, CopiesDuringAPassStartNoSecondPass) {
  keys->down = {16};
  // A long text, so that the pass lets events run many times.
  QString passage;
  for (int i = 0; i < 400; ++i) passage += QStringLiteral("吾輩は猫である。名前はまだ無い。\n");
  int copies = 0;
  QTimer burst;
  QObject::connect(&burst, &QTimer::timeout, [&] {
    if (form->IsBusy()) QApplication::clipboard()->setText(QStringLiteral("割り込み%1").arg(++copies));
  });
  burst.start(5);
  EXPECT_EQ(Copy(passage), Outcome::Captured);
  burst.stop();
  EXPECT_GT(copies, 0);
  EXPECT_FALSE(nested);
  // Copies looked at during the capture started nothing; one looked at
  // after it may capture again, but only one at a time. The last pass's
  // state matches the editor.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Capture->Controller().Waiting(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->IsBusy(); }, 5000));
  EXPECT_FALSE(nested);
  EXPECT_EQ(FromLines(form->Doc().Annotation().AfterRubiSL), EditorOf(*form)->Lines());
  EXPECT_EQ(FromLines(form->Doc().Annotation().BeforeRubiSL), FromLines(SplitLines(ToU16(form->CapturedText()))));
  EXPECT_TRUE(form->Doc().Annotation().RubiComplete);
}

TEST_F(CaptureWindowTest, WholeDocumentPasteThenExecuteAnnotatesTheStagedContent) {
  QApplication::clipboard()->setText(QStringLiteral("花が咲く"));
  form->MenuHenshuClick();
  EXPECT_TRUE(MenuItemOf(*form, "MenuPaste")->isEnabled());
  form->MenuPasteClick();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("花が咲く"));
  EXPECT_TRUE(form->IsStagedForPass());
  EXPECT_EQ(FindControl<RichEdit>(*form, "RichEdit2")->Text(), QStringLiteral("花が咲く"));
  form->Btn1Click();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("花<はな>が咲<さ>く\n"));

  // Over the whole selected text it replaces the document the same way.
  QApplication::clipboard()->setText(QStringLiteral("空"));
  form->MenuAllSelectClick();
  form->MenuPasteClick();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("空"));
  EXPECT_TRUE(form->IsStagedForPass());
}

TEST_F(CaptureWindowTest, PasteIntoPartOfTheTextIsAnOrdinaryPaste) {
  Type(QStringLiteral("赤い"));
  EditorOf(*form)->SetSel(2, 0);
  QApplication::clipboard()->setText(QStringLiteral("花"));
  form->MenuPasteClick();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("赤い花"));
  EXPECT_FALSE(form->IsStagedForPass());
  form->Btn1Click();
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("赤<あか>い花<はな>\n"));
}

TEST_F(CaptureWindowTest, CtrlVLeavesThePasteToTheEditor) {
  QApplication::clipboard()->setText(QStringLiteral("海"));
  Type(QStringLiteral("川"));
  form->MenuAllSelectClick();
  QTest::keyClick(EditorOf(*form), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("海"));
  EXPECT_EQ(form->StagedLines(), QStringList{QStringLiteral("海")});
  EXPECT_FALSE(form->IsStagedForPass());  // the change handler forgot it again

  form->MenuAllSelectClick();
  form->MenuPasteClick();  // the whole document: the next pass reads the staged content
  EXPECT_TRUE(form->IsStagedForPass());
  QTest::keyClick(EditorOf(*form), Qt::Key_Right);
  EXPECT_FALSE(form->IsStagedForPass());  // any key without Ctrl
}

TEST_F(CaptureWindowTest, AKeyChosenInTheDialogCaptures) {
  auto* dialog = form->findChild<TForm3*>();
  ASSERT_NE(dialog, nullptr);
  dialog->show();
  EXPECT_EQ(dialog->LEKeyName->text(), QStringLiteral("[Shift]"));
  dialog->BtnKeyChangeClick();
  QTest::keyClick(dialog->LEKeyName, Qt::Key_K);
  dialog->BtnKeyChangeClick();
  dialog->close();
  EXPECT_EQ(form->CaptureKey(), 'K');
  EXPECT_EQ(MenuItemOf(*form, "MenuSetHotKey")->text(), QStringLiteral("コピーしてルビを振<ふ>るときのキー: [K]  (&K)"));
  const StoredSettings stored = SettingsFile(ToPath(form->DataFolder() + QStringLiteral("Config.ini"))).Read();
  EXPECT_EQ(stored.HotKey, 'K');
  EXPECT_EQ(stored.HotKeyName, u"[K]");

  keys->down = {16};
  EXPECT_EQ(Copy(QStringLiteral("星")), Outcome::KeyUp);
  keys->down = {'K'};
  EXPECT_EQ(Copy(QStringLiteral("月")), Outcome::Captured);
  EXPECT_EQ(EditorOf(*form)->Text(), QStringLiteral("月<つき>\n"));
}

}  // namespace
}  // namespace kanasoe
