// The editor's usual commands: undo of a whole pass, restyle or recolour as
// one step, the keys of the menus, find and replace, go to a line, the wrap
// switch and zoom.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include "documents/qt/document_io.h"
#include "shell/find_dialog.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

class EditCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ActivateWindow();
  }
  void ActivateWindow() {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A dialog just closed may still count as the active window for a moment.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
  }
  // A key on the window, as the user presses it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.get(), key, modifiers);
  }
  QPushButton* Execute() const { return Child<QPushButton>(*form, "Btn1"); }
  QByteArray Config() const {
    QFile file(form->DataFolder() + QStringLiteral("Config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Characters typed into the editor, one key each.
  static void TypeKeys(QWidget* editor, const QString& text) {
    for (QChar key : text) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, key, Qt::NoModifier);
  }
  FindDialog* Finder() const { return form->findChild<FindDialog*>(QStringLiteral("FindDialog")); }
};

TEST_F(EditCommandsTest, UndoAfterAPassBringsTheTextBackAndTheDocumentIsEditedAgain) {
  Type(QStringLiteral("漢字を書く"));
  form->Btn1Click();
  ASSERT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  ASSERT_TRUE(form->Doc().IsAnnotated());

  Press(Qt::Key_Z, Qt::ControlModifier);  // the write-back and its colours at once
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字を書く"));
  EXPECT_FALSE(form->Doc().IsAnnotated());
  EXPECT_TRUE(Execute()->isEnabled());
  EXPECT_EQ(form->Doc().TextBeforePass(), Lines{u"漢字を書く"});
  EXPECT_EQ(ColourAt(0), QColor(Qt::black));

  // Redone, the result comes back with its colours; F5 runs a pass anew.
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));
  Press(Qt::Key_Z, Qt::ControlModifier);
  Press(Qt::Key_F5);
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  EXPECT_TRUE(form->Doc().IsAnnotated());
  EXPECT_FALSE(Execute()->isEnabled());
}

// A pass over many lines shows its colours at once and puts them into the
// document later: what is copied, saved, undone and redone is the same byte
// for byte as when they go in with the pass.
TEST_F(EditCommandsTest, APassColouredLaterIsCopiedSavedAndUndoneAsOneColouredAtOnce) {
  QStringList lines;
  for (int i = 0; i < 1500; ++i) lines << QStringLiteral("漢字と字%1を書く").arg(i);
  std::vector<QByteArray> seen[2];
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later);
    StartWindow();  // each from a new window
    ActivateWindow();
    RichEdit* editor = Editor(*form);
    editor->SetDeferColoursFrom(later ? 1 : std::size_t(1) << 30);
    Type(lines.join('\n'));
    form->Btn1Click();
    EXPECT_EQ(editor->ColoursPending(), later);  // the copy below finishes them
    auto rtf = [editor] { return DocumentFileBytes(*editor->document(), QStringLiteral("a.rtf"), false); };
    editor->selectAll();
    editor->copy();  // as the copy command does
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    seen[later].push_back(QApplication::clipboard()->mimeData()->html().toUtf8());
    // Typed right after a reading: the key takes the colour of the character before it.
    editor->SetSel(editor->LineIndex(10) + int(editor->LineText(10).indexOf('>')) + 1, 0);
    TypeKeys(editor, QStringLiteral("x"));
    seen[later].push_back(editor->LineText(10).toUtf8());
    EXPECT_FALSE(editor->ColoursPending());
    seen[later].push_back(rtf());
    Press(Qt::Key_Z, Qt::ControlModifier);  // the key
    seen[later].push_back(rtf());
    Press(Qt::Key_Z, Qt::ControlModifier);  // the pass and its colours
    seen[later].push_back(editor->Text().toUtf8());
    seen[later].push_back(rtf());
    Press(Qt::Key_Y, Qt::ControlModifier);
    seen[later].push_back(rtf());
  }
  ASSERT_EQ(seen[1].size(), seen[0].size());
  for (std::size_t i = 0; i < seen[0].size(); ++i) EXPECT_EQ(seen[1][i], seen[0][i]) << i;
  EXPECT_NE(seen[0][2], seen[0][5]);  // the colours were there to compare
}

