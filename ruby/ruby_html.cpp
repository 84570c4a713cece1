/*
 * Turns ruby lines into HTML. AppendHtmlLine has PrintedLine resolve the notes, then writes the
 * resulting segments as ruby elements, emphasis or escaped text. It writes only the inside of a
 * paragraph: the caller opens the paragraph before it and closes it after, and a page break in the
 * text relies on that. HtmlPage goes through WriteRubyText, whose HTML stream calls back the page
 * start, line and page end functions here.
 */
#include "base/utf.h"
#include "rtf/rtf_document.h"
#include "ruby/printed_notes.h"
#include "ruby/ruby_stream.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {

namespace {

// Readings half the size; lines as paragraphs without gaps; room above each
// line for its readings, on screen and on paper.
constexpr std::string_view kPageStart = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Kanasoe">
<title>)";
constexpr std::string_view kHeadEnd = R"(</title>
<style>
body { font-family: "Noto Serif CJK JP", "Yu Mincho", "YuMincho", "Hiragino Mincho ProN", "MS Mincho", serif;
       font-size: 18px; line-height: 2.2; margin: 2em; }
p { margin: 0; }
rt { font-size: 0.5em; }
@media print { body { font-size: 11pt; margin: 0; } }
</style>
</head>
<body>
)";
constexpr std::string_view kPageEnd = "</body>\n</html>\n";

// Copies the stretches between special characters whole, with `done` as the first unit not yet
// written. For a<b, flush(1) writes a, the entity follows, done becomes 2 and the last flush
// writes b.
void AppendEscaped(std::string& out, std::u16string_view text) {
  size_t done = 0;
  auto flush = [&](size_t end) {
    if (end > done) out += Utf16ToUtf8(text.substr(done, end - done));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case u'&': entity = "&amp;"; break;
      case u'<': entity = "&lt;"; break;
      case u'>': entity = "&gt;"; break;
      case u'"': entity = "&quot;"; break;
      case rtf::kLineBreak: entity = "<br>"; break;
      // Continues the for loop, so an ordinary character waits in the stretch for the next flush.
      default: continue;
    }
    flush(i);
    out += entity;
    done = i + 1;
  }
  flush(text.size());
}

// A new page within a line's paragraph: the paragraph ends there and the
// next starts the page.
void AppendPlain(std::string& out, std::u16string_view text) {
  for (size_t at; (at = text.find(kPageBreak)) != std::u16string_view::npos;) {
    AppendEscaped(out, text.substr(0, at));
    out += "</p>\n<p style=\"break-before: page\">";
    // Drops the break itself too, so that the next search starts behind it.
    text.remove_prefix(at + 1);
  }
  AppendEscaped(out, text);
}

}  // namespace

void AppendHtmlLine(std::string& out, const RubyLine& notated) {
  const RubyLine line = PrintedLine(notated);
  std::string_view emphasis;  // the style of the emphasis open, if one is
  for (const Segment& segment : line) {
    std::string_view style;
    if (!EmphasisMark(segment, &style)) style = {};
    // Neighbours of one style share one em element, so three dotted characters in a row open it
    // once. Plain text and real readings have an empty style, which closes it.
    if (style != emphasis) {
      if (!emphasis.empty()) out += "</em>";
      if (!style.empty()) {
        out += "<em style=\"font-style: normal; text-emphasis: ";
        // Escaped because the style for × holds double quotes, which would end the attribute.
        AppendEscaped(out, Utf8ToUtf16(style).value_or(u""));
        out += "; -webkit-text-emphasis: ";
        AppendEscaped(out, Utf8ToUtf16(style).value_or(u""));
        out += "\">";
      }
      emphasis = style;
    }
    if (!style.empty()) {
      AppendEscaped(out, segment.Base);
      continue;
    }
    if (!segment.IsRuby()) {
      AppendPlain(out, segment.Base);
      continue;
    }
    // The rp parentheses show only where ruby is not supported: 漢字(かんじ).
    out += "<ruby>";
    AppendEscaped(out, segment.Base);
    out += "<rp>(</rp><rt>";
    AppendEscaped(out, segment.Reading);
    out += "</rt><rp>)</rp></ruby>";
  }
  if (!emphasis.empty()) out += "</em>";
}

std::string HtmlPageStart(std::u16string_view title) {
  std::string out(kPageStart);
  AppendEscaped(out, title);
  out += kHeadEnd;
  return out;
}

std::string HtmlPageEnd() { return std::string(kPageEnd); }

std::string HtmlPage(const RubyText& text, std::u16string_view title) {
  RubyStreamOptions options;
  options.Title = title;
  return WriteRubyText(text, RubyFormat::Html, std::move(options));
}

}  // namespace kanasoe::ruby
