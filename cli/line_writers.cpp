#include "cli/line_writers.h"

#include "cli/json_output.h"

#include "base/utf.h"
#include "rtf/rtf_writer.h"

namespace kanasoe::cli {

namespace {

ruby::RubyLine RubyOf(const std::u16string& piece, const AnnotationState& state) {
  return ruby::LineFromAnnotations(piece, state.Runs(0));
}

// 漢字<かんじ> as UTF-8, every line break as it came.
class BracketsWriter : public DocumentWriter {
 public:
  explicit BracketsWriter(std::ostream& out) : DocumentWriter(out) {}
  void Piece(const std::u16string& piece, const AnnotationState&) override {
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

// ｜漢字《かんじ》; a file gets CR LF after every line.
class NovelWriter : public DocumentWriter {
 public:
  NovelWriter(std::ostream& out, bool file) : DocumentWriter(out), file_(file) {}
  void Piece(const std::u16string& piece, const AnnotationState& state) override {
    out_ << Utf16ToUtf8(ruby::NovelLine(RubyOf(piece, state)));
  }
  void LineEnd(std::string_view lineBreak) override {
    out_ << (file_ ? "\r\n" : lineBreak);
  }

 private:
  bool file_;
};

// A page started at its first line, so that nothing is written when no
// input could be read.
class HtmlWriter : public DocumentWriter {
 public:
  HtmlWriter(std::ostream& out, std::u16string title) : DocumentWriter(out), title_(std::move(title)) {}
  void Piece(const std::u16string& piece, const AnnotationState& state) override {
    Start();
    const ruby::RubyLine line = RubyOf(piece, state);
    std::string html;
    if (!inLine_) html += "<p>";
    inLine_ = true;
    lineEmpty_ = lineEmpty_ && line.empty();
    ruby::AppendHtmlLine(html, line);
    out_ << html;
  }
  void LineEnd(std::string_view) override {
    out_ << (lineEmpty_ ? "<br></p>\n" : "</p>\n");  // <br> keeps an empty line's height
    inLine_ = false;
    lineEmpty_ = true;
  }
  void Finish(bool anyInput) override {
    if (anyInput) Start();
    if (started_) out_ << ruby::HtmlPageEnd();
  }

 private:
  void Start() {
    if (!started_) out_ << ruby::HtmlPageStart(title_);
    started_ = true;
  }
  std::u16string title_;
  bool started_ = false, inLine_ = false, lineEmpty_ = true;
};

// Phonetic guides; the one format there is is declared first, so the
// tables can be written before the lines.
class RubyRtfWriter : public DocumentWriter {
 public:
  explicit RubyRtfWriter(std::ostream& out) : DocumentWriter(out) {
    rtf_.Declare(format_);
  }
  void Piece(const std::u16string& piece, const AnnotationState& state) override {
    Start();
    out_ << rtf_.Runs(ruby::RubyRuns(RubyOf(piece, state), format_));
  }
  void LineEnd(std::string_view) override { out_ << rtf_.EndParagraph(); }
  void Finish(bool anyInput) override {
    if (anyInput) Start();
    if (started_) out_ << rtf_.End();
  }

 private:
  void Start() {
    if (!started_) out_ << rtf_.Header() << rtf_.BodyStart();
    started_ = true;
  }
  const rtf::CharFormat format_ = rtf::EditorTextFormat();
  rtf::RtfStream rtf_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeWriter(const OutputKind& kind, const DocumentSettings& settings,
                                           std::ostream& out) {
  if (kind.Json) return MakeJsonWriter(out);
  if (!kind.Ruby) {
    if (!kind.File) return std::make_unique<BracketsWriter>(out);
    return MakeSavedFileWriter(kind.FileName, settings, out);
  }
  switch (*kind.Ruby) {
    case ruby::RubyFormat::Html:
      return std::make_unique<HtmlWriter>(out, kind.Title);
    case ruby::RubyFormat::RubyRtf:
      return std::make_unique<RubyRtfWriter>(out);
    case ruby::RubyFormat::Novel:
      break;
  }
  return std::make_unique<NovelWriter>(out, kind.File);
}

}  // namespace kanasoe::cli
