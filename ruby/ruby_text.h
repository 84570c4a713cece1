// Text with readings set above its kanji (ruby), line by line: what the
// ruby writers take. Built from what an annotation pass recorded, or read
// back from bracketed text such as 漢字<かんじ>.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_lines.h"
#include "engine/annotation.h"

namespace kanasoe::ruby {

// A piece of a line: plain text, or a base with its reading above it.
struct Segment {
  std::u16string Base;     // the text (for ruby, its kanji)
  std::u16string Reading;  // empty: plain text
  bool IsRuby() const { return !Reading.empty(); }
  friend bool operator==(const Segment&, const Segment&) = default;
};

// Adjacent plain segments are always merged into one.
using RubyLine = std::vector<Segment>;
using RubyText = std::vector<RubyLine>;

// One line of a pass's output with the runs recorded for it (their
// `Rubi`, `RubiPos` and `KanjiMarkPos` are read). The base of each reading
// is the kanji run before its bracket (after the mark, when there is one);
// marks and failure marks (<?>) are dropped, and a failed run stays plain.
// An annotation that is not where it was recorded is left as text.
RubyLine LineFromAnnotations(std::u16string_view line, std::span<const RunRecord> runs);

// The whole output of a pass; `lines` must be the text the state describes.
RubyText FromAnnotationState(const Lines& lines, const AnnotationState& state);

// Reads bracketed text in the bracket pair `RubiChar` ("<>", "()", ...): a
// kanji run directly followed by a bracketed reading becomes ruby. Readings
// are not empty and hold no kanji, line break or opening bracket; "?" is the
// failure mark: the run stays plain and the mark goes. `KanjiMark` (★, ● or
// ◆; empty: none) right before an annotated run is dropped; marks typed into
// the text elsewhere stay. Everything else is kept as it is.
RubyLine LineFromBrackets(std::u16string_view line, std::u16string_view RubiChar,
                          std::u16string_view KanjiMark = {});
RubyText FromBrackets(const Lines& lines, std::u16string_view RubiChar,
                      std::u16string_view KanjiMark = {});

// The number of ruby segments.
size_t RubyCount(const RubyText& text);

}  // namespace kanasoe::ruby
