// The annotation pass as the Execute button runs it.
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <functional>
#include <stdexcept>

#include "engine/failed_lines.h"
#include "widgets/line_number_gutter.h"
#include "engine/tests/record_arrays.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

// Builds the expected string lists; the range constructor turns each literal into a
// std::u16string.
std::vector<std::u16string> U16(std::initializer_list<const char16_t*> list) {
  return {list.begin(), list.end()};
}

// Follows one pass from the text to the recorded annotations, then checks that the window has left
// its busy state.
TEST_F(WindowTest, PassAnnotatesTheEditorAndRecordsEveryAnnotation) {
  const QString out = Annotate(QStringLiteral("漢字を書く\nかなだけ\n東京へ行った"));
  EXPECT_EQ(out, QStringLiteral("漢字<かんじ>を書<か>く\nかなだけ\n東京<とうきょう>へ行<い>った\n"));

  const AnnotationState& a = form->Doc().Annotation();
  EXPECT_TRUE(a.RubiComplete);
  EXPECT_EQ(a.RubiErrCount(), 0);
  // One count per line: two readings in the first, none in the kana line, two in the third.
  EXPECT_EQ(testing::RubiCounts(a), (std::vector<int>{2, 0, 2}));
  EXPECT_EQ(testing::RubiOf(a, 0), U16({u"<かんじ>", u"<か>"}));
  // Positions are zero-based in the annotated line and point at the opening bracket. In
  // 漢字<かんじ>を書<か>く the brackets stand at 2 and 9.
  EXPECT_EQ(testing::RubiPosOf(a, 0), (std::vector<int>{2, 9}));
  // -1 records that no mark was put before the run; there is still one entry for each reading.
  EXPECT_EQ(testing::KanjiMarkPosOf(a, 2), (std::vector<int>{-1, -1}));
  EXPECT_EQ(a.BeforeRubiSL, U16({u"漢字を書く", u"かなだけ", u"東京へ行った"}));
  // The output ends with a line break, so split gives a fourth, empty piece that mid(0, 3) leaves
  // out.
  EXPECT_EQ(a.AfterRubiSL, ToLines(out.split('\n').mid(0, 3)));

  // Annotated state: the button waits for the user's first edit.
  EXPECT_FALSE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  EXPECT_FALSE(form->IsBusy());
  EXPECT_TRUE(Editor(*form)->isEnabled());
  EXPECT_TRUE(Child<QLabel>(*form, "LblRubiing")->isHidden());
  EXPECT_FALSE(Child<QPlainTextEdit>(*form, "MemoErrLines")->isHidden());
  EXPECT_EQ(Child<FailedLinesBox>(*form, "MemoErrLines")->List(), QStringLiteral("ルビを振れなかった行:"));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(Editor(*form)->WordWrap());  // a short text wraps
}

TEST_F(WindowTest, MarkGoesBeforeTheRunAndDictionaryFormsKeepTheirPlace) {
  Choose("MenuMarkStar");
  UseDictionary({{u"へ行った", u"へ行<い>った"}});
  EXPECT_EQ(Annotate(QStringLiteral("東京へ行った")),
            QStringLiteral("★東京<とうきょう>へ行<い>った\n"));
  // The mark shifts what follows it by one: in ★東京<とうきょう>へ行<い>った the brackets stand at 3 and 12.
  // The mark itself is at 0, and 行, whose reading came from the user dictionary, has none and
  // records -1.
  EXPECT_EQ(testing::RubiPosOf(form->Doc().Annotation(), 0), (std::vector<int>{3, 12}));
  EXPECT_EQ(testing::KanjiMarkPosOf(form->Doc().Annotation(), 0), (std::vector<int>{0, -1}));
}