TEST_F(EditCommandsTest, RestyleRecolourAndPassAgainAreOneStepEach) {
  Type(QStringLiteral("漢字"));
  form->Btn1Click();
  Choose("MenuRubiChar1");
  ASSERT_EQ(Editor(*form)->Text(), QStringLiteral("漢字(かんじ)\n"));
  Choose("MenuRubiColorGreen");
  ASSERT_EQ(ColourAt(2), QColor(0, 128, 0));
  Choose("MenuExceptRubi1");  // 漢 and 字 are not learned in grade 1: the pass again, same text

  Choose("MenuUndo");  // the pass again
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字(かんじ)\n"));
  EXPECT_EQ(ColourAt(2), QColor(0, 128, 0));
  Choose("MenuUndo");  // the colour
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字(かんじ)\n"));
  EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));
  Choose("MenuUndo");  // the brackets
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>\n"));
  Choose("MenuUndo");  // the pass
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字"));
  EXPECT_TRUE(Execute()->isEnabled());
}

TEST_F(EditCommandsTest, EditItemsFollowWhatCanBeUndoneAndCut) {
  auto* edit = Child<QMenu>(*form, "MenuHenshu");
  emit edit->aboutToShow();
  EXPECT_FALSE(Item(*form, "MenuUndo")->isEnabled());
  EXPECT_FALSE(Item(*form, "MenuCut")->isEnabled());
  Editor(*form)->setFocus();
  QTest::keyClicks(Editor(*form), QStringLiteral("abc"));
  Editor(*form)->SetSel(0, 2);
  emit Child<QMenu>(*form, "PopupMenu1")->aboutToShow();
  EXPECT_TRUE(Item(*form, "PopUpMenuUndo")->isEnabled());
  EXPECT_FALSE(Item(*form, "PopUpMenuRedo")->isEnabled());
  EXPECT_TRUE(Item(*form, "PopUpMenuCut")->isEnabled());
  Item(*form, "PopUpMenuCut")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("c"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
}

struct KeyCase {
  const char* item;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

TEST_F(EditCommandsTest, TheUsualKeysRunTheirCommands) {
  Type(QStringLiteral("文"));  // every item has something to act on
  const KeyCase cases[] = {
      {"MenuNew", Qt::Key_N, Qt::ControlModifier},
      {"MenuLoad", Qt::Key_O, Qt::ControlModifier},
      {"KeySave", Qt::Key_S, Qt::ControlModifier},
      {"MenuSave", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
      {"MenuPageView", Qt::Key_P, Qt::ControlModifier},
      {"MenuHelp", Qt::Key_F1, Qt::NoModifier},
      {"KeyExecute", Qt::Key_F5, Qt::NoModifier},
      {"KeyExecute", Qt::Key_R, Qt::ControlModifier},
      {"MenuFind", Qt::Key_F, Qt::ControlModifier},
      {"MenuReplace", Qt::Key_H, Qt::ControlModifier},
      {"MenuGoToLine", Qt::Key_G, Qt::ControlModifier},
      {"MenuZoomIn", Qt::Key_Plus, Qt::ControlModifier},
      {"MenuZoomOut", Qt::Key_Minus, Qt::ControlModifier},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.item);
    Type(QStringLiteral("文"));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible()) w->close();
    ActivateWindow();
    QSignalSpy triggered(Item(*form, c.item), &QAction::triggered);
    Press(c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), 1);
  }
}

TEST_F(EditCommandsTest, NewAsksTheSaveQuestionFirstThenEmptiesTheDocument) {
  OpenFile(QStringLiteral("a.txt"), QStringLiteral("元"));
  Editor(*form)->SetSel(1, 0);
  TypeKeys(Editor(*form), QStringLiteral("気"));
  Press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(dialogs.Questions().size(), 1);  // answered No
  EXPECT_TRUE(dialogs.Questions()[0].contains(QStringLiteral("a.txt")));
  EXPECT_TRUE(Editor(*form)->IsEmpty());
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());
  EXPECT_TRUE(form->Doc().IsSaved());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("かなそえ"));
  EXPECT_FALSE(Execute()->isEnabled());
}

