/*
 * Adds readings to a text line by line and streams the result out as UTF-16 text or RTF.
 * AnnotateText cuts the text at its line ends; AnnotatePiece runs the engine on one line and hands
 * the result with its state to the writer. The writer gets a Piece and then a LineEnd for each
 * line, and the RTF one also needs Finish to close the document.
 */
#include "documents/annotated_lines.h"

#include "documents/annotated_rtf.h"
#include "documents/document_bytes.h"
#include "documents/file_names.h"
#include "engine/existing_reading.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {

namespace {

// The window's text file: UTF-16 little-endian with its mark, CR LF.
class PlainTextFileWriter : public DocumentWriter {
 public:
  explicit PlainTextFileWriter(std::ostream& out) : DocumentWriter(out) { out_ << "\xFF\xFE"; }
  void Piece(const std::u16string& piece, const AnnotationState&) override {
    // The constructor has already written the mark, so the two bytes at the front of each
    // conversion are cut off.
    out_ << std::string_view(PlainTextFileBytes(piece)).substr(2);
  }
  // The bytes contain zeros, so the length is given; << would stop at the first zero.
  void LineEnd(std::string_view) override { out_.write("\r\0\n\0", 4); }
};

// The window's RTF: readings (and marks) in their colour, a paragraph per
// line and an empty one after the last.
class AnnotatedRtfWriter : public DocumentWriter {
 public:
  AnnotatedRtfWriter(std::ostream& out, const DocumentSettings& settings) : DocumentWriter(out) {
    style_.Text = rtf::EditorTextFormat();
    if (const auto colour = settings.RubiColor())
      style_.RubiColor = rtf::Rgb{std::uint8_t(colour->red), std::uint8_t(colour->green),
                                  std::uint8_t(colour->blue)};
    style_.ColorMarks = !settings.KanjiMark().empty();
    out_ << rtf_.BodyStart();
  }
  void Piece(const std::u16string& piece, const AnnotationState& state) override {
    const rtf::Document one = AnnotatedRtf(Lines{piece}, state, style_);
    // Only the runs are written, without a paragraph end, so the paragraph stays open until
    // LineEnd.
    out_ << rtf_.Runs(one.paragraphs[0].runs);
    lines_ = true;
  }
  void LineEnd(std::string_view) override { out_ << rtf_.EndParagraph(); }
  void Finish(bool) override {
    // Without any piece there is no extra paragraph.
    if (lines_) out_ << rtf_.EndParagraph();
    out_ << rtf_.End();
  }
  std::string Prefix() override { return rtf_.Header(); }

 private:
  AnnotatedRtfStyle style_;
  rtf::RtfStream rtf_;
  bool lines_ = false;
};

}  // namespace

// Both writers put bytes into out as they are constructed, so it must be ready by then.
std::unique_ptr<DocumentWriter> MakeSavedFileWriter(const std::filesystem::path& file,
                                                    const DocumentSettings& settings,
                                                    std::ostream& out) {
  if (IsPlainTextName(file)) return std::make_unique<PlainTextFileWriter>(out);
  return std::make_unique<AnnotatedRtfWriter>(out, settings);
}

int AnnotatePiece(std::u16string piece, const AnnotationSettings& settings,
                  const DictionaryMatcher& words, IFELanguage& service, LineWriter& writer) {
  // Done before the copy into BeforeRubiSL, so the state remembers the line without failed
  // readings from an earlier run.
  RemoveFailedReadings(piece, settings.RubiChar, settings.KanjiMark);
  Lines lines{std::move(piece)};
  AnnotationState state;
  // A copy, because AnnotateLines changes lines in place.
  state.BeforeRubiSL = lines;
  AnnotateLines(lines, settings, words, service, state);
  writer.Piece(lines[0], state);
  return state.RubiErrCount();
}

int AnnotateText(std::u16string_view text, const AnnotationSettings& settings,
                 IFELanguage& service, LineWriter& writer, const PumpEvents& pump) {
  // Built once and shared by all lines.
  const DictionaryMatcher words(settings.Dic);
  int failures = 0;
  auto annotate = [&](std::u16string_view line) {
    failures += AnnotatePiece(std::u16string(line), settings, words, service, writer);
    writer.LineEnd("\n");
    if (pump) pump();
  };
  size_t start = 0;
  for (size_t i = 0; i < text.size() && writer.Ok(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    annotate(text.substr(start, i - start));
    // Takes CR LF as one end: "a\r\nb" gives two lines, not an empty one between them.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A last line without a line end; after "a\n" nothing is left, so no empty line is added.
  if (start < text.size() && writer.Ok()) annotate(text.substr(start));
  return failures;
}

}  // namespace kanasoe
