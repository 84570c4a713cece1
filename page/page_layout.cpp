#include "page/page_layout.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "base/utf.h"
#include "page/page_number.h"
#include "page/typesetting_rules.h"
#include "ruby/printed_notes.h"

namespace kanasoe::page {

namespace {

// Slack for rounding in summed lengths, so that forty 12-point characters still fit a line of 480.
constexpr double kEpsilon = 1e-6;

std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A surrogate pair becomes one code point: D842 DFB7 gives 0x10000 + (0x42 << 10) + 0x3B7 =
    // 0x20BB7. A lone surrogate is kept as it is.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(char16_t(c));
  } else {
    c -= 0x10000;
    out.push_back(char16_t(0xD800 + (c >> 10)));
    out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
  }
}

// Letters and digits of alphabetic scripts: kept together on a line.
bool IsWordChar(char32_t c) {
  // From 0xC0 up to the Hangul block lie accented Latin, Greek and Cyrillic among others; 0xD7 and
  // 0xF7 are × and ÷. An apostrophe is not a word character, so "don't" makes three units.
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0xC0 && c < 0x1100 && c != 0xD7 && c != 0xF7);
}

enum class UnitKind : uint8_t { Plain, Word, Across, Ruby };

// What is never broken: a character, a word, a 縦中横 group, a base with its reading.
struct Unit {
  UnitKind Kind = UnitKind::Plain;
  std::vector<char32_t> Chars;
  std::vector<char32_t> Reading;
  double Base = 0;     // the base's length along the line
  double Reading_ = 0; // the reading's
};

}  // namespace

// Everything a layout has made and not yet given: a copy goes on as the original would.
struct LayoutState {
  Page page;                  // under way
  std::vector<Unit> pending;  // of the current line, not yet set
  int line = 0;               // on the current page
  bool emitted = false;
  bool pageJustBroken = false;  // and nothing set on the new page since
  size_t linesDone = 0;
  size_t pagesDone = 0;
};

namespace {

class Layouter {
 public:
  Layouter(const FontMetrics& metrics, const PageSettings& settings, const PageSink& sink, LayoutState from)
      : s_(std::move(from)), metrics_(metrics), settings_(settings), sink_(sink), geometry_(Geometry(settings)),
        vertical_(settings.Writing == Direction::Vertical),
        size_(settings.FontSize), readingSize_(settings.FontSize * settings.ReadingScale) {}

  // A piece of the current line: every line of the page it fills is set
  // at once, what may still join the next piece is kept.
  // Notes are printed as PrintedLine prints them; a page break starts a page.
  bool AddPiece(const ruby::RubyLine& notated) {
    const ruby::RubyLine piece = ruby::PrintedLine(notated);
    ruby::RubyLine part;
    bool going = true;
    for (const ruby::Segment& segment : piece) {
      std::u16string_view text = segment.Base;
      if (segment.IsRuby() || text.find(ruby::kPageBreak) == std::u16string_view::npos) {
        part.push_back(segment);
        continue;
      }
      for (size_t at; going && (at = text.find(ruby::kPageBreak)) != std::u16string_view::npos;) {
        if (at > 0) part.push_back({std::u16string(text.substr(0, at)), {}});
        going = AddUnits(part) && BreakPage();
        part.clear();
        text.remove_prefix(at + 1);
      }
      if (!text.empty()) part.push_back({std::u16string(text), {}});
    }
    return going && AddUnits(part);
  }

  // The current line ends (an empty one leaves a blank line; one that only
  // started a new page leaves none).
  bool EndParagraph() {
    if (s_.pending.empty() && s_.pageJustBroken) {
      s_.pageJustBroken = false;
      ++s_.linesDone;
      return true;
    }
    const bool going = s_.pending.empty() ? EndLine() : SetLines(/*paragraphEnds=*/true);
    s_.pending.clear();
    ++s_.linesDone;
    return going;
  }

  // Gives the last page (the only one, blank, for a text of no lines).
  bool Finish() {
    if (s_.line > 0 || !s_.emitted) {
      s_.emitted = true;
      s_.line = 0;
      ++s_.pagesDone;
      return Give(std::exchange(s_.page, Page()));
    }
    return true;
  }

