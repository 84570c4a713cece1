/*
 * Writes ruby text piece by piece as an HTML page, RTF or novel notation. MakeRubyStream picks the
 * writer; its caller then sends the pieces of a line, that line's LineEnd, and Finish once after
 * the last line. The HTML and RTF writers keep a started_ flag, so the head goes out once, before
 * the first content. WriteRubyText runs a stream over a whole text and puts Prefix() in front of
 * the result.
 */
#include "ruby/ruby_stream.h"

#include "base/utf.h"
#include "rtf/rtf_writer.h"

namespace kanasoe::ruby {

namespace {

// A page started at its first line, so that nothing is written when no
// input could be read.
class HtmlStream : public RubyStream {
 public:
  explicit HtmlStream(std::u16string_view title) : title_(title) {}
  void Piece(std::string& out, const RubyLine& piece) override {
    StartLine(out);
    // Stays true only while no piece of the line has brought a segment; LineEnd resets it for the
    // next line.
    lineEmpty_ = lineEmpty_ && piece.empty();
    AppendHtmlLine(out, piece);
  }
  void LineEnd(std::string& out, std::string_view) override {
    // A line that ended without a piece has no open paragraph yet, so it is opened here.
    StartLine(out);
    out += lineEmpty_ ? "<br></p>\n" : "</p>\n";  // <br> keeps an empty line's height
    inLine_ = false;
    lineEmpty_ = true;
  }
  void Finish(std::string& out, bool anyInput) override {
    if (anyInput) Start(out);
    if (started_) out += HtmlPageEnd();
  }

 private:
  void Start(std::string& out) {
    if (!started_) out += HtmlPageStart(title_);
    started_ = true;
  }
  void StartLine(std::string& out) {
    Start(out);
    if (!inLine_) out += "<p>";
    inLine_ = true;
  }
  std::u16string title_;
  bool started_ = false, inLine_ = false, lineEmpty_ = true;
};

// Phonetic guides in the text's format. Written first, the tables hold the
// one format there is, declared up front; written last, what was used.
class RubyRtfStream : public RubyStream {
 public:
  RubyRtfStream(const rtf::CharFormat& format, bool tablesFirst)
      : format_(format), tablesFirst_(tablesFirst) {
    // Every run uses format_, so declaring it now makes the header complete before any run is
    // written.
    if (tablesFirst_) rtf_.Declare(format_);
  }
  void Piece(std::string& out, const RubyLine& piece) override {
    Start(out);
    out += rtf_.Runs(RubyRuns(piece, format_));
  }
  void LineEnd(std::string& out, std::string_view) override {
    Start(out);
    out += rtf_.EndParagraph();
  }
  void Finish(std::string& out, bool anyInput) override {
    if (anyInput) Start(out);
    if (started_) out += rtf_.End();
  }
  // With the tables first, Start has already written the header; with nothing started there is no
  // body to put one before.
  std::string Prefix() override { return tablesFirst_ || !started_ ? std::string() : rtf_.Header(); }

 private:
  void Start(std::string& out) {
    if (!started_) out += tablesFirst_ ? rtf_.Header() + rtf_.BodyStart() : rtf_.BodyStart();
    started_ = true;
  }
  const rtf::CharFormat format_;
  const bool tablesFirst_;
  rtf::RtfStream rtf_;
  bool started_ = false;
};

// ｜漢字《かんじ》.
class NovelStream : public RubyStream {
 public:
  explicit NovelStream(std::optional<std::string> lineBreak) : lineBreak_(std::move(lineBreak)) {}
  void Piece(std::string& out, const RubyLine& piece) override {
    out += Utf16ToUtf8(NovelLine(piece));
  }
  void LineEnd(std::string& out, std::string_view lineBreak) override {
    // Tests whether a break was given, not whether it is empty, so a given empty break also
    // replaces the line's own.
    out += lineBreak_ ? std::string_view(*lineBreak_) : lineBreak;
  }
  void Finish(std::string&, bool) override {}

 private:
  std::optional<std::string> lineBreak_;
};

}  // namespace

std::unique_ptr<RubyStream> MakeRubyStream(RubyFormat format, RubyStreamOptions options) {
  switch (format) {
    case RubyFormat::RubyRtf:
      return std::make_unique<RubyRtfStream>(options.Text, options.TablesFirst);
    case RubyFormat::Html:
      return std::make_unique<HtmlStream>(options.Title);
    case RubyFormat::Novel:
      // Leaves the switch for the return below it, which serves novel notation.
      break;
  }
  return std::make_unique<NovelStream>(std::move(options.LineBreak));
}

std::string WriteRubyText(const RubyText& text, RubyFormat format, RubyStreamOptions options) {
  // Overrides the caller's choice: the body is built in memory, so the RTF header can wait for
  // Prefix() after Finish.
  options.TablesFirst = false;
  const std::unique_ptr<RubyStream> stream = MakeRubyStream(format, std::move(options));
  std::string out;
  out.reserve(1024 + text.size() * 120);
  for (const RubyLine& line : text) {
    stream->Piece(out, line);
    // The last line gets its end as well, so novel notation closes with a line break.
    stream->LineEnd(out, "\n");
  }
  stream->Finish(out, true);
  std::string prefix = stream->Prefix();
  return prefix.empty() ? out : prefix + out;
}

}  // namespace kanasoe::ruby