TEST_F(EditCommandsTest, SaveKeySavesUnderTheNameOrAsksForOne) {
  Type(QStringLiteral("文"));
  const QString file = dataDir.path() + QStringLiteral("/new.txt");
  dialogs.fileAnswers.push_back({{file}, 1});
  Press(Qt::Key_S, Qt::ControlModifier);  // no name yet: save as
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Kind::SaveFile);
  EXPECT_EQ(form->Doc().CurrentFileName(), file.toStdString());
  Editor(*form)->SetSel(1, 0);
  TypeKeys(Editor(*form), QStringLiteral("字"));
  Press(Qt::Key_S, Qt::ControlModifier);  // under its name, no dialog
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(form->Doc().IsSaved());
}

TEST_F(EditCommandsTest, ExitClosesTheWindow) {
  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(EditCommandsTest, FindGoesForwardsAndBackAndSaysWhenThereIsNothing) {
  Type(QStringLiteral("漢字と漢字\nかんじ"));
  Editor(*form)->SetSel(0, 0);
  Press(Qt::Key_F, Qt::ControlModifier);
  FindDialog* finder = Finder();
  ASSERT_TRUE(finder && finder->isVisible());
  EXPECT_FALSE(Child<QLineEdit>(*finder, "ReplaceText")->isVisible());
  Child<QLineEdit>(*finder, "FindText")->setText(QStringLiteral("漢字"));
  Child<QPushButton>(*finder, "FindNextButton")->click();
  EXPECT_EQ(Editor(*form)->SelStart(), 0);
  EXPECT_EQ(Editor(*form)->SelLength(), 2);
  Child<QPushButton>(*finder, "FindNextButton")->click();
  EXPECT_EQ(Editor(*form)->SelStart(), 3);
  Child<QPushButton>(*finder, "FindNextButton")->click();  // round the end
  EXPECT_EQ(Editor(*form)->SelStart(), 0);
  Child<QPushButton>(*finder, "FindPreviousButton")->click();  // round the start
  EXPECT_EQ(Editor(*form)->SelStart(), 3);

  Child<QLineEdit>(*finder, "FindText")->setText(QStringLiteral("カンジ"));
  EXPECT_FALSE(finder->FindNext());
  EXPECT_EQ(Child<QLabel>(*finder, "FindStatus")->text(), QStringLiteral("「カンジ」は見<み>つかりませんでした。"));
  EXPECT_EQ(Editor(*form)->SelStart(), 3);  // the selection stays
}

TEST_F(EditCommandsTest, ReplaceAllIsOneStepForUndo) {
  Type(QStringLiteral("ＡＢＣ abc\nabc"));
  Press(Qt::Key_H, Qt::ControlModifier);
  FindDialog* finder = Finder();
  ASSERT_TRUE(finder && Child<QLineEdit>(*finder, "ReplaceText")->isVisible());
  Child<QLineEdit>(*finder, "FindText")->setText(QStringLiteral("abc"));
  Child<QLineEdit>(*finder, "ReplaceText")->setText(QStringLiteral("漢字"));
  Child<QCheckBox>(*finder, "MatchWidth")->setChecked(false);
  Child<QCheckBox>(*finder, "MatchCase")->setChecked(false);
  Child<QPushButton>(*finder, "ReplaceAllButton")->click();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字 漢字\n漢字"));
  EXPECT_EQ(Child<QLabel>(*finder, "FindStatus")->text(), QStringLiteral("3箇所<かしょ>を置換<ちかん>しました。"));
  EXPECT_TRUE(Execute()->isEnabled());
  form->activateWindow();
  Choose("MenuUndo");
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("ＡＢＣ abc\nabc"));

  // One at a time: the selection is replaced once it is a match.
  Editor(*form)->SetSel(0, 0);
  EXPECT_FALSE(finder->ReplaceOne());  // nothing selected: finds the first
  EXPECT_EQ(Editor(*form)->SelStart(), 0);
  EXPECT_TRUE(finder->ReplaceOne());
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字 abc\nabc"));
  EXPECT_EQ(Editor(*form)->SelStart(), 3);  // the next is selected
}

