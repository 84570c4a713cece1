/*
 * Tests the bridge between QTextDocument and RTF in both directions, along with the neutral
 * document form between them. Most tests build a document through a cursor with Format, write or
 * read it, then compare text and formats. LooksOf flattens a document into one Look per text
 * position, so two documents can match even when their fragments are split differently. The main
 * function creates the Qt application that fonts and documents need before the tests run.
 */
#include "rtf/qt/rich_text_rtf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "rtf/rtf_writer.h"

namespace kanasoe {
namespace {

// What a character's format says, in comparable form.
struct Look {
  QString family;
  double pointSize;
  bool bold;
  bool italic;
  bool underline;
  bool colored;
  QColor color;
  bool operator==(const Look&) const = default;
};

// GoogleTest prints a Look through this when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Look& look) {
  return os << look.family.toStdString() << " " << look.pointSize << (look.bold ? " bold" : "")
            << (look.italic ? " italic" : "") << (look.underline ? " underline" : "") << " "
            << (look.colored ? look.color.name().toStdString() : "default");
}

// The look of every character, block separators left out.
std::vector<Look> LooksOf(const QTextDocument& document) {
  std::vector<Look> looks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      const QStringList families = format.fontFamilies().toStringList();
      // value(0) gives an empty name when no family is set, where indexing would fail. The brush
      // style tells text without a colour from text explicitly made black, since both may report
      // black as their colour.
      const Look look{families.value(0), format.fontPointSize(), format.fontWeight() >= QFont::Bold,
                      format.fontItalic(), format.fontUnderline(),
                      format.foreground().style() != Qt::NoBrush, format.foreground().color()};
      // A fragment's length counts UTF-16 units, so a character outside the BMP adds two looks.
      looks.insert(looks.end(), static_cast<std::size_t>(it.fragment().length()), look);
    }
  }
  return looks;
}

QTextCharFormat Format(const QString& family, double size, QColor color = {}, bool bold = false,
                       bool italic = false, bool underline = false) {
  QTextCharFormat format;
  format.setFontFamilies({family});
  format.setFontPointSize(size);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setFontUnderline(underline);
  // A default QColor is invalid and leaves the foreground unset, which LooksOf reports as not
  // colored.
  if (color.isValid()) format.setForeground(color);
  return format;
}

TEST(RichTextRtf, DocumentRoundTripKeepsTextFontsAndColours) {
  QTextDocument source;
  QTextCursor cursor(&source);
  cursor.insertText(QStringLiteral("漢字"), Format(QStringLiteral("ＭＳ ゴシック"), 12));
  cursor.insertText(QStringLiteral("<かんじ>"), Format(QStringLiteral("ＭＳ ゴシック"), 12, Qt::red));
  cursor.insertText(QStringLiteral("を書く\t𠮷"), Format(QStringLiteral("ＭＳ ゴシック"), 12));
  cursor.insertBlock();
  // RTF sizes are whole half points, so 10.5 is written as \fs21 and comes back exactly.
  cursor.insertText(QStringLiteral("Bold") + QChar(QChar::LineSeparator) + QStringLiteral("next"),
                    Format(QStringLiteral("Arial"), 10.5, QColor(0, 128, 255), true, true, true));
  cursor.insertBlock();  // an empty last paragraph

  const QByteArray rtf = WriteRtfFromDocument(source);
  QTextDocument copy;
  ReadRtfIntoDocument(rtf, copy);

  // toRawText keeps U+2028 and U+2029 apart, whereas toPlainText would turn both into line feeds
  // and hide a mix-up.
  EXPECT_EQ(copy.toRawText(), source.toRawText()) << rtf.toStdString();
  EXPECT_EQ(copy.blockCount(), 3);
  // 2 + 5 + 6 units in the first paragraph and 9 in the second. The fixed count keeps the next
  // comparison from passing on two empty lists.
  ASSERT_EQ(LooksOf(source).size(), 22u);
  EXPECT_EQ(LooksOf(copy), LooksOf(source)) << rtf.toStdString();
}

