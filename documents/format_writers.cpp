/*
 * Turns the annotated lines of a pass into the bytes of an output format. A writer gets a line's
 * text through Piece, its break through LineEnd and then one Finish; output goes to the stream as
 * it comes, and Prefix, asked for after Finish, gives what belongs in front of it. WriteRecord
 * drives a writer through a whole record in that order. The writers hold a reference to the
 * caller's stream, which must outlive them.
 */
#include "documents/format_writers.h"

#include "base/utf.h"
#include "documents/annotated_rtf.h"
#include "documents/document_bytes.h"
#include "documents/file_names.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {

namespace {

class BracketsWriter : public DocumentWriter {
 public:
  explicit BracketsWriter(std::ostream& out) : DocumentWriter(out) {}
  void Piece(const AnnotationState& state, std::size_t line) override {
    const std::u16string& piece = state.AfterRubiSL[line];
    // Text from a stream goes out untouched; only in a document's lines does rtf::kLineBreak stand
    // for a break. The copy below is needed because the record is const.
    if (!FromDocument) {
      out_ << Utf16ToUtf8(piece);
      return;
    }
    std::u16string text = piece;
    for (char16_t& c : text)
      if (c == rtf::kLineBreak) c = u'\n';
    out_ << Utf16ToUtf8(text);
  }
  void LineEnd(std::string_view lineBreak) override { out_ << lineBreak; }
};

// The window's text file: UTF-16 little-endian with its mark, CR LF.
class PlainTextFileWriter : public DocumentWriter {
 public:
  // Written on construction, so an output without lines still has its mark.
  explicit PlainTextFileWriter(std::ostream& out) : DocumentWriter(out) { out_ << "\xFF\xFE"; }
  void Piece(const AnnotationState& state, std::size_t line) override {
    // PlainTextFileBytes puts FF FE before every text it is given, so those two bytes are cut off
    // here: "a" comes back as FF FE 61 00 and 61 00 is written.
    out_ << std::string_view(PlainTextFileBytes(state.AfterRubiSL[line])).substr(2);
  }
  // The length is given because the text holds zero bytes, at which << would stop. An empty break
  // also becomes CR LF.
  void LineEnd(std::string_view) override { out_.write("\r\0\n\0", 4); }
};

// The window's RTF: readings (and marks) in their colour, a paragraph per
// line and an empty one after the last; the tables, known at the end, come
// as the prefix.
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
  void Piece(const AnnotationState& state, std::size_t line) override {
    // Only runs are written here; LineEnd closes the paragraph, so the pieces of one long line
    // stay together in it.
    out_ << rtf_.Runs(AnnotatedParagraph(state.AfterRubiSL[line], state, line, style_).runs);
    lines_ = true;
  }
  void LineEnd(std::string_view) override { out_ << rtf_.EndParagraph(); }
  void Finish(bool) override {
    // Two lines give three paragraph ends, the third from here; without any piece none is added.
    if (lines_) out_ << rtf_.EndParagraph();
    out_ << rtf_.End();
  }
  std::string Prefix() override { return rtf_.Header(); }

 private:
  AnnotatedRtfStyle style_;
  rtf::RtfStream rtf_;
  bool lines_ = false;
};

// A ruby format's stream, given each piece's ruby.
class RubyWriter : public DocumentWriter {
 public:
  RubyWriter(std::ostream& out, std::unique_ptr<ruby::RubyStream> stream)
      : DocumentWriter(out), stream_(std::move(stream)) {}
  void Piece(const AnnotationState& state, std::size_t line) override {
    stream_->Piece(buffer_, ruby::LineFromAnnotations(state.AfterRubiSL[line], state.Runs(line)));
    Flush();
  }
  void LineEnd(std::string_view lineBreak) override {
    stream_->LineEnd(buffer_, lineBreak);
    Flush();
  }
  void Finish(bool anyInput) override {
    stream_->Finish(buffer_, anyInput);
    Flush();
  }
  std::string Prefix() override { return stream_->Prefix(); }

 private:
  // Clearing after each write keeps output already sent from being sent again with the next piece.
  void Flush() {
    out_ << buffer_;
    buffer_.clear();
  }
  std::unique_ptr<ruby::RubyStream> stream_;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeBracketsWriter(std::ostream& out) {
  return std::make_unique<BracketsWriter>(out);
}

std::unique_ptr<DocumentWriter> MakeSavedFileWriter(const std::filesystem::path& file,
                                                    const DocumentSettings& settings,
                                                    std::ostream& out) {
  // The name only selects the format and nothing is opened: a.txt gives UTF-16 text, a.TXT gives
  // RTF.
  if (IsPlainTextName(file)) return std::make_unique<PlainTextFileWriter>(out);
  return std::make_unique<AnnotatedRtfWriter>(out, settings);
}

std::unique_ptr<DocumentWriter> MakeRubyWriter(ruby::RubyFormat format,
                                               ruby::RubyStreamOptions options, std::ostream& out) {
  return std::make_unique<RubyWriter>(out, ruby::MakeRubyStream(format, std::move(options)));
}

void WriteRecord(const AnnotationState& state, DocumentWriter& writer) {
  // A failed stream ends the loop before the next line, but Finish is still called, so the caller
  // has to check Ok() afterwards.
  for (std::size_t i = 0; i < state.AfterRubiSL.size() && writer.Ok(); ++i) {
    writer.Piece(state, i);
    writer.LineEnd("\n");
  }
  writer.Finish(true);
}

}  // namespace kanasoe
