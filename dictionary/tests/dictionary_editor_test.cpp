// The dictionary editor driven as a user would, offscreen, its boxes
// answered through the dialog seam and its list kept in a real file.
#include "dictionary/dictionary_editor.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "base/file_access.h"
#include "base/tests/test_files.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {
namespace {

using test::TempDir;
using test::Utf16LE;
using test::WriteBytes;

// Each test gets its own folder, form and scripted dialogs. The form is declared after dir,
// dialogs and store, so it is destroyed before them; its save hook reaches file, store and saves
// through this.
class EditorTest : public ::testing::Test {
 protected:
  // No file is written here, so a test that opens the form without WriteFile starts with an empty
  // dictionary. The widgets are found by object name; when one is missing, the ASSERT fails and
  // the test body is not run on null pointers.
  void SetUp() override {
    form = std::make_unique<TForm4>(QString::fromStdU16String(file.u16string()), dialogs);
    form->SaveDictionary = [this](const Dictionary& list) {
      // Counted before the write, so saves gives the number of attempts, even one that throws.
      ++saves;
      SaveDictionary(file, list, store);
    };
    word = form->findChild<QLineEdit*>(QStringLiteral("LEWord"));
    rubi = form->findChild<QLineEdit*>(QStringLiteral("LERubi"));
    toroku = form->findChild<QPushButton*>(QStringLiteral("BtnToroku"));
    del = form->findChild<QPushButton*>(QStringLiteral("BtnDel"));
    grid = form->findChild<QTableView*>(QStringLiteral("ValueListEditor1"));
    ASSERT_TRUE(word && rubi && toroku && del && grid);
  }

  // Writes a whole dictionary file in the saver's own layout: mark, section header, the given
  // lines and a blank line. Each line passed in must bring its own CR LF, and the call must come
  // before Open, which is when the form reads the file.
  void WriteFile(std::u16string_view lines) {
    WriteBytes(file, "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\n" + std::u16string(lines) + u"\r\n"));
  }
  void Open() {
    form->show();
    // Lets the show and focus events arrive before the test looks at the widgets.
    QApplication::processEvents();
  }
  void Close() { form->close(); }
  QString Cell(int row, int column) const {
    return grid->model()->index(row, column).data().toString();
  }
  // ClickRow(2) clicks model row 1. The click goes to the viewport because visualRect gives
  // viewport coordinates and a table view takes its mouse events there.
  void ClickRow(int gridRow) {  // entries are rows 1 to n, as the handlers count them
    const QModelIndex cell = grid->model()->index(gridRow - 1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  }
  // Asks the session and not the grid, so the blank row shown for an empty list does not count as
  // a word.
  std::vector<std::u16string> Words() const {
    std::vector<std::u16string> words;
    for (const DictionaryEntry& e : form->Session().Entries()) words.push_back(e.Word);
    return words;
  }

  TempDir dir;
  // Members are initialised in the order they are declared, so dir must stay above this line.
  std::filesystem::path file = dir / "Dictionary.ini";
  ScriptedDialogs dialogs;
  DictionaryStore store;
  int saves = 0;
  std::unique_ptr<TForm4> form;
  QLineEdit* word = nullptr;
  QLineEdit* rubi = nullptr;
  QPushButton* toroku = nullptr;
  QPushButton* del = nullptr;
  QTableView* grid = nullptr;
};

TEST_F(EditorTest, OpensWithItsTextsAnEmptyGridRowAndTheGridFocused) {
  Open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ルビ振<ふ>り辞書<じしょ>の編集<へんしゅう>"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
            QStringLiteral("(例)へ行った\n\u3000\u3000家"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
            QStringLiteral("(例)へ行<い>った\n\u3000\u3000家<うち>"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            QStringLiteral("ルビ記号は\"<>\"(半角)を必ず使ってください。"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label2"))->width(), 154);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("語句"));
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("ルビ振り後の表記"));
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 174);
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 197);
  EXPECT_EQ(grid->model()->rowCount(), 1);  // one blank row
  EXPECT_EQ(Cell(0, 0), QString());
  EXPECT_FALSE(toroku->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(form->SelectedRowNo(), -1);  // taking the focus selects nothing
  // Tab order: grid, annotated form, word (the buttons are disabled).
  word->setText(QStringLiteral("家"));
  // A matching pair in the two boxes enables the register button, which lets it take part in the
  // Tab round below.
  rubi->setText(QStringLiteral("家<うち>"));
  grid->setFocus();
  // The delete button is still disabled, so Tab passes over it. Four presses come back to the
  // grid, and the first one also shows that the table does not keep Tab for moving between its
  // cells.
  const std::vector<QWidget*> order = {rubi, toroku, word, grid};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  word->clear();
  rubi->clear();
  ClickRow(1);  // the blank row selects nothing
  EXPECT_EQ(form->SelectedRowNo(), -1);
  EXPECT_FALSE(del->isEnabled());
}

TEST_F(EditorTest, TheRegisterButtonFollowsTheRuleAsTheUserTypes) {
  Open();
  word->setFocus();
  QTest::keyClicks(word, QStringLiteral("abc"));
  EXPECT_FALSE(toroku->isEnabled());
  // One character shared with the word, here "a" of "abc", is enough for the button when both
  // half-width marks are there. Whether the whole text fits the word is checked only on
  // registering.
  rubi->setText(QStringLiteral("a<え>"));
  EXPECT_TRUE(toroku->isEnabled());
  rubi->setText(QStringLiteral("a＜え＞"));
  EXPECT_FALSE(toroku->isEnabled());
  // Both marks are right, but "x" does not occur in "abc".
  rubi->setText(QStringLiteral("x<え>"));
  EXPECT_FALSE(toroku->isEnabled());
}

TEST_F(EditorTest, ARegisteredWordFillsItsFormAndIsReportedOnRegistering) {
  WriteFile(u"へ行った=へ行<い>った\r\n家=家<うち>\r\n");
  Open();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("家<うち>"));
  // Setting the word is enough to look it up; the matching form appears in the other box without a
  // click.
  word->setText(QStringLiteral("家"));
  EXPECT_EQ(rubi->text(), QStringLiteral("家<うち>"));
  ASSERT_TRUE(toroku->isEnabled());
  QTest::mouseClick(toroku, Qt::LeftButton);
  EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("「家」は既に登録されています。")});
  EXPECT_FALSE(toroku->isEnabled());
  Close();
  EXPECT_EQ(saves, 0);  // closing without a change writes nothing
}

