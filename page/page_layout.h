// Lays out text with readings on pages: from a RubyText, font measures and
// page settings to positioned glyphs, page by page. No painting here; the
// painters draw the glyphs where they are.
//
// The rules, as Japanese typesetting has them:
//  - a reading is centred on its base; a reading longer than its base
//    overhangs the characters on both sides by up to half a base character
//    when both are kana, and the base characters are spread (1:2:1) for what
//    is still missing;
//  - a base with its reading is never broken across lines, nor is a word of
//    Latin letters that fits a line;
//  - a character that may not start a line (、。」ー small kana ...) or end
//    one (「（ ...) is kept off that place by taking the character before
//    it to the next line; the lines so shortened are spread to full length;
//  - in vertical writing, punctuation and brackets take their vertical forms,
//    ー and Latin letters are turned, small kana move to the top right and a
//    number of one or two digits stands upright across the line (縦中横).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "page/font_metrics.h"
#include "page/page_settings.h"
#include "ruby/ruby_text.h"

namespace kanasoe::page {

enum class GlyphRole : uint8_t { Base, Reading, PageNumber };
enum class GlyphTurn : uint8_t {
  Upright,  // drawn as it is
  Rotated,  // a quarter turn clockwise (vertical writing)
  Across,   // a few characters side by side in one upright cell (縦中横)
};

// One character (or 縦中横 group) in its cell. X, Y: the cell's top-left
// corner on the page in points; the baseline lies Baseline below the top
// (before turning, for a turned glyph: along the cell's right side).
struct Glyph {
  std::u16string Text;  // what is drawn: the character, its vertical form, the digits
  double X = 0, Y = 0, Width = 0, Height = 0;
  double Size = 0;      // the font size in points
  double Baseline = 0;
  GlyphRole Role = GlyphRole::Base;
  GlyphTurn Turn = GlyphTurn::Upright;
  bool operator==(const Glyph&) const = default;
};

struct Page {
  std::vector<Glyph> Glyphs;  // in reading order, each reading right after its base; the page's number last
  bool operator==(const Page&) const = default;
};

// Called with every page as soon as it is full, and with how many of the
// text's lines are done; returning false stops the layout.
using PageSink = std::function<bool(Page&& page, size_t linesDone)>;

struct LayoutState;

// Lays out a text a line at a time, giving each page to the sink as soon as
// it is full: what is held is one page and a line, however long the text
// (less than a line, for a line given in pieces).
//
//   PageLayouter layouter(metrics, settings, sink);
//   for (const auto& line : lines) layouter.AddLine(line);
//   layouter.Finish();
//
// Save() copies where the layout stands (the page under way, what is held of
// the line, the lines and pages done); a layouter made from that copy, with
// the same metrics and settings and given what came after, makes the same
// pages from there on. A page view keeps a few such copies to make a page
// again rather than keep every page.
class PageLayouter {
 public:
  class State {
   public:
    size_t LinesDone() const;  // lines ended
    size_t PagesDone() const;  // pages given to the sink: the page under way is the next
    bool BetweenLines() const; // no part of a line is held
   private:
    friend class PageLayouter;
    std::shared_ptr<const LayoutState> data_;  // null: the start
  };

  PageLayouter(const FontMetrics& metrics, const PageSettings& settings, PageSink sink);
  PageLayouter(const FontMetrics& metrics, const PageSettings& settings, PageSink sink, const State& from);
  ~PageLayouter();
  PageLayouter(const PageLayouter&) = delete;
  PageLayouter& operator=(const PageLayouter&) = delete;
  // The line starts a new line (an empty one leaves a blank line). False
  // when the sink stopped the layout.
  bool AddLine(const ruby::RubyLine& line);
  // A line given in pieces, as a long line comes from a stream: only what
  // may still join the next piece (less than a line) is held. EndLine ends it.
  bool AddPiece(const ruby::RubyLine& piece);
  bool EndLine();
  // Gives the last page: the only one, blank, when no line came.
  bool Finish();
  State Save() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Lays out every line of `text` (each starts a new line; an empty one
// leaves a blank line). Returns false when the sink stopped it.
bool LayoutPages(const ruby::RubyText& text, const FontMetrics& metrics,
                 const PageSettings& settings, const PageSink& sink);

// Every page at once.
std::vector<Page> LayoutAllPages(const ruby::RubyText& text, const FontMetrics& metrics,
                                 const PageSettings& settings);

}  // namespace kanasoe::page
