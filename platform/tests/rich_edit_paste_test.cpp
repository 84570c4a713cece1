// What is pasted or dropped into the box: rich text keeps its characters'
// formats and loses what a line-based box cannot hold (tables become lines,
// pictures are left out); in plain-text mode only the text arrives.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/rich_edit.h"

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

}  // namespace
}  // namespace kanasoe
