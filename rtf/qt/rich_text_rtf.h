// RTF for the rich-text box: the RTF reader and writer applied to a
// QTextDocument, through the neutral document form.
#pragma once

#include <QByteArray>

#include "rtf/rtf_document.h"

class QTextDocument;

namespace kanasoe {

// Replaces the document's content with the RTF's, in one edit block so that
// an editor showing the document lays it out once. Like loading a file, it
// clears the undo history.
void ReadRtfIntoDocument(const QByteArray& rtf, QTextDocument& document);

// The document's text, fonts, sizes, bold, italic, underline and colours as RTF.
QByteArray WriteRtfFromDocument(const QTextDocument& document);

// The two halves of the above, for callers that want the neutral form.
void FillDocument(const rtf::Document& source, QTextDocument& document);
rtf::Document ToRtfDocument(const QTextDocument& document);

}  // namespace kanasoe