TEST_F(WindowTest, RecordedRangesAndMarksAreColouredAndNothingElse) {
  struct Case {
    bool colouring;
    QColor colour;
  };
  for (const Case& c : {Case{true, QColor(255, 0, 0)}, Case{false, QColor(Qt::black)}}) {
    SCOPED_TRACE(c.colouring);
    // Choosing the item flips it, so it is chosen only when its state differs from the one the
    // case wants.
    if (Item(*form, "MenuIsRubiColor")->isChecked() != c.colouring) Choose("MenuIsRubiColor");
    Choose("MenuMarkShikaku");  // ◆
    UseDictionary({{u"行った", u"行<い>った"}});
    // ◆漢字<かんじ>を行<い>った龘<?>
    const QString out = Annotate(QStringLiteral("漢字を行った龘"));
    ASSERT_EQ(out, QStringLiteral("◆漢字<かんじ>を行<い>った◆龘<?>\n"));
    // One character for each of the 20 in the output, X where the colour belongs: the marks at 0
    // and 15 and the bracketed parts at 3-7, 10-12 and 17-19, brackets included. Kanji and kana
    // stay black.
    const QString painted = QStringLiteral("X..XXXXX..XXX..X.XXX");
    for (int i = 0; i < painted.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ColourAt(i), painted[i] == 'X' ? c.colour : QColor(Qt::black));
    }
  }
}

TEST_F(WindowTest, RecolouringRepaintsOnlyUnchangedOutput) {
  Annotate(QStringLiteral("漢字"));
  Choose("MenuRubiColorGreen");
  // Position 2 is the opening bracket of 漢字<かんじ>, position 0 a kanji that must stay black.
  EXPECT_EQ(ColourAt(2), QColor(0, 128, 0));
  EXPECT_EQ(ColourAt(0), QColor(Qt::black));
  EXPECT_TRUE(Editor(*form)->WordWrap());  // wrap comes back after the reload
  EXPECT_FALSE(form->IsBusy());

  // One typed character makes the recorded positions stale, so choosing blue must leave the green
  // as it is.
  QTest::keyClick(Editor(*form), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(Editor(*form), QStringLiteral("x"));
  Choose("MenuRubiColorBlue");
  EXPECT_EQ(ColourAt(2), QColor(0, 128, 0));
}

TEST_F(WindowTest, FailuresAreReportedListedAndScrolledTo) {
  QStringList lines;
  for (int i = 1; i <= 80; ++i)
    lines << (i == 3 || i == 7 || i == 32 ? QStringLiteral("龘と鬱と漢字") : QStringLiteral("かな"));
  Annotate(lines.join('\n'));

  ASSERT_EQ(dialogs.Messages().size(), 1);
  const int failures = form->Doc().Annotation().RubiErrCount();
  // The message counts places, not lines, and a line can hold more than one. Each of the three
  // lines has at least 龘, hence a lower bound and the recorded count in the expected text.
  EXPECT_GE(failures, 3);
  EXPECT_EQ(dialogs.Messages()[0],
            QString::number(failures) +
                QStringLiteral("箇所ルビを振れませんでした。\r下欄にその行が表示されていて\r"
                               "そこは<?>と表示されています。"));
  // The box lists a line once however many places failed in it, and numbers lines from 1.
  EXPECT_EQ(Child<FailedLinesBox>(*form, "MemoErrLines")->List(), QStringLiteral("ルビを振れなかった行:\n3,7,32"));
  EXPECT_TRUE(form->Doc().Annotation().RubiComplete);
  // The last failed line is scrolled to the top with the caret at its start.
  EXPECT_EQ(Editor(*form)->FirstVisibleLine(), 31);
  EXPECT_EQ(Editor(*form)->SelStart(), Editor(*form)->LineIndex(31));
}

TEST_F(WindowTest, RedoRubiRunsAgainFromTheTextBeforeThePass) {
  Annotate(QStringLiteral("一年生の漢字"));
  Choose("MenuExceptRubi1");  // runs the pass again
  // With this choice 一年生 gets no reading. The pass must start from the recorded text: run over its
  // own output, it would meet the brackets of the first pass, and BeforeRubiSL would hold them
  // too.
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("一年生の漢字<かんじ>\n"));
  EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, U16({u"一年生の漢字"}));

  // After an edit the editor no longer holds a pass's output: nothing happens.
  QTest::keyClicks(Editor(*form), QStringLiteral("x"));
  const QString edited = Editor(*form)->Text();
  Choose("MenuAllRubi");
  EXPECT_EQ(Editor(*form)->Text(), edited);
}