TEST_F(EditorTest, AnotherFormAsksAndYesChangesTheEntryInPlace) {
  WriteFile(u"家=家<うち>\r\n山=山<やま>\r\n");
  Open();
  word->setText(QStringLiteral("家"));
  // Set after the word, because changing the word runs the look-up, which fills this box with the
  // registered form.
  rubi->setText(QStringLiteral("家<いえ>"));
  // Scripted before the click, since the question is asked and answered while click() runs.
  dialogs.confirmAnswers = {false};
  toroku->click();
  EXPECT_EQ(dialogs.Questions(),
            QStringList{QStringLiteral("「家」のルビ振り後の表記を変更しますか？")});
  EXPECT_FALSE(toroku->isEnabled());
  EXPECT_FALSE(form->DictionaryChanged());

  // The refusal left the button disabled, and click() does nothing on a disabled button. The new
  // text makes the rule run again and enables it.
  rubi->setText(QStringLiteral("家<け>"));
  dialogs.confirmAnswers = {true};
  toroku->click();
  EXPECT_EQ(Cell(0, 1), QStringLiteral("家<け>"));  // kept its place
  // Selected rows count from 1 and model rows from 0, so this is the same entry as Cell(0, 1).
  EXPECT_EQ(form->SelectedRowNo(), 1);
  EXPECT_TRUE(del->isEnabled());
  EXPECT_FALSE(toroku->isEnabled());
  Close();
  EXPECT_EQ(saves, 1);
  // Read back from the disk, so it shows what Close wrote and not what the form holds.
  EXPECT_EQ(LoadDictionary(file).DicRubi[0], u"家<け>");
}

TEST_F(EditorTest, LookUpIgnoresCaseButRegisteringHeedsIt) {
  WriteFile(u"ABC=ABC<えーびーしー>\r\n");
  Open();
  word->setText(QStringLiteral("abc"));
  EXPECT_EQ(rubi->text(), QStringLiteral("ABC<えーびーしー>"));
  rubi->setText(QStringLiteral("abc<えーびーしー>"));
  toroku->click();
  // "abc" and "ABC" are different words when registering, so there is no question about changing
  // an entry.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"ABC", u"abc"}));  // new, at the end
  EXPECT_EQ(form->SelectedRowNo(), 2);
  EXPECT_EQ(grid->currentIndex().row(), 1);  // the grid shows the new entry
}

