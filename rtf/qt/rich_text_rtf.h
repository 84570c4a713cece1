// RTF for the rich-text box: the RTF reader and writer applied to a
// QTextDocument, through the neutral document form.
#pragma once

#include <QByteArray>
#include <string>

#include "rtf/rtf_document.h"

class QTextDocument;

namespace kanasoe {

// Replaces the document's content with the RTF's, in one edit block so that
// an editor showing the document lays it out once. Like loading a file, it
// clears the undo history.
void ReadRtfIntoDocument(const QByteArray& rtf, QTextDocument& document);

// The document's text, fonts, sizes, bold, italic, underline and colours as
// RTF. Line separators are line breaks within a paragraph, or with
// `separatorsEndParagraphs` (an editor's packed lines) paragraph ends.
QByteArray WriteRtfFromDocument(const QTextDocument& document,
                                bool separatorsEndParagraphs = false);

// The same as the header (whose tables list what the body uses) and the
// body, made a paragraph at a time: a long document is never held whole in
// the neutral form, and the parts can be written without joining them.
struct RtfParts {
  std::string Header;
  std::string Body;
};
RtfParts WriteRtfPartsFromDocument(const QTextDocument& document,
                                   bool separatorsEndParagraphs = false);

// The two halves of the above, for callers that want the neutral form.
void FillDocument(const rtf::Document& source, QTextDocument& document);
rtf::Document ToRtfDocument(const QTextDocument& document, bool separatorsEndParagraphs = false);

}  // namespace kanasoe
