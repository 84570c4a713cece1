/*
 * Finds the ［＃…］ notes of a line and lets the rest of the engine treat them as units.
 * FindAozoraNotes cuts the line into notes and, for one behind a ※, has NoteCharacter turn its
 * code into the character. The resulting list, in line order and without overlaps, is what the
 * other functions work from: NoteView builds the text without notes, FindKanjiRunAmongNotes scans
 * for runs without cutting a note, and RunAsRead swaps the notes of a found run for their
 * characters. NotesFrom moves the offsets when only part of a line is scanned, because the scan
 * counts Start from its own text.
 */
#include "engine/aozora_notes.h"

#include <iconv.h>

#include <algorithm>

#include "base/kanji.h"
#include "base/utf.h"

namespace kanasoe {

namespace {

constexpr std::u16string_view kNoteOpen = u"［＃";

// Half-width and full-width digits both count, since notes are typed either way.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

int HexValue(char16_t c) {
  if (const int d = DigitValue(c); d >= 0) return d;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'Ａ' && c <= u'Ｆ') return c - u'Ａ' + 10;
  if (c >= u'ａ' && c <= u'ｆ') return c - u'ａ' + 10;
  return -1;
}

// A decimal number at `at` (advanced past it), or -1.
int Number(std::u16string_view text, size_t& at) {
  // Stays -1 when no digit stands here. Reading stops once the value reaches 10000, so it cannot
  // overflow; the digits left over then make the caller's check for a dash or an end fail.
  int value = -1;
  while (at < text.size() && DigitValue(text[at]) >= 0 && value < 10000)
    value = std::max(value, 0) * 10 + DigitValue(text[at++]);
  return value;
}

bool IsDash(char16_t c) { return c == u'-' || c == u'－' || c == u'‐'; }

std::u16string FromCodePoint(char32_t cp) {
  // Zero, lone surrogates and values past U+10FFFF give an empty string, which callers take as "no
  // character".
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  std::u16string out;
  if (cp >= 0x10000) {
    // Above U+FFFF the character takes two units: U+20089 less 0x10000 is 0x10089, whose upper
    // bits 0x40 give 0xD840 and lower ten bits 0x89 give 0xDC89.
    out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
  return out;
}

// "U+57FC" or "unicode57FC" anywhere in `text`.
std::u16string UnicodeCharacter(std::u16string_view text) {
  for (std::u16string_view prefix : {std::u16string_view(u"U+"), std::u16string_view(u"u+"),
                                     std::u16string_view(u"unicode"),
                                     std::u16string_view(u"Ｕ＋")}) {
    for (size_t at = text.find(prefix); at != std::u16string_view::npos;
         at = text.find(prefix, at + 1)) {
      size_t i = at + prefix.size();
      char32_t cp = 0;
      int digits = 0;
      // A seventh digit is read only to find out that the number is too long; it then fails the
      // test for 4 to 6 digits instead of being cut to a wrong character.
      while (i < text.size() && HexValue(text[i]) >= 0 && digits < 7)
        cp = cp * 16 + static_cast<char32_t>(HexValue(text[i++])), ++digits;
      if (digits >= 4 && digits <= 6) return FromCodePoint(cp);
    }
  }
  return {};
}

// The JIS X 0213 character at plane-row-cell, read by the C library's
// converter (as EUC-JISX0213: plane 2 behind its single shift 0x8F).
std::u16string JisX0213Character(int plane, int row, int cell) {
  // The range keeps both bytes below within 0xA1 to 0xFE: row 84, cell 77 become 0xF4 0xED.
  if (plane < 1 || plane > 2 || row < 1 || row > 94 || cell < 1 || cell > 94) return {};
  char in[3];
  size_t inLeft = 0;
  if (plane == 2) in[inLeft++] = '\x8F';
  in[inLeft++] = static_cast<char>(0xA0 + row);
  in[inLeft++] = static_cast<char>(0xA0 + cell);
  iconv_t cd = iconv_open("UTF-16LE", "EUC-JISX0213");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  char out[16];
  char* inPtr = in;
  char* outPtr = out;
  size_t outLeft = sizeof out;
  bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  // The converter holds a character that might combine with the next one.
  ok = ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return {};
  std::u16string result;
  // The bytes are joined low byte first, as UTF-16LE has them, whatever the byte order of the
  // machine. The result can be more than one unit.
  for (const char* p = out; p + 1 < outPtr; p += 2)
    result += static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
  return result;
}

// "1-84-77" (after 第3水準, or alone) in `text`.
std::u16string PlaneRowCellCharacter(std::u16string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    // A number is tried only from its first digit, so "278-1" is not read again from its 7 or 8.
    if (DigitValue(text[at]) < 0 || (at > 0 && DigitValue(text[at - 1]) >= 0)) continue;
    size_t i = at;
    const int plane = Number(text, i);
    // In "第3水準1-84-77" the 3 is followed by 水, not a dash, so the search moves on and finds plane
    // 1, row 84, cell 77.
    if (i >= text.size() || !IsDash(text[i])) continue;
    const int row = Number(text, ++i);
    if (row < 0 || i >= text.size() || !IsDash(text[i])) continue;
    const int cell = Number(text, ++i);
    if (cell < 0 || (i < text.size() && (DigitValue(text[i]) >= 0 || IsDash(text[i])))) continue;
    // The first complete triple decides: if it names no character, the result is empty and nothing
    // further on is tried.
    return JisX0213Character(plane, row, cell);
  }
  return {};
}

// One kanji is one unit or one surrogate pair; a character that converts to a base and a combining
// mark has two units as well, but does not count.
bool IsOneKanji(std::u16string_view c) {
  if (c.size() == 1) return IsKanjiAt(c[0], 0);
  return c.size() == 2 && IsHighSurrogate(c[0]) && IsKanjiAt(c[0], c[1]);
}

}  // namespace