TEST_F(WindowTest, EditsEnableExecuteRecordTheTextAndClearIsSaved) {
  EXPECT_TRUE(form->Doc().IsSaved());
  Editor(*form)->setFocus();
  QTest::keyClicks(Editor(*form), QStringLiteral("abc"));
  EXPECT_TRUE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  EXPECT_FALSE(form->Doc().IsSaved());
  // The recorded text follows the typing, so it is current before a pass has run.
  EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, U16({u"abc"}));

  // The pass turns the button off, and the next key turns it on again.
  form->Btn1Click();
  EXPECT_FALSE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  QTest::keyClicks(Editor(*form), QStringLiteral("d"));
  EXPECT_TRUE(Child<QPushButton>(*form, "Btn1")->isEnabled());

  // Emptying the editor leaves the button as it is; the next text is black.
  Editor(*form)->selectAll();
  QTest::keyClick(Editor(*form), Qt::Key_Delete);
  EXPECT_TRUE(Editor(*form)->IsEmpty());
  EXPECT_TRUE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  EXPECT_EQ(Editor(*form)->currentCharFormat().foreground().color(), QColor(Qt::black));
}

// The edits run in order, each on what the one before left, so moving or removing one changes what
// the later ones act on. After each, the kept state is compared with a fresh computation over the
// whole text.
TEST_F(WindowTest, EditsKeepTheRecordedTextAndTheFailedLinesInStep) {
  // Each edit changes a few lines; what the window keeps must match what a
  // look at the whole text gives.
  Annotate(QStringLiteral("龘は\n一\n漢字\n\n𠮷と龘\n末"));
  RichEdit* editor = Editor(*form);
  // characterCount() includes the final paragraph separator, so one less is the last valid
  // position. Anything larger, such as 1 << 20, means the end of the text.
  auto at = [editor](int position) {
    QTextCursor c(editor->document());
    c.setPosition(std::min(position, editor->document()->characterCount() - 1));
    return c;
  };
  struct Edit {
    const char* name;
    std::function<void()> apply;
  } edits[] = {
      {"type", [&] { at(1).insertText(QStringLiteral("x")); }},
      {"split a line", [&] { at(3).insertText(QStringLiteral("\n")); }},
      {"join lines", [&] {
         // By now the first line has been split inside its <?> into 龘x< and ?>は. Positions 2 to 7
         // cover the < , the break and ?>は, so one removal joins the lines and takes the failure
         // away.
         QTextCursor c = at(2);
         c.setPosition(7, QTextCursor::KeepAnchor);
         c.removeSelectedText();
       }},
      {"paste lines with a failure", [&] { at(4).insertText(QStringLiteral("a\n鑿<?>\nb")); }},
      {"delete a failure", [&] {
         // The paste just before guarantees a <?> to find; the three characters from p are exactly
         // that marker.
         const int p = editor->Text().indexOf(QStringLiteral("<?>"));
         QTextCursor c = at(p);
         c.setPosition(p + 3, QTextCursor::KeepAnchor);
         c.removeSelectedText();
       }},
      {"end with a line break", [&] { at(1 << 20).insertText(QStringLiteral("\n")); }},
      {"remove the final break", [&] {
         // Deletes the break that the previous edit added at the end, which leaves the text as it
         // was before that edit.
         QTextCursor c = at(1 << 20);
         c.deletePreviousChar();
       }},
      {"undo", [&] { editor->undo(); }},
      {"everything", [&] {
         // Replaces the whole text in one edit, so nothing kept for the old lines may survive.
         QTextCursor c = at(0);
         c.setPosition(editor->document()->characterCount() - 1, QTextCursor::KeepAnchor);
         c.insertText(QStringLiteral("新<?>\n"));
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply();
    EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, SplitLines(ToU16(editor->Text())));
    // Searches the whole text for failures, with <> as the bracket pair in use.
    const auto failed = FindFailedLines(SplitLines(ToU16(editor->Text())), u"<>");
    EXPECT_EQ(Child<FailedLinesBox>(*form, "MemoErrLines")->List(),
              FromU16(FailedLinesText(failed)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

// Wraps the real service; watches the window at every request.
class WatchingService : public IFELanguage {
 public:
  // Takes over `inner` and runs `onRequest` before each of the two kinds of reading request. A
  // callback that throws therefore ends the request before the real service is reached, which the
  // failure tests below rely on.
  WatchingService(std::unique_ptr<IFELanguage> inner, std::function<void()> onRequest)
      : inner_(std::move(inner)), onRequest_(std::move(onRequest)) {}
  HRESULT Open() override { return inner_->Open(); }
  HRESULT Close() override { return inner_->Close(); }
  HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                      std::u16string& reading) override {
    onRequest_();
    return inner_->GetPhonetic(text, start, length, reading);
  }
  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading,
                        RunChoice* choice) override {
    onRequest_();
    return inner_->GetPhoneticAt(text, offset, reading, choice);
  }
  void SetContext(std::u16string_view line) override { inner_->SetContext(line); }

 private:
  std::unique_ptr<IFELanguage> inner_;
  std::function<void()> onRequest_;
};

TEST_F(WindowTest, BusyLabelAnimatesAndASecondPassWaits) {
  QStringList captions;
  int connections = 0;
  bool nested = false;
  // Only the ticks below move the dots: the clock's own would make the
  // captions depend on how fast the machine is.
  Child<QTimer>(*form, "Timer1")->stop();
  // Counts how often a service is asked for. A nested pass that really ran would ask for a second
  // one.
  form->SetReadingService([&]() -> std::unique_ptr<IFELanguage> {
    ++connections;
    return std::make_unique<WatchingService>(MeCabFactory()(), [&] {
      // The caption is noted before the tick, so the first one has no dots yet; a caption equal to
      // the last noted is skipped.
      if (captions.isEmpty() || captions.back() != Child<QLabel>(*form, "LblRubiing")->text())
        captions << Child<QLabel>(*form, "LblRubiing")->text();
      // A tick of the busy timer at every request, not left to the clock.
      form->Timer1Timer();
      EXPECT_TRUE(Child<QPlainTextEdit>(*form, "MemoErrLines")->isHidden());
      EXPECT_FALSE(Editor(*form)->isEnabled());
      // The flag limits the nested calls to the first request. They come while the pass is in the
      // middle of its work, where a second pass or a recolouring would change the text under it.
      if (!nested) {
        nested = true;
        form->Btn1Click();  // a second pass while one runs does nothing
        form->RecolorRubi();
      }
    });
  });
  QStringList lines;
  for (int i = 0; i < 300; ++i) lines << QStringLiteral("漢字を書く");
  Annotate(lines.join('\n'));

  EXPECT_EQ(connections, 1);
  // Stops the test if too few captions were seen, as the lines below index three of them.
  ASSERT_GE(captions.size(), 3);
  EXPECT_EQ(captions[0], QStringLiteral("ルビ振<ふ>り中<ちゅう>"));
  EXPECT_EQ(captions[1], QStringLiteral("ルビ振<ふ>り中<ちゅう>.."));
  EXPECT_EQ(captions[2], QStringLiteral("ルビ振<ふ>り中<ちゅう>..."));
  EXPECT_TRUE(Child<QLabel>(*form, "LblRubiing")->isHidden());
  EXPECT_TRUE(form->Doc().Annotation().RubiComplete);
}

TEST_F(WindowTest, ServiceThatFailsMidwayEndsThePassWithItsMessage) {
  form->SetReadingService([] {
    return std::make_unique<WatchingService>(MeCabFactory()(),
                                             [] { throw std::runtime_error("broken"); });
  });
  Annotate(QStringLiteral("漢字"));
  // The service's exception must not leave the pass: it becomes this one message, and the window
  // is usable again.
  EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("ルビ振りに失敗しました。(5)")});
  EXPECT_FALSE(form->Doc().Annotation().RubiComplete);
  EXPECT_FALSE(form->IsBusy());
  EXPECT_TRUE(Child<QLabel>(*form, "LblRubiing")->isHidden());
  EXPECT_TRUE(Editor(*form)->isEnabled());
}

// An error that leaves the pass or a batch (here every box raises, as a box
// that cannot be shown would) still ends the busy state: the editor is
// usable, the busy label gone, and the next pass runs.
TEST_F(WindowTest, AnErrorLeavingThePassLeavesTheWindowNotBusy) {
  const QString batchFile = dataDir.filePath(QStringLiteral("龘.txt"));
  QFile file(batchFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("龘\n").toUtf8());
  file.close();
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"the failed pass's box",
       [&] {
         // Two errors in a row: the service throws, the pass wants to report it, and showing that
         // box throws again. The second one is what leaves Btn1Click.
         form->SetReadingService([] {
           return std::make_unique<WatchingService>(MeCabFactory()(), [] { throw std::runtime_error("broken"); });
         });
         Type(QStringLiteral("漢字"));
         form->Btn1Click();
       }},
      {"the failures' box",
       [&] {
         // Needs a working service, which the end of the previous round has put back. The pass
         // itself succeeds, and the error comes from the box about 龘.
         Type(QStringLiteral("漢字と龘"));
         form->Btn1Click();
       }},
      {"a batch's question",
       [&] {
         // The file dialog is answered normally, so the batch gets as far as the box that throws.
         dialogs.fileAnswers.push_back(FileAnswer{{batchFile}, 1});
         form->MenuOpenFileAndSaveFileClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // File dialogs are let through; throwing there would end the batch case before it had begun.
    dialogs.onShow = [](const ScriptedDialogs::Shown& shown) {
      if (shown.kind == ScriptedDialogs::Kind::Message || shown.kind == ScriptedDialogs::Kind::Confirm ||
          shown.kind == ScriptedDialogs::Kind::Ask)
        throw std::runtime_error("no box");
    };
    EXPECT_THROW(c.run(), std::runtime_error);
    // Must be cleared before the next pass, or any box it shows would throw again.
    dialogs.onShow = nullptr;
    EXPECT_FALSE(form->IsBusy());
    EXPECT_TRUE(Child<QLabel>(*form, "LblRubiing")->isHidden());
    EXPECT_FALSE(Child<QPlainTextEdit>(*form, "MemoErrLines")->isHidden());
    EXPECT_TRUE(Editor(*form)->isEnabled());

    // Replaces the broken service of the first case, both for the pass here and for the cases that
    // follow.
    form->SetReadingService(MeCabFactory());
    Type(QStringLiteral("漢字"));
    form->Btn1Click();
    EXPECT_TRUE(form->Doc().Annotation().RubiComplete);
    EXPECT_TRUE(Editor(*form)->Text().startsWith(QStringLiteral("漢字<かんじ>")));
  }
}

TEST_F(WindowTest, NoServiceIsReportedAndAnEmptyEditorChangesNothing) {
  // No dictionary: the text stays and the user learns where it was looked for.
  form->SetReadingService([] { return std::unique_ptr<IFELanguage>(); });
  Type(QStringLiteral("漢字"));
  form->Btn1Click();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字"));
  EXPECT_TRUE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("/nowhere/ipadic")));
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("apt install mecab-ipadic-utf8")));
  // Forgets the message above, so the last check of this test covers the empty editor alone.
  dialogs.shown.clear();

  // With a working service again, the empty text is the one reason left for nothing to happen.
  form->SetReadingService(MeCabFactory());
  Editor(*form)->Clear();
  form->Btn1Click();
  EXPECT_TRUE(form->Doc().Annotation().BeforeRubiSL.empty());
  EXPECT_FALSE(form->Doc().Annotation().RubiComplete);
  EXPECT_TRUE(Child<QLabel>(*form, "LblRubiing")->isHidden());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowTest, GutterNumbersLineOneAndEveryFifthLevelWithTheirLines) {
  form->DrawLineNumbers();
  EXPECT_TRUE(Child<LineNumberGutter>(*form, "ImgLineNo")->Labels().empty());  // an empty editor has no lines

  QStringList lines;
  for (int i = 1; i <= 30; ++i) lines << QString::number(i);
  Type(lines.join('\n'));
  form->DrawLineNumbers();
  const auto& labels = Child<LineNumberGutter>(*form, "ImgLineNo")->Labels();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, QStringLiteral("1"));
  EXPECT_EQ(labels[1].text, QStringLiteral("5"));
  // Each number is vertically centred on its own line, not on the one below.
  const QFontMetrics metrics(Child<LineNumberGutter>(*form, "ImgLineNo")->LabelFont());
  for (const auto& label : labels) {
    const int line = label.text.toInt() - 1;
    const int top = Editor(*form)->PosFromChar(Editor(*form)->LineIndex(line)).y();
    const int nextTop = Editor(*form)->PosFromChar(Editor(*form)->LineIndex(line + 1)).y();
    // Compares the middle of the number with the middle of its line, taken between its top and the
    // next line's. With tops at 20 and 40 that is 30, and two pixels either way are allowed for
    // rounding.
    EXPECT_LE(std::abs(label.topLeft.y() + metrics.height() / 2 - (top + nextTop) / 2), 2)
        << label.text.toStdString();
    EXPECT_LT(top, Child<LineNumberGutter>(*form, "ImgLineNo")->height());
  }
  // Scrolled down, the numbering follows the first visible line.
  Editor(*form)->LineScroll(10);
  form->DrawLineNumbers();
  ASSERT_FALSE(Child<LineNumberGutter>(*form, "ImgLineNo")->Labels().empty());
  EXPECT_EQ(Child<LineNumberGutter>(*form, "ImgLineNo")->Labels()[0].text, QStringLiteral("15"));
}

