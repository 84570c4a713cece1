// Editor's notes of Aozora Bunko's notation, ［＃…］: opaque spans that the
// pass neither reads nor changes. A character given as a note
//
//   ※［＃「てへん＋劣」、第3水準1-84-77］   (JIS X 0213 plane-row-cell)
//   ※［＃「土へん＋竒」、U+57FC、278-1］    (or "unicode57FC")
//
// stands for that character: the pass reads it as the character (a kanji
// one counts as a kanji of its run) and writes the note back as written.
// All offsets count UTF-16 code units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/kanji_scanner.h"

namespace kanasoe {

struct AozoraNote {
  size_t Start = 0;   // in the line; a character note's ※ included
  size_t Length = 0;
  // The character a character note stands for; empty for any other note
  // (and for a ※ note whose character has no code).
  std::u16string Character;
  bool IsKanji = false;  // Character is one kanji
  size_t End() const { return Start + Length; }
};
using AozoraNotes = std::vector<AozoraNote>;

// Whether `line` may hold a note at all (the common case, none, is one search).
inline bool MayHoldNotes(std::u16string_view line) {
  return line.find(u"［＃") != std::u16string_view::npos;
}

// The notes of `line`, left to right. A note runs from ［＃ to the ］ that
// closes it (notes inside it pair up); one left open at the line's end
// is no note. Notes nest; a lone ［ quoted inside one opens nothing.
AozoraNotes FindAozoraNotes(std::u16string_view line);

// The character a note's text (between ［＃ and ］) gives by its code, or
// empty: "第3水準1-85-54", "1-8-75", "第4水準2-12-11", "U+57FC", "unicode57FC".
std::u16string NoteCharacter(std::u16string_view body);

// The line as a reader reads it: each character note its character, every
// other note left out; and the way from offsets in the line to offsets in it.
class NoteView {
 public:
  NoteView(std::u16string_view line, const AozoraNotes& notes);
  const std::u16string& Text() const { return text_; }
  // Where the line's unit `offset` stands in Text(); an offset inside a
  // note stands where the note's character (or nothing) stands.
  int ToView(size_t offset) const;

 private:
  struct Span {
    size_t LineStart, LineEnd, ViewStart, ViewEnd;
  };
  std::u16string text_;
  std::vector<Span> spans_;
};

// `line` as the reading service is given it: the line itself, or its
// NoteView's text (kept in `storage`) when it holds notes.
std::u16string_view LineAsRead(std::u16string_view line, std::u16string& storage);

// The next piece of `text` as FindKanjiRun finds it, with the notes (their
// Start counted from the start of `text`) kept whole: a kanji character note
// is a kanji of its run, every other note ends a run and its trailing text
// and is skipped.
int FindKanjiRunAmongNotes(std::u16string_view text, const AozoraNotes& notes,
                           const DictionaryMatch* nextWord, KanjiRun& run);

// `run` (found at `offset` of the line `view` was made of) as the service is
// asked for it: its character notes turned into their characters.
KanjiRun RunAsRead(const KanjiRun& run, size_t offset, const AozoraNotes& notes);

// The notes whose Start lies in [from, to), moved to count from `from`.
AozoraNotes NotesFrom(const AozoraNotes& notes, size_t from, size_t to);

}  // namespace kanasoe
