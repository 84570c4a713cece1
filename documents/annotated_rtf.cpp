/*
 * Turns annotated lines into rich-text paragraphs in two formats: the plain one, and the same with
 * the readings' colour. For each line the recorded places of readings and marks become sorted
 * spans, and the paragraph is built by walking them from left to right, plain text between them
 * and coloured text inside. The text itself is not searched, so the colours land right only when
 * the state was recorded for exactly these lines.
 */
#include "documents/annotated_rtf.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kanasoe {

namespace {

struct Span {
  std::size_t start;
  std::size_t length;
};

// The coloured spans of line i, sorted and clipped to the line.
std::vector<Span> ColouredSpans(std::size_t i, std::size_t lineLength,
                                const AnnotationState& state, bool marks) {
  std::vector<Span> spans;
  for (const RunRecord& run : state.Runs(i)) {
    // A negative position gives no span. The test has to come before the cast, which would turn -1
    // into a huge offset.
    if (run.RubiPos >= 0) spans.push_back({std::size_t(run.RubiPos), run.Rubi.size()});
    if (marks && run.KanjiMarkPos >= 0) spans.push_back({std::size_t(run.KanjiMarkPos), 1});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  for (Span& span : spans) {
    // In a line of 5 units, a span at 4 of length 3 is cut to length 1, and one at 9 becomes an
    // empty span at 5, which Append drops; substr is thus never given a start past the end.
    span.start = std::min(span.start, lineLength);
    span.length = std::min(span.length, lineLength - span.start);
  }
  return spans;
}

void Append(rtf::Paragraph& paragraph, std::u16string_view text, const rtf::CharFormat& format) {
  if (text.empty()) return;
  // Equal neighbours are joined, so a mark and the reading right after it share one run.
  if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
    paragraph.runs.back().text += text;
  } else {
    paragraph.runs.push_back(rtf::Run{std::u16string(text), format});
  }
}

}  // namespace

rtf::Paragraph AnnotatedParagraph(std::u16string_view line, const AnnotationState& state,
                                  std::size_t i, const AnnotatedRtfStyle& style) {
  rtf::CharFormat coloured = style.Text;
  coloured.color = style.RubiColor;
  rtf::Paragraph paragraph;
  std::size_t at = 0;
  if (style.RubiColor) {
    for (const Span& span : ColouredSpans(i, line.size(), state, style.ColorMarks)) {
      if (span.start < at) continue;  // overlapping records: the first wins
      Append(paragraph, line.substr(at, span.start - at), style.Text);
      Append(paragraph, line.substr(span.start, span.length), coloured);
      at = span.start + span.length;
    }
  }
  Append(paragraph, line.substr(at), style.Text);
  return paragraph;
}

rtf::Document AnnotatedRtf(const Lines& lines, const AnnotationState& state,
                           const AnnotatedRtfStyle& style) {
  rtf::Document document;
  document.paragraphs.reserve(lines.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i)
    document.paragraphs.push_back(AnnotatedParagraph(lines[i], state, i, style));
  // The break after the last line leaves an empty last paragraph.
  if (!lines.empty()) document.paragraphs.emplace_back();
  return document;
}

}  // namespace kanasoe
