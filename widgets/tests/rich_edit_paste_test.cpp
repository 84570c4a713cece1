// What is pasted or dropped into the box: rich text keeps its characters'
// formats and loses what a line-based box cannot hold (tables become lines,
// pictures are left out); in plain-text mode only the text arrives.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <limits>

#include "widgets/rich_edit.h"

namespace kanasoe {
namespace {

// A subclass only to reach the protected paste entry point.
class PasteTarget : public RichEdit {
 public:
  void Paste(const QString& html, const QString& text) {
    QMimeData data;
    data.setHtml(html);
    data.setText(text);
    ASSERT_TRUE(canInsertFromMimeData(&data));
    insertFromMimeData(&data);
  }
  void PastePlain(const QString& text) {
    QMimeData data;
    data.setText(text);
    insertFromMimeData(&data);
  }
  QTextCharFormat FormatAt(int position) const {
    QTextCursor c(document());
    c.setPosition(position);
    return c.charFormat();  // of the character before the position
  }
};

TEST(RichEditPaste, RichTextKeepsItsCharacterFormats) {
  PasteTarget edit;
  edit.Paste(QStringLiteral("<b>漢</b><span style=\"color:#ff0000\">字</span>を"), QStringLiteral("漢字を"));
  EXPECT_EQ(edit.Text(), QStringLiteral("漢字を"));
  EXPECT_EQ(edit.FormatAt(1).fontWeight(), QFont::Bold);
  EXPECT_EQ(edit.FormatAt(2).foreground().color(), QColor(Qt::red));
  EXPECT_NE(edit.FormatAt(3).fontWeight(), QFont::Bold);
}

TEST(RichEditPaste, WhatALineBoxCannotHoldIsFlattened) {
  struct Case {
    const char* why;
    QString html;
    QString text;  // the box's text afterwards
  };
  const Case cases[] = {
      {"paragraphs become lines", QStringLiteral("<p>一行</p><p>二行</p>"), QStringLiteral("一行\n二行")},
      {"a picture is left out", QStringLiteral("前<img src=\"missing.png\">後"), QStringLiteral("前後")},
  };
  for (const Case& c : cases) {
    PasteTarget edit;
    edit.Paste(c.html, c.text);
    EXPECT_EQ(edit.Text(), c.text) << c.why;
  }
  // Table cells each become a line of their own, in reading order.
  PasteTarget edit;
  edit.Paste(QStringLiteral("<table><tr><td>漢</td><td>字</td></tr><tr><td>山</td><td>川</td></tr></table>"),
             QStringLiteral("漢\t字\n山\t川"));
  QStringList cells = edit.Lines();
  cells.removeAll(QString());
  EXPECT_EQ(cells, QStringList({"漢", "字", "山", "川"}));
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
    EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockAlignment));
}

TEST(RichEditPaste, PlainTextModeTakesTheTextOnly) {
  PasteTarget edit;
  edit.SetPlainTextMode(true);
  edit.Paste(QStringLiteral("<b>漢字</b>"), QStringLiteral("漢字"));
  EXPECT_EQ(edit.Text(), QStringLiteral("漢字"));
  EXPECT_NE(edit.FormatAt(1).fontWeight(), QFont::Bold);
}

TEST(RichEditPaste, ReplacesTheSelection) {
  PasteTarget edit;
  edit.SetText(QStringLiteral("前中後"));
  edit.SetSel(1, 1);
  edit.Paste(QStringLiteral("<i>間</i>"), QStringLiteral("間"));
  EXPECT_EQ(edit.Text(), QStringLiteral("前間後"));
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_TRUE(edit.FormatAt(2).fontItalic());
}

// A long plain text pasted is packed, and the box's own text with it: the
// lines are those of the same paste into a box that packs nothing.
TEST(RichEditPaste, ALongPlainTextIsPackedAsItComes) {
  QStringList pasted;
  for (int i = 0; i < 200; ++i) pasted << QStringLiteral("行%1").arg(i);
  const QString text = pasted.join(QLatin1Char('\n')) + QLatin1Char('\n');
  for (const QString& before : {QString(), QStringLiteral("前\n後")}) {
    SCOPED_TRACE(before.toStdString());
    PasteTarget packed, plain;
    packed.SetPackingFrom(100);
    plain.SetPackingFrom(std::numeric_limits<int>::max());
    for (PasteTarget* box : {&packed, &plain}) {
      box->SetText(before);
      box->SetWordWrap(true);
      box->SetSel(before.size() / 2, 0);
      box->PastePlain(text);
    }
    EXPECT_TRUE(packed.PackedLines());
    EXPECT_FALSE(packed.WordWrap());
    EXPECT_LT(packed.document()->blockCount(), 10);
    EXPECT_EQ(packed.Text(), plain.Text());
    EXPECT_EQ(packed.LineCount(), plain.LineCount());
    EXPECT_EQ(packed.LineIndex(150), plain.LineIndex(150));
    EXPECT_EQ(packed.SelStart(), plain.SelStart());
    // Undone and done again, the lines are still found alike.
    for (void (QPlainTextEdit::*step)() : {&QPlainTextEdit::undo, &QPlainTextEdit::redo}) {
      (packed.*step)();
      (plain.*step)();
      EXPECT_EQ(packed.Text(), plain.Text());
      EXPECT_EQ(packed.LineCount(), plain.LineCount());
      EXPECT_EQ(packed.LineIndex(plain.LineCount() - 1), plain.LineIndex(plain.LineCount() - 1));
    }
  }

  // A short paste, or a box whose text holds separators of its own, is not packed.
  PasteTarget own;
  own.SetPackingFrom(100);
  own.SetText(QStringLiteral("a\u2028b"));
  own.PastePlain(text);
  EXPECT_FALSE(own.PackedLines());
  own.SetText(QString());
  own.PastePlain(QStringLiteral("x\ny"));
  EXPECT_FALSE(own.PackedLines());
}

}  // namespace
}  // namespace kanasoe
