/*
 * Turns a document's bytes into annotated lines plus the pass's record, and those into output
 * bytes. Input is either decoded by DecodeDocument or held to strict UTF-8, with RTF going the
 * first way in both cases. Output is UTF-8 text, or a file whose kind follows from its name; only
 * the RTF form needs the record as well as the lines.
 */
#include "cli/annotate_document.h"

#include "documents/annotated_rtf.h"
#include "documents/document_bytes.h"
#include "documents/file_names.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "base/utf.h"

namespace kanasoe::cli {

AnnotatedDocument AnnotateDocument(std::string_view bytes, const AnnotationSettings& settings,
                                   IFELanguage& service) {
  AnnotatedDocument document;
  document.Text = SplitLines(DocumentText(DecodeDocument(bytes)));
  AnnotateLines(document.Text, settings, service, document.State);
  document.State.RubiComplete = true;
  return document;
}

// Returns nothing and fills error when the bytes are not valid UTF-8; on success error is left
// untouched.
std::optional<AnnotatedDocument> AnnotateUtf8Document(std::string_view bytes,
                                                      const std::string& name,
                                                      const AnnotationSettings& settings,
                                                      IFELanguage& service, std::string& error) {
  if (rtf::LooksLikeRtf(bytes)) return AnnotateDocument(bytes, settings, service);
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const std::size_t start = bytes.starts_with(kMark) ? kMark.size() : 0;
  std::size_t bad = 0;
  std::optional<std::u16string> text = Utf8ToUtf16(bytes.substr(start), &bad);
  if (!text) {
    // The decoder counts from after the byte order mark, so start is added back: a bad byte at 10
    // behind the 3-byte mark is reported at 13.
    error = name + ": invalid UTF-8 at byte offset " + std::to_string(start + bad);
    return std::nullopt;
  }
  AnnotatedDocument document;
  document.Text = SplitLines(*text);
  // The lines hold their own copy, so the whole text is freed before the pass runs.
  text.reset();
  AnnotateLines(document.Text, settings, service, document.State);
  document.State.RubiComplete = true;
  return document;
}

std::string DocumentAsUtf8(const AnnotatedDocument& document) {
  std::u16string text = JoinLines(document.Text, u"\n");
  // A line separator inside a line becomes a real newline, so the output can have more lines than
  // Text.
  for (char16_t& c : text)
    if (c == u'\u2028') c = u'\n';
  return Utf16ToUtf8(text);
}

std::string DocumentFileBytes(const AnnotatedDocument& document, const std::filesystem::path& file,
                              const std::optional<rtf::Rgb>& colour, bool colourMarks) {
  // Plain text has no place for colours, so colour and colourMarks count only below.
  if (IsPlainTextName(file)) return PlainTextFileBytes(JoinLines(document.Text, u"\n"));
  AnnotatedRtfStyle style;
  style.Text.fontFamily = u"ＭＳ ゴシック";  // the editor's font, 16 pixels = 12 points
  style.Text.pointSize = 12;
  style.Text.color = rtf::Rgb{0, 0, 0};  // the pass writes its text in black
  style.RubiColor = colour;
  style.ColorMarks = colourMarks;
  return rtf::WriteRtf(AnnotatedRtf(document.Text, document.State, style));
}

}  // namespace kanasoe::cli