TEST_F(EditCommandsTest, GoToLineCountsLinesAsTheGutterDoes) {
  Type(QStringLiteral("一\n二\n三\n四"));
  Press(Qt::Key_G, Qt::ControlModifier);
  auto* dialog = form->findChild<QDialog*>(QStringLiteral("GoToLineDialog"));
  ASSERT_TRUE(dialog && dialog->isVisible());
  auto* line = Child<QSpinBox>(*dialog, "LineNumber");
  EXPECT_EQ(line->maximum(), 4);
  line->setValue(3);
  dialog->accept();
  EXPECT_EQ(Editor(*form)->SelStart(), Editor(*form)->LineIndex(2));

  // A packed text counts each line of its paragraphs.
  RichEdit* editor = Editor(*form);
  editor->SetPackingFrom(100);
  QStringList lines;
  for (int i = 1; i <= 300; ++i) lines << QString::number(i);
  editor->SetText(lines.join('\n'));
  ASSERT_TRUE(editor->PackedLines());
  ActivateWindow();
  QSignalSpy asked(Item(*form, "MenuGoToLine"), &QAction::triggered);
  Press(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(line->maximum(), 300);
  line->setValue(150);
  dialog->accept();
  EXPECT_EQ(editor->LineOfPosition(editor->SelStart()), 149);
  EXPECT_EQ(editor->textCursor().block().text().mid(editor->SelStart() - editor->textCursor().block().position(), 3),
            QStringLiteral("150"));
}

TEST_F(EditCommandsTest, WrapSwitchHoldsForTheDocumentShown) {
  Type(QStringLiteral("漢字"));
  form->Btn1Click();
  ASSERT_TRUE(Editor(*form)->WordWrap());  // a short text wraps
  emit Child<QMenu>(*form, "MenuView")->aboutToShow();  // checked as the menu opens
  Choose("MenuWordWrap");  // the click unchecks it
  EXPECT_FALSE(Editor(*form)->WordWrap());
  Type(QStringLiteral("漢字を書く"));
  form->Btn1Click();
  EXPECT_FALSE(Editor(*form)->WordWrap());  // the same document keeps the choice
  emit Child<QMenu>(*form, "MenuView")->aboutToShow();
  EXPECT_FALSE(Item(*form, "MenuWordWrap")->isChecked());

  Choose("MenuNew");  // another document: the size rule again
  Type(QStringLiteral("漢字"));
  form->Btn1Click();
  EXPECT_TRUE(Editor(*form)->WordWrap());
  OpenFile(QStringLiteral("long.txt"), QString(30000, QChar(u'字')));
  EXPECT_FALSE(Editor(*form)->WordWrap());  // 50,000 bytes and more: unwrapped
  emit Child<QMenu>(*form, "MenuView")->aboutToShow();
  Item(*form, "MenuWordWrap")->trigger();
  EXPECT_TRUE(Editor(*form)->WordWrap());
}

TEST_F(EditCommandsTest, ZoomScalesTheTextIsKeptAndIsNoEdit) {
  Type(QStringLiteral("漢字"));
  form->Btn1Click();
  const int pixels = Editor(*form)->font().pixelSize();
  Press(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Editor(*form)->Zoom(), 110);
  EXPECT_GT(Editor(*form)->font().pixelSize(), pixels);
  QTextCursor c(Editor(*form)->document());
  c.setPosition(1);
  EXPECT_EQ(QFontInfo(c.charFormat().font()).pixelSize(), Editor(*form)->font().pixelSize());  // the text too
  EXPECT_TRUE(form->Doc().IsAnnotated());
  EXPECT_FALSE(Execute()->isEnabled());

  // Ctrl and the wheel, down: smaller.
  QWidget* area = Editor(*form)->viewport();
  QWheelEvent wheel(QPointF(5, 5), area->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(area, &wheel);
  QApplication::sendEvent(area, &wheel);
  EXPECT_EQ(Editor(*form)->Zoom(), 90);
  EXPECT_TRUE(Config().contains("[Zoom]\r\nValue=90\r\n"));
  StartWindow();
  EXPECT_EQ(Editor(*form)->Zoom(), 90);
  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Editor(*form)->Zoom(), 100);
  EXPECT_EQ(Editor(*form)->font().pixelSize(), pixels);
}

}  // namespace
}  // namespace kanasoe