TEST_F(EditorTest, DeleteRemovesTheSelectedEntryAndKeepsTheRow) {
  WriteFile(u"一=一<いち>\r\n二=二<に>\r\n三=三<さん>\r\n");
  Open();
  ClickRow(1);
  EXPECT_EQ(form->SelectedRowNo(), 1);
  EXPECT_EQ(word->text(), QStringLiteral("一"));
  EXPECT_TRUE(del->isEnabled());
  EXPECT_TRUE(toroku->isEnabled());  // the boxes' change handlers applied the rule again
  del->click();
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"二", u"三"}));
  // Row 1 is now 二, since the entries below moved up, while the boxes still show 一.
  EXPECT_EQ(form->SelectedRowNo(), 1);
  EXPECT_EQ(word->text(), QStringLiteral("一"));  // the boxes keep the removed entry
  EXPECT_EQ(grid->currentIndex().row(), 0);

  // The list is 二, 三 here. Row 2 selects 三, and once that is gone the selection falls back to row
  // 1, which is 二.
  ClickRow(2);
  del->click();  // the last of several: the new last entry is selected, boxes too
  EXPECT_EQ(form->SelectedRowNo(), 1);
  EXPECT_EQ(word->text(), QStringLiteral("二"));
  EXPECT_EQ(rubi->text(), QStringLiteral("二<に>"));
}

TEST_F(EditorTest, RemovingTheOnlyEntryEmptiesTheListAndClosingDeletesTheFile) {
  WriteFile(u"家=家<うち>\r\n");
  Open();
  ClickRow(1);
  del->click();
  EXPECT_TRUE(form->Session().Entries().empty());
  EXPECT_EQ(grid->model()->rowCount(), 1);  // the blank row
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(word->text(), QStringLiteral("家"));
  EXPECT_EQ(rubi->text(), QStringLiteral("家<うち>"));
  Close();
  EXPECT_EQ(saves, 1);
  // Saving an empty list removes the file instead of leaving one with only a header.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(store.DicWordCount, 0);
}

TEST_F(EditorTest, EveryOpeningReadsTheFileAgainAndClearsTheSelection) {
  WriteFile(u"家=家<うち>\r\n");
  Open();
  ClickRow(1);
  // Nothing was changed, so this close writes nothing and cannot disturb the file written next.
  Close();
  WriteFile(u"家=家<うち>\r\n山=山<やま>\r\n");  // changed by hand meanwhile
  Open();
  EXPECT_EQ(form->SelectedRowNo(), -1);
  EXPECT_FALSE(del->isEnabled());
  // The second entry exists only in the new file, so it proves that the same form read the file
  // again.
  EXPECT_EQ(Cell(1, 0), QStringLiteral("山"));
  EXPECT_EQ(word->text(), QStringLiteral("家"));  // the boxes keep their texts
}

TEST_F(EditorTest, TheFirstClickIntoABoxSelectsAllOfIt) {
  Open();
  word->setText(QStringLiteral("へ行った"));
  // Makes sure that the selection checked below comes from the click alone.
  word->deselect();
  // The grid has the focus after opening, so this click is the one that brings it into the box.
  QTest::mouseClick(word, Qt::LeftButton, {}, QPoint(5, word->height() / 2));
  EXPECT_EQ(word->selectedText(), QStringLiteral("へ行った"));
  QTest::mouseClick(word, Qt::LeftButton, {}, QPoint(5, word->height() / 2));
  EXPECT_FALSE(word->hasSelectedText());  // later clicks place the caret

  // The other box has a first click of its own, although the word box was clicked before.
  rubi->setText(QStringLiteral("へ行<い>った"));
  QTest::mouseClick(rubi, Qt::LeftButton, {}, QPoint(5, rubi->height() / 2));
  EXPECT_EQ(rubi->selectedText(), QStringLiteral("へ行<い>った"));
}

TEST_F(EditorTest, EntriesTheFileCannotKeepAreRefusedWithAReason) {
  Open();
  word->setText(QStringLiteral("a=b"));
  rubi->setText(QStringLiteral("a<え>=b"));
  // The button rule looks at marks and shared characters only, so a word with "=" passes it and is
  // stopped on registering.
  ASSERT_TRUE(toroku->isEnabled());
  toroku->click();
  EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("語句に\"=\"は使えません。")});
  EXPECT_TRUE(form->Session().Entries().empty());
}

