/*
 * Builds ruby lines from annotated text in two ways: LineFromAnnotations follows the run records
 * of a pass, while LineFromBrackets finds the readings in the text alone. Both go from left to
 * right with `done` marking how far the line has been written, and hand plain text and rubies to a
 * LineBuilder. A base whose reading is kFailedReading becomes plain text again, without its
 * annotation.
 */
#include "ruby/ruby_text.h"

#include <algorithm>

#include "base/utf.h"
#include "engine/aozora_notes.h"
#include "engine/existing_reading.h"
#include "engine/kanji_scanner.h"
#include "engine/reading_resolution.h"
#include "engine/ruby_notation.h"

namespace kanasoe::ruby {

namespace {

// Code units of the kanji ending just before `end` (0: none), never
// reaching below `floor`.
size_t KanjiBefore(std::u16string_view line, size_t end, size_t floor) {
  // Compares by adding to `floor`, since end - 1 would wrap round at 0.
  if (end < floor + 1) return 0;
  // A pair counts only when both of its units lie at or after `floor`.
  if (end >= floor + 2 && IsLowSurrogate(line[end - 1]) && IsKanjiAt(line[end - 2], line[end - 1]))
    return 2;
  const char16_t next = end < line.size() ? line[end] : 0;
  return IsKanjiAt(line[end - 1], next) && !IsLowSurrogate(line[end - 1]) ? 1 : 0;
}

// Returns `at` itself when no kanji stands there, which AppendBrackets uses as its test. For 漢字か
// it goes from 0 to 2; a kanji outside the basic plane advances it by two units.
size_t KanjiRunEnd(std::u16string_view line, size_t at) {
  while (at < line.size()) {
    const char16_t next = at + 1 < line.size() ? line[at + 1] : 0;
    if (!IsKanjiAt(line[at], next)) break;
    at += IsHighSurrogate(line[at]) ? 2 : 1;
  }
  return at;
}

// Builds a line, merging plain text.
class LineBuilder {
 public:
  // Text, where ｜《 stands for a 《 of the text.
  void Text(std::u16string_view text) {
    if (text.find(u"｜《") == std::u16string_view::npos) return Plain(text);
    Plain(UnescapeNotationText(text));
  }
  void Plain(std::u16string_view text) {
    // Empty text adds no segment, so an empty line becomes an empty RubyLine.
    if (text.empty()) return;
    if (line_.empty() || line_.back().IsRuby()) line_.push_back({});
    line_.back().Base.append(text);
  }
  void Ruby(std::u16string_view base, std::u16string_view reading) {
    line_.push_back({std::u16string(base), std::u16string(reading)});
  }
  RubyLine Take() { return std::move(line_); }