 private:
  bool AddUnits(const ruby::RubyLine& piece) {
    std::vector<Unit> more = Units(piece);
    if (!more.empty()) s_.pageJustBroken = false;
    s_.pending.insert(s_.pending.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return SetLines(/*paragraphEnds=*/false);
  }

  // The text so far ends its line and its page; a page with nothing on it
  // yet stays the page the text goes on.
  bool BreakPage() {
    bool going = s_.pending.empty() || SetLines(/*paragraphEnds=*/true);
    s_.pending.clear();
    if (going && s_.line > 0) {
      s_.line = 0;
      s_.emitted = true;
      ++s_.pagesDone;
      going = Give(std::exchange(s_.page, Page()));
    }
    s_.pageJustBroken = true;
    return going;
  }

  // How far `c` takes the pen along the line at `size`.
  double CharAdvance(char32_t c, double size) const {
    // An upright character in a vertical line takes a full em whatever its width; a turned one
    // lies along the line and takes its horizontal advance.
    if (!vertical_ || Turned(c)) return metrics_.Advance(c, size);
    return size;
  }
  bool Turned(char32_t c) const {
    const VerticalHandling h = RuleFor(c).Vertical;
    return h == VerticalHandling::Rotate || (h == VerticalHandling::Upright && IsTurnedInVertical(c));
  }

  std::vector<Unit> Units(const ruby::RubyLine& line) const {
    std::vector<Unit> units;
    for (const auto& segment : line) {
      const std::vector<char32_t> chars = CodePoints(segment.Base);
      if (segment.IsRuby()) {
        Unit u{UnitKind::Ruby, chars, CodePoints(segment.Reading)};
        for (char32_t c : u.Chars) u.Base += CharAdvance(c, size_);
        for (char32_t c : u.Reading) u.Reading_ += CharAdvance(c, readingSize_);
        units.push_back(std::move(u));
        continue;
      }
      for (size_t i = 0; i < chars.size();) {
        size_t end = i + 1;
        // Runs stop at the segment's end, so a word split over two segments makes two units.
        if (IsWordChar(chars[i]))
          while (end < chars.size() && IsWordChar(chars[end])) ++end;
        else if (IsFullWidthDigit(chars[i]))
          while (end < chars.size() && IsFullWidthDigit(chars[end])) ++end;
        AddRun(units, {chars.begin() + i, chars.begin() + end});
        i = end;
      }
    }
    return units;
  }

  void AddRun(std::vector<Unit>& units, std::vector<char32_t> run) const {
    const bool digits = std::all_of(run.begin(), run.end(), IsAsciiDigit) ||
                        std::all_of(run.begin(), run.end(), IsFullWidthDigit);
    // One or two ASCII digits, or two full-width ones, share a cell one em long. A lone full-width
    // digit stays a Plain character. The run is tested whole, so the 12 in "A12" is set as part of
    // the word.
    if (vertical_ && digits && run.size() <= 2 && !(run.size() == 1 && IsFullWidthDigit(run[0]))) {
      Unit u{UnitKind::Across, std::move(run), {}};
      u.Base = size_;
      units.push_back(std::move(u));
      return;
    }
    double length = 0;
    for (char32_t c : run) length += CharAdvance(c, size_);
    if (run.size() > 1 && length <= geometry_.LineLength + kEpsilon) {
      Unit u{UnitKind::Word, std::move(run), {}};
      u.Base = length;
      units.push_back(std::move(u));
      return;
    }
    for (char32_t c : run) {  // a single character, or a word longer than a line
      Unit u{UnitKind::Plain, {c}, {}};
      u.Base = CharAdvance(c, size_);
      units.push_back(std::move(u));
    }
  }

  static bool IsKanaUnit(const Unit& u) { return u.Kind == UnitKind::Plain && IsKana(u.Chars[0]); }

  // How far a reading reaches over each neighbour.
  double Overhang(const std::vector<Unit>& units, size_t i, bool atStart, bool atEnd) const {
    const Unit& u = units[i];
    if (u.Kind != UnitKind::Ruby || u.Reading_ <= u.Base || atStart || atEnd) return 0;
    // Overhang is all or nothing: one neighbour that is not plain kana rules it out on both sides,
    // which keeps the reading centred. The cap of half an em lets two readings reach over the same
    // full-width kana from either side without overlapping.
    if (i == 0 || i + 1 >= units.size() || !IsKanaUnit(units[i - 1]) || !IsKanaUnit(units[i + 1]))
      return 0;
    return std::min((u.Reading_ - u.Base) / 2, size_ / 2);
  }

  double Advance(const std::vector<Unit>& units, size_t i, bool atStart, bool atEnd) const {
    const Unit& u = units[i];
    if (u.Kind != UnitKind::Ruby || u.Reading_ <= u.Base) return u.Base;
    // A 12-point base with a reading of 30 between two kana overhangs 6 on each side and takes 18;
    // at either end of a line it takes the full 30.
    return u.Reading_ - 2 * Overhang(units, i, atStart, atEnd);
  }

  static char32_t First(const Unit& u) { return u.Chars.front(); }
  static char32_t Last(const Unit& u) { return u.Chars.back(); }

  // Sets lines from the pending units. Before the paragraph's end a line is
  // set only when a unit after it is there: what decides where a line ends
  // (overhang, the line-start and line-end rules) looks one unit ahead.
  bool SetLines(bool paragraphEnds) {
    const std::vector<Unit>& units = s_.pending;
    const size_t n = units.size();
    const double length = geometry_.LineLength;
    size_t b = 0;
    bool going = true;
    while (b < n && going) {
      // As many units as fit.
      size_t e = b;
      double used = 0;
      while (e < n) {
        const double last = Advance(units, e, e == b, true);
        const double fix = e > b ? Advance(units, e - 1, e - 1 == b, false) -
                                       Advance(units, e - 1, e - 1 == b, true)
                                 : 0;
        if (e > b && used + fix + last > length + kEpsilon) break;
        used += fix + last;
        ++e;
      }
      if (e >= n && !paragraphEnds) break;  // the next piece may still join this line
      // Keep a line from starting or ending with what may not.
      auto bad = [&](size_t k) { return NotAtLineStart(First(units[k])) || NotAtLineEnd(Last(units[k - 1])); };
      if (e < n && bad(e)) {
        size_t k = e;
        while (k > b + 1 && bad(k)) --k;
        if (!bad(k)) e = k;
      }
      SetLine(units, b, e, e < n);
      going = EndLine();
      b = e;
    }
    s_.pending.erase(s_.pending.begin(), s_.pending.begin() + ptrdiff_t(b));
    return going;
  }

  // Places units [b, e) on the current line; a line that is not its
  // paragraph's last is spread to the full length.
  void SetLine(const std::vector<Unit>& units, size_t b, size_t e, bool justify) {
    std::vector<double> advances;
    double used = 0;
    for (size_t i = b; i < e; ++i) {
      advances.push_back(Advance(units, i, i == b, i + 1 == e));
      used += advances.back();
    }
    double gap = 0;
    // The slack goes between units, never inside a word: nine units of 12 on a line of 120 leave
    // 12, or 1.5 for each of the eight gaps. A single unit has no gap to widen and stays at the
    // start.
    if (justify && e - b > 1 && used < geometry_.LineLength)
      gap = (geometry_.LineLength - used) / double(e - b - 1);
    double at = 0;
    for (size_t i = b; i < e; ++i) {
      PlaceUnit(units[i], at, advances[i - b]);
      at += advances[i - b] + gap;
    }
  }

  void PlaceUnit(const Unit& u, double at, double advance) {
    if (u.Kind == UnitKind::Across) {
      std::u16string digits;
      for (char32_t c : u.Chars) digits.push_back(char16_t(IsFullWidthDigit(c) ? c - 0xFF10 + U'0' : c));
      Glyph g = Cell(GlyphRole::Base, at, size_, size_);
      g.Text = std::move(digits);
      g.Turn = GlyphTurn::Across;
      s_.page.Glyphs.push_back(std::move(g));
      return;
    }
    // A base spread over a longer reading: the space split 1:2:1.
    const double spread = u.Kind == UnitKind::Ruby ? std::max(0.0, advance - u.Base) / double(u.Chars.size()) : 0;
    double pen = at + spread / 2;
    for (char32_t c : u.Chars) {
      const double a = CharAdvance(c, size_);
      s_.page.Glyphs.push_back(CharGlyph(c, GlyphRole::Base, pen, a, size_));
      pen += a + spread;
    }
    if (u.Kind != UnitKind::Ruby) return;
    pen = at + (advance - u.Reading_) / 2;
    for (char32_t c : u.Reading) {
      const double a = CharAdvance(c, readingSize_);
      s_.page.Glyphs.push_back(CharGlyph(c, GlyphRole::Reading, pen, a, readingSize_));
      pen += a;
    }
  }

  Glyph CharGlyph(char32_t c, GlyphRole role, double at, double advance, double size) const {
    Glyph g = Cell(role, at, advance, size);
    if (vertical_) {
      const CharRule& rule = RuleFor(c);
      if (rule.Vertical == VerticalHandling::Form) c = rule.VerticalForm;
      if (rule.Vertical == VerticalHandling::Shift) {
        g.X += rule.ShiftX * size;
        g.Y += rule.ShiftY * size;
      }
      // Asked after the replacement above, so it is the vertical form, not the original character,
      // that decides the turn.
      if (Turned(c)) g.Turn = GlyphTurn::Rotated;
    }
    AppendUtf16(g.Text, c);
    return g;
  }

  // The cell of a glyph `advance` long at `at` along the current line.
  Glyph Cell(GlyphRole role, double at, double advance, double size) const {
    Glyph g;
    g.Role = role;
    g.Size = size;
    g.Baseline = metrics_.Ascent(size);
    const Rect& c = geometry_.Content;
    const double lineStart = s_.line * geometry_.LinePitch;
    if (vertical_) {
      const double right = c.X + c.Width - lineStart;
      g.X = role == GlyphRole::Reading ? right - readingSize_ : right - readingSize_ - size_;
      g.Y = c.Y + at;
      g.Width = size;
      g.Height = advance;
    } else {
      g.X = c.X + at;
      g.Y = role == GlyphRole::Reading ? c.Y + lineStart : c.Y + lineStart + readingSize_;
      g.Width = advance;
      g.Height = size;
    }
    return g;
  }

  bool EndLine() {
    if (++s_.line < geometry_.LinesPerPage) return true;
    s_.line = 0;
    s_.emitted = true;
    Page full = std::move(s_.page);
    s_.page = Page();
    ++s_.pagesDone;
    return Give(std::move(full));
  }

  // A full page, numbered (pagesDone counts it already), to the sink.
  bool Give(Page&& page) {
    if (settings_.PageNumbers)
      for (Glyph& g : PageNumberGlyphs(int(s_.pagesDone), metrics_, settings_, geometry_))
        page.Glyphs.push_back(std::move(g));
    return sink_(std::move(page), s_.linesDone);
  }

 public:
  LayoutState s_;  // what Save() copies

 private:
  const FontMetrics& metrics_;
  const PageSettings& settings_;
  const PageSink& sink_;
  const PageGeometry geometry_;
  const bool vertical_;
  const double size_, readingSize_;
};

}  // namespace

struct PageLayouter::Impl {
  Impl(const FontMetrics& metrics, const PageSettings& settings, PageSink sink, LayoutState from)
      : sink(std::move(sink)), layouter(metrics, settings, this->sink, std::move(from)) {}
  PageSink sink;
  Layouter layouter;
};

size_t PageLayouter::State::LinesDone() const { return data_ ? data_->linesDone : 0; }
size_t PageLayouter::State::PagesDone() const { return data_ ? data_->pagesDone : 0; }
bool PageLayouter::State::BetweenLines() const { return !data_ || data_->pending.empty(); }

PageLayouter::PageLayouter(const FontMetrics& metrics, const PageSettings& settings, PageSink sink)
    : impl_(std::make_unique<Impl>(metrics, settings, std::move(sink), LayoutState())) {}
PageLayouter::PageLayouter(const FontMetrics& metrics, const PageSettings& settings, PageSink sink,
                           const State& from)
    : impl_(std::make_unique<Impl>(metrics, settings, std::move(sink),
                                   from.data_ ? *from.data_ : LayoutState())) {}
PageLayouter::~PageLayouter() = default;
PageLayouter::State PageLayouter::Save() const {
  State state;
  state.data_ = std::make_shared<const LayoutState>(impl_->layouter.s_);
  return state;
}
bool PageLayouter::AddLine(const ruby::RubyLine& line) {
  return impl_->layouter.AddPiece(line) && impl_->layouter.EndParagraph();
}
bool PageLayouter::AddPiece(const ruby::RubyLine& piece) { return impl_->layouter.AddPiece(piece); }
bool PageLayouter::EndLine() { return impl_->layouter.EndParagraph(); }
bool PageLayouter::Finish() { return impl_->layouter.Finish(); }

bool LayoutPages(const ruby::RubyText& text, const FontMetrics& metrics, const PageSettings& settings,
                 const PageSink& sink) {
  PageLayouter layouter(metrics, settings, sink);
  for (const ruby::RubyLine& line : text)
    if (!layouter.AddLine(line)) return false;
  return layouter.Finish();
}

std::vector<Page> LayoutAllPages(const ruby::RubyText& text, const FontMetrics& metrics,
                                 const PageSettings& settings) {
  std::vector<Page> pages;
  // This sink never stops the layout, so the result carries nothing and is dropped.
  LayoutPages(text, metrics, settings, [&](Page&& page, size_t) {
    pages.push_back(std::move(page));
    return true;
  });
  return pages;
}

}  // namespace kanasoe::page