std::u16string NoteCharacter(std::u16string_view body) {
  // The description 「…」 may hold anything; the code follows it.
  size_t from = 0;
  // Quotes inside the description are counted, so only the 」 that matches the first 「 ends it. If
  // none does, `from` stays 0 and the whole body is searched.
  if (!body.empty() && body[0] == u'「') {
    int depth = 0;
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] == u'「') ++depth;
      if (body[i] == u'」' && --depth == 0) {
        from = i + 1;
        break;
      }
    }
  }
  const std::u16string_view code = body.substr(from);
  // A Unicode code wins over a plane-row-cell number in the same note; the latter is tried only
  // when the former is absent or invalid.
  if (std::u16string c = UnicodeCharacter(code); !c.empty()) return c;
  return PlaneRowCellCharacter(code);
}

AozoraNotes FindAozoraNotes(std::u16string_view line) {
  AozoraNotes notes;
  for (size_t at = line.find(kNoteOpen); at != std::u16string_view::npos;) {
    int depth = 0;
    size_t end = std::u16string_view::npos;
    for (size_t i = at; i < line.size(); ++i) {
      // Notes nest (a character note inside another's quotation); a lone ［
      // quoted in a note opens nothing.
      if (line[i] == u'［' && i + 1 < line.size() && line[i + 1] == u'＃') ++depth;
      else if (line[i] == u'］' && --depth == 0) {
        end = i + 1;
        break;
      }
    }
    // An unclosed note ends the search for the line: in "［＃a［＃b］" the depth only falls back to 1,
    // so neither opening yields a note.
    if (end == std::u16string_view::npos) break;
    AozoraNote note;
    note.Start = at;
    note.Length = end - at;
    if (at > 0 && line[at - 1] == u'※' && (notes.empty() || notes.back().End() < at)) {
      // The body leaves out ［＃ and ］, three units in all. For "※［＃U+57FC］" at the line's start,
      // `at` is 1 and `end` 10, so the body is the 6 units from 3; the note then becomes Start 0,
      // Length 10 with its ※.
      note.Character = NoteCharacter(line.substr(at + 2, end - at - 3));
      --note.Start;
      ++note.Length;
      note.IsKanji = IsOneKanji(note.Character);
    }
    notes.push_back(std::move(note));
    // The search goes on behind the whole note, so notes nested in it get no entry of their own.
    at = line.find(kNoteOpen, end);
  }
  return notes;
}

// Needs the notes in line order and without overlap, as FindAozoraNotes gives them; ToView's
// binary search relies on the spans being sorted the same way.
NoteView::NoteView(std::u16string_view line, const AozoraNotes& notes) {
  text_.reserve(line.size());
  size_t done = 0;
  for (const AozoraNote& note : notes) {
    text_.append(line.substr(done, note.Start - done));
    const size_t viewStart = text_.size();
    // A ※ whose character has no code stays the ※ it is printed as.
    text_ += note.Character.empty() && line[note.Start] == u'※' ? u"※" : note.Character;
    spans_.push_back({note.Start, note.End(), viewStart, text_.size()});
    done = note.End();
  }
  text_.append(line.substr(done));
}

// Looks up the last span starting at or before `offset`. With "※［＃U+57FC］あ" the span is 0 to 10 in
// the line and 0 to 1 in the view: offset 4 gives 0, and offset 11 gives 1 + (11 - 10) = 2.
int NoteView::ToView(size_t offset) const {
  auto after = std::upper_bound(spans_.begin(), spans_.end(), offset,
                                [](size_t o, const Span& s) { return o < s.LineStart; });
  if (after == spans_.begin()) return static_cast<int>(offset);
  const Span& span = *(after - 1);
  if (offset < span.LineEnd) return static_cast<int>(span.ViewStart);
  return static_cast<int>(span.ViewEnd + (offset - span.LineEnd));
}

// The result points into `line` or into `storage`, so both must outlive it; `storage` is left
// alone when the line has no notes.
std::u16string_view LineAsRead(std::u16string_view line, std::u16string& storage) {
  if (!MayHoldNotes(line)) return line;
  const AozoraNotes notes = FindAozoraNotes(line);
  if (notes.empty()) return line;
  storage = NoteView(line, notes).Text();
  return storage;
}