// A text of millions of lines has seven-digit numbers: the gutter widens for
// them, and the editor beside it narrows; a short text gives the room back.
TEST_F(WindowTest, TheGutterHoldsTheLastLinesNumber) {
  auto* gutter = Child<LineNumberGutter>(*form, "ImgLineNo");
  const int sixDigits = gutter->width();
  const int editorRight = Editor(*form)->geometry().right();
  // 1234567 breaks make 1234568 lines, so the last number has seven digits.
  Type(QString(1234567, QLatin1Char('\n')));
  Editor(*form)->LineScroll(1234560);
  form->DrawLineNumbers();
  const QFontMetrics metrics(gutter->LabelFont());
  // At least one digit wider than before, which is the room the seventh digit needs.
  EXPECT_GE(gutter->width(), sixDigits + metrics.horizontalAdvance(QLatin1Char('0')));
  // The right edge stays put, so the wider gutter takes its room from the editor's left side.
  EXPECT_EQ(Editor(*form)->geometry().right(), editorRight);
  EXPECT_GT(Editor(*form)->x(), gutter->x() + gutter->width());
  ASSERT_FALSE(gutter->Labels().empty());
  for (const auto& label : gutter->Labels()) {
    EXPECT_EQ(label.text.size(), 7);
    // A number that starts left of this would be cut off at the gutter's edge.
    EXPECT_GE(label.topLeft.x(), 1) << label.text.toStdString();
  }
  Type(QStringLiteral("短い"));
  form->DrawLineNumbers();
  EXPECT_EQ(gutter->width(), sixDigits);
}

