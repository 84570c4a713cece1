// The neutral form of rich text that the RTF reader produces and the writer
// consumes: paragraphs of runs, each run one piece of text in one format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kanasoe::rtf {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A line break inside a paragraph (RTF \line), as Qt's QTextDocument holds it.
inline constexpr char16_t kLineBreak = u'\u2028';

// RTF's own defaults: 12 pt, no font change, the reader's default colour.
struct CharFormat {
  std::u16string fontFamily;  // empty: the document's default font
  double pointSize = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<Rgb> color;  // nullopt: the default (automatic) colour
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text in UTF-16; tabs are '\t', line breaks kLineBreak. No paragraph breaks.
struct Run {
  std::u16string text;
  CharFormat format;
  // A reading set above the text as Word's phonetic guide (an EQ field that
  // holds the text too); empty: none.
  std::u16string ruby = {};
  friend bool operator==(const Run&, const Run&) = default;
};

struct Paragraph {
  std::vector<Run> runs;
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Document {
  std::vector<Paragraph> paragraphs;
  friend bool operator==(const Document&, const Document&) = default;
};

// A run's text; a run with a reading in the ruby notation ｜漢字《かんじ》, which
// every way into the annotation pass keeps.
std::u16string RunText(const Run& run);

// The text of every paragraph joined by `paragraphBreak`.
std::u16string PlainText(const Document& document, std::u16string_view paragraphBreak = u"\n");

}  // namespace kanasoe::rtf
