// The annotated text as rich text, as the window holds it after a pass: one
// paragraph per line in the editor's font, each reading (brackets included)
// and each mark before a run in the readings' colour.
#pragma once

#include <optional>

#include "engine/annotation.h"
#include "rtf/rtf_document.h"

namespace kanasoe {

struct AnnotatedRtfStyle {
  rtf::CharFormat Text;                // the plain text's format
  std::optional<rtf::Rgb> RubiColor;   // nothing: readings are not coloured
  bool ColorMarks = false;             // the marks before runs take the colour too
};

// `lines` are the pass's output and `state` what it recorded for them. Every
// line is followed by a paragraph break, as the window writes the text back.
rtf::Document AnnotatedRtf(const Lines& lines, const AnnotationState& state,
                           const AnnotatedRtfStyle& style);

// Line `i` of the pass's output, `line`, as one paragraph.
rtf::Paragraph AnnotatedParagraph(std::u16string_view line, const AnnotationState& state,
                                  std::size_t i, const AnnotatedRtfStyle& style);

}  // namespace kanasoe