 private:
  RubyLine line_;
};

}  // namespace

// Each record's Rubi is the annotation with its brackets, and RubiPos is where it starts. In
// 漢字（かんじ）です with RubiPos 2 and neither base nor mark recorded (-1), the scan back moves baseStart
// from 2 to 0, the reading is かんじ, done becomes 7, and です follows as plain text.
RubyLine LineFromAnnotations(std::u16string_view line, std::span<const RunRecord> runs) {
  LineBuilder out;
  size_t done = 0;  // the line is written up to here
  for (const RunRecord& run : runs) {
    const std::u16string& annotation = run.Rubi;
    if (run.RubiPos < 0 || annotation.size() < 2) continue;
    const size_t at = static_cast<size_t>(run.RubiPos);
    // A record that overlaps what is written, or whose annotation is not at its place in the line,
    // is skipped and its text stays plain. The size test comes before the subtraction, which would
    // otherwise wrap round.
    if (at < done || line.size() < at || line.size() - at < annotation.size() ||
        line.substr(at, annotation.size()) != annotation)
      continue;
    const int mark = run.KanjiMarkPos;
    const bool marked = mark >= 0 && static_cast<size_t>(mark) >= done &&
                        static_cast<size_t>(mark) < at;
    size_t baseStart = at;
    bool barred = false;  // the text's own ruby, its base after a ｜ of the notation
    // The base as recorded: the whole run, a counter ヶ inside it included.
    if (run.BasePos >= static_cast<int>(done) && static_cast<size_t>(run.BasePos) < at &&
        (!marked || run.BasePos > mark)) {
      baseStart = static_cast<size_t>(run.BasePos);
      // The bar counts only when it lies at or after `done`; it is then left out of the plain
      // text.
      barred = run.Origin == ReadingOrigin::Text && baseStart > done && line[baseStart - 1] == u'｜';
    } else if (marked) {
      baseStart = static_cast<size_t>(mark) + 1;
    } else {
      // `done` is the floor, so the base cannot reach back into text that an earlier run has used.
      for (size_t width; (width = KanjiBefore(line, baseStart, done)) > 0;) baseStart -= width;
      // A run holding a character note ［＃…］ starts where the pass put it.
      const size_t recorded = static_cast<size_t>(std::max(run.BasePos, 0));
      if (recorded >= done && recorded < baseStart && MayHoldNotes(line.substr(recorded, at - recorded)))
        baseStart = recorded;
    }
    // `done` stays where it was, so the annotation goes out with the next plain text.
    if (baseStart == at) continue;  // nothing to set it over: left as text
    const std::u16string_view reading(annotation.data() + 1, annotation.size() - 2);
    size_t plainEnd = baseStart - (barred ? 1 : 0);
    // Drops the mark when it stands directly before the base or its bar; a mark further forward
    // stays in the text. If the mark is the bar itself, plainEnd already equals its position and
    // nothing is taken off twice.
    if (marked && static_cast<size_t>(mark) + 1 == plainEnd) --plainEnd;
    out.Text(line.substr(done, plainEnd - done));
    const std::u16string_view base = line.substr(baseStart, at - baseStart);
    if (reading == kFailedReading) {
      out.Text(base);
    } else {
      out.Ruby(base, reading);
    }
    done = at + annotation.size();
  }
  out.Text(line.substr(done));
  return out.Take();
}

RubyText FromAnnotationState(const Lines& lines, const AnnotationState& state) {
  RubyText text;
  text.reserve(lines.size());
  // One ruby line per text line, empty ones included, so the indexes of both stay the same.
  for (size_t i = 0; i < lines.size(); ++i) text.push_back(LineFromAnnotations(lines[i], state.Runs(i)));
  return text;
}

namespace {

// A piece of bracketed text that holds no ruby of the other notations.
void AppendBrackets(LineBuilder& out, std::u16string_view line, std::u16string_view RubiChar,
                    std::u16string_view KanjiMark) {
  size_t done = 0;
  for (size_t at = 0; at < line.size();) {
    const size_t runEnd = KanjiRunEnd(line, at);
    if (runEnd == at) {
      ++at;
      continue;
    }
    // The same rule as the pass keeps readings by.
    const size_t annotation = ExistingReadingLength(line.substr(runEnd), RubiChar);
    // No reading follows this run. The whole run is passed over but `done` stays, so it is written
    // later as plain text.
    if (annotation == 0) {
      at = runEnd;
      continue;
    }
    // `annotation` counts both brackets. For 漢字（かんじ） from 0, runEnd is 2, the length 5 and closing
    // 6, so the reading is the 3 units from 3 and the next search starts at 7.
    const size_t closing = runEnd + annotation - 1;
    const std::u16string_view reading = line.substr(runEnd + 1, annotation - 2);
    // With at > done the mark is taken only from text not yet written. A mark setting that is not
    // exactly one unit long matches nothing.
    const bool marked = KanjiMark.size() == 1 && at > done && line[at - 1] == KanjiMark[0];
    out.Text(line.substr(done, at - done - (marked ? 1 : 0)));
    const std::u16string_view base = line.substr(at, runEnd - at);
    if (reading == kFailedReading) {
      out.Text(base);
    } else {
      out.Ruby(base, reading);
    }
    done = at = closing + 1;
  }
  out.Text(line.substr(done));
}

}  // namespace

RubyLine LineFromBrackets(std::u16string_view line, std::u16string_view RubiChar,
                          std::u16string_view KanjiMark) {
  LineBuilder out;
  // Without a pair of brackets there is nothing to search for. Plain rather than Text keeps the
  // line as it stands, a ｜《 included.
  if (RubiChar.size() < 2) {
    out.Plain(line);
    return out.Take();
  }
  // Ruby in the text's other notations (｜漢字《かんじ》, ｜base<reading>) first.
  size_t done = 0;
  for (const NotationRuby& ruby : FindNotationRubies(line, RubiChar)) {
    // Only the gap before the notation ruby is searched for brackets, so a kanji run cannot extend
    // into that ruby's base.
    AppendBrackets(out, line.substr(done, ruby.Start - done), RubiChar, KanjiMark);
    out.Ruby(line.substr(ruby.BaseStart, ruby.BaseEnd - ruby.BaseStart), ruby.Reading);
    done = ruby.End;
  }
  // The rest after the last notation ruby, or the whole line when there was none.
  AppendBrackets(out, line.substr(done), RubiChar, KanjiMark);
  return out.Take();
}

RubyText FromBrackets(const Lines& lines, std::u16string_view RubiChar,
                      std::u16string_view KanjiMark) {
  RubyText text;
  text.reserve(lines.size());
  for (const auto& line : lines) text.push_back(LineFromBrackets(line, RubiChar, KanjiMark));
  return text;
}

// Counts segments with a reading, not characters: 漢字 under one reading counts once.
size_t RubyCount(const RubyText& text) {
  size_t count = 0;
  for (const auto& line : text)
    for (const auto& segment : line) count += segment.IsRuby() ? 1 : 0;
  return count;
}

}  // namespace kanasoe::ruby
