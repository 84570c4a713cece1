// Loading files the test writes into a QTextDocument and saving it back, as
// the window does, with the bytes on disk checked.
#include "documents/qt/document_io.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "encoding/code_pages.h"
#include "documents/document_bytes.h"
#include "base/file_access.h"
#include "rtf/rtf_reader.h"
#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::u16string kNovel = u"吾輩は猫である。名前はまだ無い。";

QString Q(const std::filesystem::path& path) { return FromPath(path); }

// Starts with the byte order mark U+FEFF: FF FE 00 00 in little-endian order, 00 00 FE FF in
// big-endian. The little-endian form begins with the same two bytes as a UTF-16LE mark, so loading
// has to tell the two apart.
std::string Utf32(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  auto put = [&](char32_t c) {
    const char b[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
    if (bigEndian) bytes += {b[3], b[2], b[1], b[0]};
    else bytes += {b[0], b[1], b[2], b[3]};
  };
  put(0xFEFF);
  for (char16_t c : text) put(c);  // the test texts are all in the BMP
  return bytes;
}

// Runs one sentence through the whole loading path, from a file on disk to the document's text and
// the label, once for each encoding.
TEST(DocumentLoading, EachEncodingLoadsWithItsLabel) {
  const std::string utf8 = "\xE5\x90\xBE\xE8\xBC\xA9\xE3\x81\xAF\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82"
                           "\xE3\x82\x8B\xE3\x80\x82\xE5\x90\x8D\xE5\x89\x8D\xE3\x81\xAF\xE3\x81\xBE"
                           "\xE3\x81\xA0\xE7\x84\xA1\xE3\x81\x84\xE3\x80\x82";
  // Asked for rather than spelled out, as is the system code page's name further down: these rows
  // check which code page was chosen, not how its name is worded.
  const std::u16string utf8Name = CodePageDisplayName(kCodePageUTF8);
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string label;
    std::u16string text;
  } cases[] = {
      {"sjis.txt",
       "\x8C\xE1\x94\x79\x82\xCD\x94\x4C\x82\xC5\x82\xA0\x82\xE9\x81\x42\x96\xBC\x91\x4F\x82\xCD"
       "\x82\xDC\x82\xBE\x96\xB3\x82\xA2\x81\x42",
       u"932  (日本語 (シフト JIS))", kNovel},
      {"euc.txt",
       "\xB8\xE3\xC7\xDA\xA4\xCF\xC7\xAD\xA4\xC7\xA4\xA2\xA4\xEB\xA1\xA3\xCC\xBE\xC1\xB0\xA4\xCF"
       "\xA4\xDE\xA4\xC0\xCC\xB5\xA4\xA4\xA1\xA3",
       u"20932  (日本語 (EUC))", kNovel},
      {"jis.txt",
       "\x1B\x24\x42\x38\x63\x47\x5A\x24\x4F\x47\x2D\x24\x47\x24\x22\x24\x6B\x21\x23\x4C\x3E\x41"
       "\x30\x24\x4F\x24\x5E\x24\x40\x4C\x35\x24\x24\x21\x23\x1B\x28\x42",
       u"50220  (日本語 (JIS))", kNovel},
      {"utf8.txt", utf8, utf8Name, kNovel},
      {"utf8bom.txt", "\xEF\xBB\xBF" + utf8, utf8Name, kNovel},
      {"utf16le.txt", std::string(test::kMarkUtf16LE) + test::Utf16LE(kNovel), u"1200  (Unicode)", kNovel},
      {"utf16be.txt", std::string(test::kMarkUtf16BE) + test::Utf16BE(kNovel),
       u"1201  (Unicode - Big-Endian)", kNovel},
      {"utf32le.txt", Utf32(kNovel, false), u"", kNovel},
      {"utf32be.txt", Utf32(kNovel, true), u"", kNovel},
      {"ascii.txt", "7-bit text", CodePageDisplayName(SystemCodePage()), u"7-bit text"},
      // RTF under a ".txt" name loads as rich text all the same.
      {"rich.txt", "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}\\cf1 \\u21566?\\u23383?}",
       CodePageDisplayName(SystemCodePage()), u"吾字"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / c.name, c.bytes);
    QTextDocument document;
    const auto name = FillDocumentFromBytes(ReadDocumentFile(Q(dir / c.name)), document);
    // The name is dereferenced next, so the test must stop here when there is none.
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(EncodingLabel(name->toStdU16String()), u"エンコードの種類:" + c.label);
    // Each expected text is a single paragraph, so the raw text holds no U+2029 and can be
    // compared directly.
    EXPECT_EQ(document.toRawText().toStdU16String(), c.text);
  }
  // The RTF's colour came along.
  QTextDocument document;
  FillDocumentFromBytes(ReadDocumentFile(Q(dir / "rich.txt")), document);
  QTextCursor cursor(&document);
  // A cursor's format is that of the character before it, so position 1 reads the first character.
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 255));
}

