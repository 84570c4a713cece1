/*
 * Carries documents between files and the editor's QTextDocument. Loading takes the bytes of a
 * file, decodes them and puts them in as rich or plain text; both public fill functions share
 * FillFromBytes and differ in how plain text is set and which brackets readings get. Saving
 * chooses the format by the file name and ends in WriteFileAtomically. Whether a document is long
 * is worked out from its counts, without building its text.
 */
#include "documents/qt/document_io.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <functional>
#include <string_view>
#include <system_error>

#include "documents/document_bytes.h"
#include "base/file_access.h"
#include "documents/document.h"
#include "documents/file_names.h"
#include "rtf/qt/rich_text_rtf.h"

namespace kanasoe {

std::filesystem::path ToPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString FromPath(const std::filesystem::path& file) {
  // This needs native() to be a std::string, as it is on POSIX systems.
  return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

QByteArray ReadDocumentFile(const QString& file) {
  return QByteArray::fromStdString(ReadDocumentBytes(ToPath(file), kMaxWindowDocumentBytes));
}

namespace {

std::optional<QString> FillFromBytes(const QByteArray& bytes, QTextDocument& document,
                                     const std::function<void(QString)>& setText,
                                     std::u16string_view RubiChar = {}) {
  DecodedDocument decoded =
      DecodeDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (decoded.IsRtf) {
    // Must come before FillDocument, so that the readings are already plain text in the runs it
    // inserts. With RubiChar empty they take the form ｜漢字《かんじ》.
    PutRubyInBrackets(decoded.Rich, RubiChar);
    FillDocument(decoded.Rich, document);
  } else {
    QString text = QString::fromStdU16String(decoded.Text);
    decoded.Text = {};  // a long text is not held twice over
    setText(std::move(text));
  }
  // The content is in place by now, so nothing returned means only that there is no codec name to
  // show.
  if (!decoded.EncodingName) return std::nullopt;
  return QString::fromStdU16String(*decoded.EncodingName);
}

}  // namespace

std::optional<QString> FillDocumentFromBytes(const QByteArray& bytes, QTextDocument& document) {
  return FillFromBytes(bytes, document,
                       [&document](const QString& text) { document.setPlainText(text); });
}

std::optional<QString> FillEditorFromBytes(const QByteArray& bytes, QPlainTextEdit& editor,
                                           const std::function<void(QString)>& setText,
                                           std::u16string_view RubiChar) {
  QTextDocument& document = *editor.document();
  std::optional<QString> name = FillFromBytes(bytes, document, setText, RubiChar);
  // A new cursor stands at position 0 with no selection; it is set after the fill, replacing
  // whatever position that left.
  editor.setTextCursor(QTextCursor(&document));
  return name;
}

// Example: "ab" and "cd" in two blocks have a characterCount of 6, so units is 5 + 1 = 6, the last
// line's missing CR LF makes it 8, and 16 bytes are compared with the limit.
bool IsLongDocument(const QTextDocument& document) {
  // characterCount() counts one unit for every block's end; CR LF is two.
  std::size_t units = static_cast<std::size_t>(document.characterCount()) - 1 +
                      static_cast<std::size_t>(document.blockCount()) - 1;
  // A final line break does not start another line, but ends the last one.
  const bool endsWithBreak = document.blockCount() > 1 && document.lastBlock().length() <= 1;
  // An empty document has a characterCount of 1 and stays at 0 units. "ab" with a final break has
  // 4 units already and gets no more.
  if (!endsWithBreak && document.characterCount() > 1) units += 2;
  return IsLongText(units * 2);
}

QByteArray DocumentFileBytes(const QTextDocument& document, const QString& file, bool packedLines) {
  if (IsPlainTextName(ToPath(file))) {
    // toRawText keeps U+2029 between blocks and U+2028 within them, which PlainTextFileBytes
    // writes as CR LF; it also leaves no-break spaces as they are, where toPlainText would make
    // them ordinary spaces.
    QString text = document.toRawText();
    text.remove(QChar::ObjectReplacementCharacter);  // pictures have no text
    return QByteArray::fromStdString(PlainTextFileBytes(text.toStdU16String()));
  }
  return WriteRtfFromDocument(document, packedLines);
}

void SaveDocumentFile(const QTextDocument& document, const QString& file, bool packedLines) {
  if (!IsPlainTextName(ToPath(file))) {
    // Written in its two parts: a long text is not copied once more to join them.
    const RtfParts parts = WriteRtfPartsFromDocument(document, packedLines);
    WriteFileAtomically(ToPath(file), {parts.Header, parts.Body});
    return;
  }
  // Only plain-text names get this far, so packedLines has no effect on these bytes.
  const QByteArray bytes = DocumentFileBytes(document, file, packedLines);
  WriteFileAtomically(ToPath(file),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace kanasoe