// A key that widens the widest line of unwrapped text reflows it; the change
// handler draws the gutter from the new layout, so the reflow draws nothing
// more. A reflow that nobody drew after still moves the numbers.
TEST_F(WindowTest, AKeyThatWidensTheTextDrawsTheGutterOnce) {
  auto* gutter = Child<LineNumberGutter>(*form, "ImgLineNo");
  ASSERT_FALSE(Editor(*form)->WordWrap());
  // The 200 wide characters make the first line the widest, so inserting into it changes the
  // document's width.
  Type(QString(200, QChar(u'漢')) + QStringLiteral("\nかな"));
  // Lets the reflow from typing finish before the counter is connected, so it is not counted.
  QCoreApplication::processEvents();
  int reflows = 0;
  QObject::connect(gutter, &LineNumberGutter::EditorReflowed, form.get(), [&] { ++reflows; });
  const qreal width = Editor(*form)->document()->documentLayout()->documentSize().width();
  QTextCursor caret(Editor(*form)->document());
  caret.setPosition(100);
  Editor(*form)->setTextCursor(caret);
  Editor(*form)->insertPlainText(QStringLiteral("字字"));
  QCoreApplication::processEvents();
  // Makes sure the text did get wider; without that, a count of zero would prove nothing.
  ASSERT_GT(Editor(*form)->document()->documentLayout()->documentSize().width(), width);
  EXPECT_EQ(reflows, 0);
  ASSERT_FALSE(gutter->Labels().empty());
  EXPECT_EQ(gutter->Labels()[0].text, QStringLiteral("1"));

  // Wrapping changes the layout but not the text, so no change handler draws the gutter, and the
  // reflow has to be reported, exactly once.
  Editor(*form)->SetWordWrap(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(reflows, 1);
}

}  // namespace
}  // namespace kanasoe