// The file name is not ASCII, so this also shows that it survives the way from QString to path and
// into the message.
TEST(DocumentLoading, AMissingFileIsAnErrorNamingIt) {
  TempDir dir;
  try {
    ReadDocumentFile(Q(dir / "ない.txt"));
    FAIL() << "no error";
  } catch (const FileReadError& error) {
    EXPECT_NE(std::string(error.what()).find("ない.txt"), std::string::npos) << error.what();
  }
}

// The limit is 50,000 bytes, which is 25,000 UTF-16 units. With 24,997 characters and a final
// break the count is 24,997 + 2 = 24,999 units, just short: the break must not add a second CR LF.
// Two lines of 12,498 each get their own CR LF: 2 × 12,500 = 25,000 units, which is long.
TEST(DocumentLoading, LongDocumentsAreCountedWithCrLf) {
  struct Case {
    QString text;
    bool isLong;
  } cases[] = {
      {QString(24998, QChar(u'あ')), true},                  // 24,998 + CR LF = 25,000 units
      {QString(24997, QChar(u'あ')), false},
      {QString(24997, QChar(u'あ')) + u'\n', false},         // a final break ends the line
      {QString(12498, QChar(u'a')) + u'\n' + QString(12498, QChar(u'b')), true},
      {QString(), false},
  };
  for (const Case& c : cases) {
    QTextDocument document;
    document.setPlainText(c.text);
    EXPECT_EQ(IsLongDocument(document), c.isLong) << c.text.size();
  }
}

// A document with text in red, as a pass leaves it.
void FillAnnotated(QTextDocument& document) {
  // The final break leaves an empty last block, so saving is also checked for ending in exactly
  // one CR LF.
  document.setPlainText(QStringLiteral("漢字<かんじ>を書<か>く\n2行目\n"));
  QTextCursor cursor(&document);
  QTextCharFormat red;
  red.setForeground(QColor(255, 0, 0));
  // Start and length of each reading with its brackets: "<かんじ>" covers positions 2 to 6, "<か>"
  // positions 9 to 11.
  for (auto [start, length] : {std::pair{2, 5}, std::pair{9, 3}}) {
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(red);
  }
}

// Only the exact extension ".txt" gives plain text. "memo.TXT" differs in case, "memo" has no
// extension, and "a.txt.bak" counts as ".bak", so all of these must come out as RTF.
TEST(DocumentSaving, TxtIsUtf16WithMarkAndCrLfAnythingElseRtf) {
  TempDir dir;
  QTextDocument document;
  FillAnnotated(document);
  const std::string utf16 = std::string(test::kMarkUtf16LE) +
                            test::Utf16LE(u"漢字<かんじ>を書<か>く\r\n2行目\r\n");
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {{"memo.txt", true}, {"memo.TXT", false}, {"memo.rtf", false},
               {"memo", false},    {"a.txt.bak", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveDocumentFile(document, Q(dir / c.name));
    const std::string bytes = ReadBytes(dir / c.name);
    if (c.plain) {
      EXPECT_EQ(bytes, utf16);
      continue;
    }
    ASSERT_TRUE(rtf::LooksLikeRtf(bytes));
    // Read back: the same text, and the readings still red.
    QTextDocument back;
    FillDocumentFromBytes(ReadDocumentFile(Q(dir / c.name)), back);
    EXPECT_EQ(back.toPlainText(), document.toPlainText());
    // Position p reads the format of the character before it, so the loop starts at 1; the last
    // valid position is one less than the character count.
    for (int position = 1; position <= back.characterCount() - 1; ++position) {
      QTextCursor a(&document), b(&back);
      a.setPosition(position);
      b.setPosition(position);
      // Compares whether each side is red instead of the colours themselves, since text without a
      // set colour need not come back with an identical format.
      EXPECT_EQ(b.charFormat().foreground().color() == QColor(255, 0, 0),
                a.charFormat().foreground().color() == QColor(255, 0, 0))
          << position;
    }
  }
}

// The old content must survive byte for byte when the new content cannot be written in full.
TEST(DocumentSaving, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string old = std::string(test::kMarkUtf16LE) + test::Utf16LE(u"元の文書");
  WriteBytes(dir / "memo.txt", old);
  QTextDocument document;
  // 4,000 characters of two bytes each, plus the two-byte mark, make 8,002 bytes, well over the
  // limit set below.
  document.setPlainText(QString(4000, QChar(u'字')));
  {
    // The inner braces end the limit's life before the file is read back.
    test::FileSizeLimit limit(1000);  // the new content cannot reach the disk
    EXPECT_THROW(SaveDocumentFile(document, Q(dir / "memo.txt")), FileWriteError);
  }
  EXPECT_EQ(ReadBytes(dir / "memo.txt"), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"memo.txt"});  // no temporary file left
}

}  // namespace
}  // namespace kanasoe

// The tests bring their own main because text documents with fonts and colours need a
// QGuiApplication, which has to live until the last test has run.
int main(int argc, char** argv) {
  // Must come before the application is built, as Qt picks its platform plugin then. "offscreen"
  // lets the tests run without a display; a value already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