TEST_F(EditorTest, AFormWhoseTextIsNotTheWordIsRefusedWithTheReason) {
  WriteFile(u"図書館=図書館<としょかん>\r\n");
  Open();
  word->setText(QStringLiteral("図書館"));
  // Shares only 館 with the word, which satisfies the button rule. Without its reading the form is
  // 美術館 and not 図書館, so registering refuses it.
  rubi->setText(QStringLiteral("美術館<びじゅつかん>"));
  ASSERT_TRUE(toroku->isEnabled());  // the register rule holds: the refusal says why
  toroku->click();
  EXPECT_TRUE(dialogs.Questions().isEmpty());  // refused before asking to change the entry
  // An ASSERT, because the next line reads the first message.
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_EQ(dialogs.Messages()[0],
            QStringLiteral("ルビ振り後の表記からルビを除くと「美術館」になり、語句「図書館」と"
                           "違います。ルビのほかは語句のとおりに書いてください。"));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
  EXPECT_FALSE(toroku->isEnabled());
  EXPECT_EQ(Cell(0, 1), QStringLiteral("図書館<としょかん>"));
  EXPECT_EQ(rubi->text(), QStringLiteral("美術館<びじゅつかん>"));  // kept for mending
  Close();
  EXPECT_EQ(saves, 0);
}

TEST_F(EditorTest, AGreyedRegisterButtonSaysWhy) {
  Open();
  auto* reason = form->findChild<QLabel*>(QStringLiteral("LblReason"));
  ASSERT_TRUE(reason);
  EXPECT_TRUE(reason->text().isEmpty());
  word->setText(QStringLiteral("家"));
  EXPECT_TRUE(reason->text().isEmpty());  // an empty box needs no reason
  struct Case {
    QString rubi, reason;
  };
  // The first three forms each break the rule in one way, and the last one keeps it. Full-width
  // marks get their own reason, although that form also lacks the half-width ones.
  const Case cases[] = {
      {QStringLiteral("家＜うち＞"), QStringLiteral("ルビ記号が全角の＜＞です。半角の<>にしてください。")},
      {QStringLiteral("家(うち)"), QStringLiteral("ルビ振り後の表記に<と>の両方が要ります。")},
      {QStringLiteral("屋<うち>"), QStringLiteral("ルビ振り後の表記に語句の文字がありません。")},
      {QStringLiteral("家<うち>"), QString()},
  };
  for (const Case& c : cases) {
    rubi->setText(c.rubi);
    EXPECT_EQ(reason->text(), c.reason) << c.rubi.toStdString();
    // With both boxes filled, the reason is empty exactly when the button is enabled.
    EXPECT_EQ(toroku->isEnabled(), c.reason.isEmpty()) << c.rubi.toStdString();
  }
  // The last case left the label empty, so a form with a reason is set again before the label is
  // measured.
  rubi->setText(QStringLiteral("家＜うち＞"));
  EXPECT_TRUE(reason->isVisible());
  // The line lies inside the dialog, below the buttons, and the grid ends above it.
  const QRect line = reason->geometry();
  // Geometry is relative to a widget's parent, so these comparisons need the label, the button and
  // the grid to share one.
  EXPECT_GE(line.top(), toroku->geometry().bottom());
  EXPECT_LT(grid->geometry().bottom(), line.top());
  EXPECT_LE(line.bottom(), reason->parentWidget()->height());
  // An invalid size hint is negative and would pass the next check unnoticed.
  EXPECT_GE(reason->sizeHint().width(), 1);
  EXPECT_LE(reason->sizeHint().width(), line.width());  // one line, not cut
}

TEST_F(EditorTest, AFailedSaveIsReportedAndTheChangesAreKept) {
  Open();
  // Replaces the hook from SetUp, so nothing reaches the disk and saves is not counted.
  form->SaveDictionary = [this](const Dictionary&) {
    throw FileWriteError(file, std::make_error_code(std::errc::permission_denied));
  };
  word->setText(QStringLiteral("山"));
  rubi->setText(QStringLiteral("山<やま>"));
  toroku->click();
  Close();
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("Dictionary.ini")));
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
  Open();
  // No file was ever written, so 山 can only come from the list the form kept. After a failed save,
  // opening does not replace it with what is on the disk.
  EXPECT_EQ(Words(), std::vector<std::u16string>{u"山"});
  EXPECT_TRUE(form->DictionaryChanged());
}

}  // namespace
}  // namespace kanasoe
