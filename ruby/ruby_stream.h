// Each ruby format written a line at a time, the one writer of its format:
// a whole file (HtmlPage, RubyRtf, NovelText) is the stream over every line,
// and kanasoe-cli feeds it the lines as the pass finishes them.
//
//   auto html = MakeRubyStream(RubyFormat::Html);
//   std::string out;
//   html->Piece(out, line);   // as many pieces as the line has
//   html->LineEnd(out, "\n");
//   html->Finish(out, true);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/rtf_writer.h"
#include "ruby/ruby_text.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

class RubyStream {
 public:
  virtual ~RubyStream() = default;
  // More of the current line, appended to `out`.
  virtual void Piece(std::string& out, const RubyLine& piece) = 0;
  // The line has ended with `lineBreak` (as it came; a format may write its own).
  virtual void LineEnd(std::string& out, std::string_view lineBreak) = 0;
  // What ends the file; `anyInput` says whether an input was read, so that
  // nothing is written when none could be (a page is complete otherwise,
  // lines or none).
  virtual void Finish(std::string& out, bool anyInput) = 0;
  // What goes before everything written, known only after Finish when the
  // tables come last (RTF into memory).
  virtual std::string Prefix() { return {}; }
};

struct RubyStreamOptions {
  std::u16string Title;  // of an HTML page
  // A novel-notation file ends every line with this when given, else with
  // the break each line came with.
  std::optional<std::string> LineBreak;
  // RTF: the text's format, and whether the tables are written first (as a
  // stream must) or given as Prefix() after Finish (as a whole file in
  // memory is; the lines are then wrapped as from the file's start).
  rtf::CharFormat Text = rtf::EditorTextFormat();
  bool TablesFirst = true;
};

std::unique_ptr<RubyStream> MakeRubyStream(RubyFormat format, RubyStreamOptions options = {});

// The whole of `text` in `format` through its stream, into memory.
std::string WriteRubyText(const RubyText& text, RubyFormat format, RubyStreamOptions options);

}  // namespace kanasoe::ruby
