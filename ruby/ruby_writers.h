// The three ways out for text with ruby: RTF with Word's phonetic guides,
// an HTML page with <ruby> elements, and the notation of Japanese web-novel
// sites (｜漢字《かんじ》). A whole file of each is its one stream writer
// (ruby/ruby_stream.h) into memory.
//
// Errors: none beyond allocation; writing the bytes to a file is the
// caller's (FileWriteError).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rtf/rtf_document.h"
#include "ruby/ruby_text.h"

namespace kanasoe::ruby {

enum class RubyFormat { RubyRtf, Html, Novel };

// Every format once, in the order the window's save dialog offers them.
struct RubyFormatInfo {
  RubyFormat Format;
  std::string_view Name;        // as kanasoe-cli's --format takes it
  std::u16string_view Extension;  // what the window adds to a bare name
};
inline constexpr std::array<RubyFormatInfo, 3> kRubyFormats = {{
    {RubyFormat::RubyRtf, "ruby-rtf", u".rtf"},
    {RubyFormat::Html, "html", u".html"},
    {RubyFormat::Novel, "novel", u".txt"},
}};

// One paragraph per line in `text`'s format; each ruby segment a phonetic
// guide field with the reading at half the size, in the same colour.
std::string RubyRtf(const RubyText& text, const rtf::CharFormat& format);
// One line's runs in that form, for writing paragraph by paragraph.
std::vector<rtf::Run> RubyRuns(const RubyLine& line, const rtf::CharFormat& format);

// A complete UTF-8 page (lang="ja") titled `title`: a <p> per line, a <br>
// for a line break inside one, <ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>
// for ruby; & < > " escaped everywhere.
std::string HtmlPage(const RubyText& text, std::u16string_view title);
// One line of the page's body, without <p>.
void AppendHtmlLine(std::string& out, const RubyLine& line);
// The page around its lines, for writing it line by line: the start up to
// <body>, and the end after the last line.
std::string HtmlPageStart(std::u16string_view title);
std::string HtmlPageEnd();

// ｜漢字《かんじ》 for every ruby segment: the bar is always written, so a base
// that follows another kanji keeps to its own characters. A 《 of the text
// itself is written ｜《, as the novel sites show a 《 that opens no
// reading; a ｜ of the text needs nothing, since only the last ｜ before a
// 《 starts a base. In a reading ｜, 《 and 》 are written ｜｜, ｜《 and ｜》,
// so that a reading such as "｜《》" neither ends early nor opens another.
std::u16string NovelLine(const RubyLine& line);
// Reads a line of that notation back: ｜base《reading》 is ruby (｜｜, ｜《 and
// ｜》 in the reading standing for ｜, 《 and 》), ｜《 is 《, and everything
// else, a ｜ that starts no base among it, is text.
RubyLine LineFromNovel(std::u16string_view line);
// UTF-8, every line followed by `lineBreak`.
std::string NovelText(const RubyText& text, std::u16string_view lineBreak = u"\n");

// The whole text in `format`, as a file holds it; the editor's font for RTF.
std::string RubyFileBytes(const RubyText& text, RubyFormat format, std::u16string_view title);

}  // namespace kanasoe::ruby
