// Loading files into the editor's document and saving it, as the window does.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QTextDocument;
class QPlainTextEdit;

namespace kanasoe {

// File names cross between Qt and the file system only through these.
std::filesystem::path ToPath(const QString& file);
QString FromPath(const std::filesystem::path& file);

// The whole file, as the window holds it: at most kMaxWindowDocumentBytes.
// Throws FileReadError (what() names the file and says why) when it is
// missing, cannot be read, is too large or is no file.
QByteArray ReadDocumentFile(const QString& file);

// Replaces the document's content with the file's bytes: RTF as formatted
// text, anything else as plain text decoded with the detected encoding. The
// undo history is cleared. Returns the codec's name for the encoding label,
// or nothing when the content could not be decoded (the document then holds
// whatever was read).
std::optional<QString> FillDocumentFromBytes(const QByteArray& bytes, QTextDocument& document);

// The same for the document of an editor, with the caret put at the start;
// plain text goes in through `setText`, the editor's own way of taking it.
// RTF phonetic guides are shown as their base with the reading in the
// brackets `RubiChar` (漢字<かんじ>), which the pass keeps.
std::optional<QString> FillEditorFromBytes(const QByteArray& bytes, QPlainTextEdit& editor,
                                           const std::function<void(QString)>& setText,
                                           std::u16string_view RubiChar = u"<>");

// The document's text with its lines each followed by CR LF, measured in
// UTF-16 bytes, reaches the limit above which the editor does not wrap.
bool IsLongDocument(const QTextDocument& document);

// What saving writes for `file`: FF FE and UTF-16LE text with CR LF when its
// extension is exactly ".txt", RTF (fonts and colours kept) for any other.
// `packedLines`: the document's line separators end lines (an editor's long
// text), so RTF gives each line a paragraph of its own.
QByteArray DocumentFileBytes(const QTextDocument& document, const QString& file,
                             bool packedLines = false);

// Writes the document to `file` in that format. The file is replaced only
// once the new content is on disk: if writing fails the old file stays as it
// was. Throws FileWriteError naming the file.
void SaveDocumentFile(const QTextDocument& document, const QString& file, bool packedLines = false);

}  // namespace kanasoe