// Written a paragraph at a time, a document gives the bytes it gives written
// whole, fonts and colours in the tables in the order the text uses them.
TEST(RichTextRtf, AParagraphAtATimeWritesWhatTheWholeDocumentWrites) {
  QTextDocument plain;
  plain.setPlainText(QStringLiteral("一行目\n\n三行目\u2028続き\n"));
  QTextDocument formatted;
  QTextCursor cursor(&formatted);
  const QString gothic = QStringLiteral("ＭＳ ゴシック");
  cursor.insertText(QStringLiteral("Bold"),
                    Format(QStringLiteral("Arial"), 10.5, QColor(0, 128, 255), true));
  cursor.insertText(QStringLiteral("漢字\u2028"), Format(gothic, 12));
  cursor.insertText(QStringLiteral("<かんじ>"), Format(gothic, 12, Qt::red));
  cursor.insertBlock();
  // Red comes a second time here and must reuse its table entry: the blue is \cf1 and red \cf2.
  // The default font holds \f0 although Arial is used first.
  cursor.insertText(QStringLiteral("末"), Format(QStringLiteral("Noto Sans CJK JP"), 14, Qt::red));
  QTextDocument empty;
  for (const QTextDocument* document : {&plain, &formatted, &empty}) {
    for (bool separatorsEnd : {false, true}) {
      const std::string whole = rtf::WriteRtf(ToRtfDocument(*document, separatorsEnd));
      const RtfParts parts = WriteRtfPartsFromDocument(*document, separatorsEnd);
      EXPECT_EQ(parts.Header + parts.Body, whole);
      EXPECT_EQ(WriteRtfFromDocument(*document, separatorsEnd).toStdString(), whole);
    }
  }
  // Line separators end paragraphs when asked to.
  EXPECT_EQ(ToRtfDocument(formatted, false).paragraphs.size(), 2u);
  // The separator after 漢字 splits the first block in two, which makes three paragraphs with the
  // second block.
  EXPECT_EQ(ToRtfDocument(formatted, true).paragraphs.size(), 3u);
}

// The file LibreOffice writes for bold 20 pt Japanese ({\dbch\afs40\ab\dbch ...}).
TEST(RichTextRtf, OpensLibreOfficesJapaneseBoldAt20Points) {
  QFile file(QStringLiteral(KANASOE_RTF_TEST_DATA "/lo_ja_bold20.rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  ReadRtfIntoDocument(file.readAll(), document);
  const QTextBlock first = document.begin();
  EXPECT_EQ(first.text(), QStringLiteral("漢字を書く"));
  const std::vector<Look> looks = LooksOf(document);
  ASSERT_FALSE(looks.empty());
  EXPECT_TRUE(looks[0].bold);
  EXPECT_EQ(looks[0].pointSize, 20.0);
  // Separators have no look, so the index equal to the first block's length, 5, is the first
  // character of the following text.
  EXPECT_FALSE(looks[static_cast<std::size_t>(first.text().size())].bold);  // 普通の文
}

TEST(RichTextRtf, UnformattedTextTakesTheDocumentDefaults) {
  QTextDocument source;
  source.setDefaultFont(QFont(QStringLiteral("Noto Sans CJK JP"), 14));
  source.setPlainText(QStringLiteral("かな"));
  const rtf::Document model = ToRtfDocument(source);
  ASSERT_EQ(model.paragraphs.size(), 1u);
  const rtf::CharFormat& format = model.paragraphs[0].runs.at(0).format;
  EXPECT_EQ(format.fontFamily, u"Noto Sans CJK JP");
  EXPECT_EQ(format.pointSize, 14.0);
  // The default font is written out as a real family and size, but an unset colour stays unset so
  // that readers use their own text colour.
  EXPECT_FALSE(format.color.has_value());
}

TEST(RichTextRtf, ReadingReplacesTheContentInOneEdit) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("old text"));
  QString rtf = QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}");
  // The group ends the red after each b, so the next a is back in the default colour.
  for (int i = 0; i < 500; ++i) rtf += QStringLiteral("a{\\cf1 b}\\par ");
  rtf += QStringLiteral("}");

  QSignalSpy changes(&document, &QTextDocument::contentsChange);
  ReadRtfIntoDocument(rtf.toLatin1(), document);

  EXPECT_LE(changes.count(), 2);  // clearing, then one change for the whole fill
  // The old text must not come back through undo, yet undo has to work for later edits.
  EXPECT_FALSE(document.isUndoAvailable());
  EXPECT_TRUE(document.isUndoRedoEnabled());
  // The last \par ends its paragraph without opening another, so 500 of them give 500 blocks, not
  // 501.
  EXPECT_EQ(document.blockCount(), 500);
  EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("ab\nab\n")));
  QTextCursor cursor(&document);
  // A cursor without a selection reports the format of the character before it.
  cursor.setPosition(2);  // after "ab": the format of "b"
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
}

}  // namespace
}  // namespace kanasoe

int main(int argc, char** argv) {
  // Runs first because it removes GoogleTest's own flags from argv before Qt reads the rest.
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest's discovery) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