// A note is picked by its Start alone, so its end may lie beyond the cut.
AozoraNotes NotesFrom(const AozoraNotes& notes, size_t from, size_t to) {
  AozoraNotes out;
  for (const AozoraNote& note : notes) {
    if (note.Start < from || note.Start >= to) continue;
    out.push_back(note);
    out.back().Start -= from;
  }
  return out;
}

// Returns the 1-based place of the piece, 0 for none. In "あ漢字を書く" it returns 2 with KanjiString
// "漢字を" and KanjiCount 2. Kanji before `nextWord` come first; the word itself is returned, with
// KanjiCount 0, only when none precede it.
int FindKanjiRunAmongNotes(std::u16string_view text, const AozoraNotes& notes,
                           const DictionaryMatch* nextWord, KanjiRun& run) {
  run.KanjiString.clear();
  run.KanjiCount = 0;
  run.IsDictionaryWord = false;
  size_t n = text.size();
  if (nextWord && nextWord->Start >= 0 && static_cast<size_t>(nextWord->Start) < n) {
    n = static_cast<size_t>(nextWord->Start);
  } else {
    nextWord = nullptr;
  }
  size_t next = 0;  // the first note not behind the scan
  // `next` only moves forward, so offsets have to be asked for in rising order. The one look ahead
  // below is made from a ヶ or ヵ, where no note starts.
  auto noteAt = [&](size_t i) -> const AozoraNote* {
    while (next < notes.size() && notes[next].Start < i) ++next;
    return next < notes.size() && notes[next].Start == i ? &notes[next] : nullptr;
  };
  auto unit = [&](size_t i) { return i + 1 < text.size() ? text[i + 1] : u'\0'; };
  // A kanji or a kanji note at `i` that ends by `n`: its width, else 0.
  auto kanjiWidth = [&](size_t i) -> size_t {
    if (const AozoraNote* note = noteAt(i))
      return note->IsKanji && note->End() <= n ? note->Length : 0;
    if (!IsKanjiAt(text[i], unit(i))) return 0;
    return IsHighSurrogate(text[i]) ? 2 : 1;
  };
  for (size_t k = 0; k < n;) {
    if (kanjiWidth(k) == 0) {
      const AozoraNote* note = noteAt(k);
      k = note ? note->End() : k + 1;
      continue;
    }
    size_t i = k;
    while (i < n) {
      if (const size_t w = kanjiWidth(i)) {
        // A surrogate pair reaching past the next dictionary word is cut at `n`, so the run never
        // enters the word.
        i += std::min(w, n - i);
      } else if ((text[i] == u'ヶ' || text[i] == u'ヵ') && i + 1 < n && !noteAt(i + 1) &&
                 IsKanjiAt(text[i + 1], unit(i + 1))) {
        ++i;
      } else {
        break;
      }
    }
    // Counted in units of the text as written, so a kanji note adds its full length, not 1;
    // RunAsRead recounts it.
    run.KanjiCount = static_cast<int>(i - k);
    // Trailing text stops at the next kanji or note, at 64 units at most.
    while (i < n && !noteAt(i) && !IsKanjiAt(text[i], unit(i))) {
      ++i;
      if (i - k >= static_cast<size_t>(kMaxKanjiString)) break;
    }
    run.KanjiString.assign(text.substr(k, i - k));
    return static_cast<int>(k) + 1;
  }
  if (!nextWord) return 0;
  run.KanjiString.assign(text.substr(n, static_cast<size_t>(nextWord->Length)));
  run.IsDictionaryWord = true;
  return static_cast<int>(n) + 1;
}

// Rebuilds the kanji part piece by piece, then adds the trailing text. "※［＃U+57FC］玉を" with
// KanjiCount 11 becomes the note's character, 玉 and を, with KanjiCount 2.
KanjiRun RunAsRead(const KanjiRun& run, size_t offset, const AozoraNotes& notes) {
  KanjiRun asked;
  asked.IsDictionaryWord = run.IsDictionaryWord;
  size_t done = 0;
  for (const AozoraNote& note : notes) {
    if (note.Start < offset) continue;
    const size_t at = note.Start - offset;
    if (at >= static_cast<size_t>(run.KanjiCount)) break;
    asked.KanjiString.append(run.KanjiString, done, at - done);
    asked.KanjiString += note.Character;
    done = at + note.Length;
  }
  const size_t kanjiEnd = static_cast<size_t>(run.KanjiCount);
  asked.KanjiString.append(run.KanjiString, done, kanjiEnd > done ? kanjiEnd - done : 0);
  // Taken before the trailing text is added, since KanjiCount covers the kanji part only.
  asked.KanjiCount = static_cast<int>(asked.KanjiString.size());
  if (run.KanjiString.size() > kanjiEnd) asked.KanjiString.append(run.KanjiString, kanjiEnd);
  return asked;
}

}  // namespace kanasoe
