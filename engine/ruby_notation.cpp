/*
 * Reads ruby written in a text's own notation, with 《》 or with the bracket pair, and writes
 * bracketed ruby back. FindNotationRubies scans for ｜ and 《, and FindTextRuby merges its results
 * with the plain bracketed readings between them, in line order. Both keep a `floor` at the end of
 * the last ruby, so that no base reaches back into text already used. In the other direction,
 * AppendBracketRuby asks NeedsRubyBar whether the start of the base must be marked.
 */
#include "engine/ruby_notation.h"

#include "base/utf.h"
#include "engine/existing_reading.h"
#include "engine/kanji_scanner.h"
#include "engine/reading_resolution.h"

namespace kanasoe {

namespace {

constexpr char16_t kBar = u'｜', kOpen = u'《', kClose = u'》';
constexpr std::u16string_view kNoteStart = u"※［＃";

// Units of the reading in 《》 starting at `open`, up to and with 》; 0 when it
// is not closed, is empty or holds anything but kana.
size_t KanaReadingLength(std::u16string_view line, size_t open) {
  size_t i = open + 1;
  while (i < line.size() && line[i] != kClose) {
    if (!IsReadingKana(line[i])) return 0;
    ++i;
  }
  // Reaching the end means no 》, and stopping at once means 《》. For "漢字《かんじ》" `open` is 2 and `i`
  // stops at 6, which gives 5.
  if (i >= line.size() || i == open + 1) return 0;
  return i + 1 - open;
}

// Units of the base character that ends at `end` for a ruby without ｜: a
// kanji, 々 〆 〇 ヶ, or a character given as a note (※［＃…］); 0 for none.
size_t BaseUnitBefore(std::u16string_view line, size_t end, size_t floor) {
  if (end <= floor) return 0;
  const char16_t c = line[end - 1];
  if (c == u'〆' || c == u'〇' || c == u'ヶ' || c == u'ヵ') return 1;
  if (c == u'］') {
    const size_t note = line.rfind(kNoteStart, end - 1);
    if (note == std::u16string_view::npos || note < floor) return 0;
    // rfind may land on an earlier note with other text behind it; only a note whose first ］ is
    // this one counts as a single base character.
    if (line.find(u'］', note) != end - 1) return 0;  // the ］ closes another note
    return end - note;
  }
  if (IsLowSurrogate(c)) return end - floor >= 2 && IsKanjiAt(line[end - 2], c) ? 2 : 0;
  return IsKanjiAt(c, end < line.size() ? line[end] : u'\0') ? 1 : 0;
}

}  // namespace

bool IsReadingKana(char16_t c) {
  // The katakana range takes in ・ and ー, and the half-width one ends with the voicing marks. The
  // gap between ゖ and ゝ leaves out the free-standing ゛ and ゜.
  return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ゝ' && c <= u'ゟ') || (c >= u'ァ' && c <= u'ヿ') ||
         (c >= u'ㇰ' && c <= u'ㇿ') || (c >= u'ｦ' && c <= u'ﾟ');
}

std::vector<NotationRuby> FindNotationRubies(std::u16string_view line,
                                             std::u16string_view RubiChar) {
  std::vector<NotationRuby> rubies;
  if (line.find(kOpen) == std::u16string_view::npos && line.find(kBar) == std::u16string_view::npos)
    return rubies;  // the common case: a plain line
  // Read as a null-terminated set; without brackets 《 simply stands in it twice.
  const char16_t stops[] = {kBar, kOpen, RubiChar.empty() ? kOpen : RubiChar[0], 0};
  size_t floor = 0;  // where the last ruby ended
  for (size_t i = 0; i < line.size();) {
    if (line[i] == kBar) {
      // Both units are skipped, or the next step would try this 《 as the start of a reading.
      if (i + 1 < line.size() && line[i + 1] == kOpen) {  // ｜《: a 《 of the text
        i += 2;
        continue;
      }
      const size_t open = line.find_first_of(stops, i + 1);
      size_t length = 0;
      if (open != std::u16string_view::npos && open > i + 1) {
        if (line[open] == kOpen)
          length = KanaReadingLength(line, open);
        else if (line[open] != kBar && RubiChar.size() >= 2)
          length = ExistingReadingLength(line.substr(open), RubiChar);
        // Only the bracket pair can get here with "?", since 《》 accepts nothing but kana.
        if (length > 0 && line.substr(open + 1, length - 2) == kFailedReading) length = 0;
      }
      // Just the ｜ is passed over, so a ruby later in the line is still found.
      if (length == 0) {  // a ｜ of the text
        ++i;
        continue;
      }
      // "｜東京《とうきょう》" gives 0, 1, 3 and 10: the ｜, the base, its end and the end of the ruby.
      rubies.push_back({i, i + 1, open, open + length,
                        std::u16string(line.substr(open + 1, length - 2))});
      floor = i = open + length;
      continue;
    }
    if (line[i] == kOpen) {
      // Walks back one character at a time until something cannot be a base: in "は漢字《かんじ》" `base`
      // goes from 3 to 1 and は stops it.
      size_t base = i;
      while (const size_t unit = BaseUnitBefore(line, base, floor)) base -= unit;
      const size_t length = base < i ? KanaReadingLength(line, i) : 0;
      if (length > 0) {
        rubies.push_back({base, base, i, i + length,
                          std::u16string(line.substr(i + 1, length - 2))});
        floor = i = i + length;
        continue;
      }
    }
    ++i;
  }
  return rubies;
}

std::vector<TextGloss> FindTextRuby(std::u16string_view line, std::u16string_view RubiChar) {
  std::vector<TextGloss> out;
  const std::vector<NotationRuby> rubies = FindNotationRubies(line, RubiChar);
  const bool brackets = RubiChar.size() >= 2 && line.find(RubiChar[0]) != std::u16string_view::npos;
  if (rubies.empty() && !brackets) return out;  // the common case: a plain line
  size_t floor = 0;  // where the last ruby ended
  // Collects the bracketed readings between `floor` and `to`; one that would run past `to` is
  // passed over, as that text belongs to the next notation ruby.
  auto bracketsBefore = [&](size_t to) {
    if (!brackets) return;
    for (size_t open = line.find(RubiChar[0], floor); open < to;
         open = line.find(RubiChar[0], open + 1)) {
      const size_t length = ExistingReadingLength(line.substr(open), RubiChar);
      if (length == 0 || open + length > to) continue;
      size_t base = open;
      while (const size_t unit = BaseUnitBefore(line, base, floor)) base -= unit;
      const std::u16string_view reading = line.substr(open + 1, length - 2);
      // A reading with no base before it, or a failure mark, gives no gloss, yet `floor` still
      // moves past it.
      if (base < open && reading != kFailedReading)
        out.push_back({line.substr(base, open - base), reading});
      floor = open + length;
      // The loop searches from `open` + 1, which is then exactly `floor`.
      open = floor - 1;
    }
  };
  for (const NotationRuby& ruby : rubies) {
    bracketsBefore(ruby.Start);
    // For "漢字《かんじ》" BaseEnd is 2 and End is 7, so the reading is the 3 units from 3 on.
    out.push_back({line.substr(ruby.BaseStart, ruby.BaseEnd - ruby.BaseStart),
                   line.substr(ruby.BaseEnd + 1, ruby.End - ruby.BaseEnd - 2)});
    floor = ruby.End;
  }
  bracketsBefore(line.size());
  return out;
}

bool NeedsRubyBar(std::u16string_view before, std::u16string_view base) {
  if (!before.empty()) {
    const char16_t last = before.back();
    const bool kanjiBefore =
        IsLowSurrogate(last) ? before.size() >= 2 && IsKanjiAt(before[before.size() - 2], last)
                             : IsKanjiAt(last, base.empty() ? u'\0' : base[0]);
    // Without a bar the base would run together with the kanji in front of it.
    if (kanjiBefore) return true;
  }
  // One whole run as the scanner finds it (a counter ヶ inside included).
  KanjiRun run;
  // "お茶" starts its run at 2 and "食べ" has one kanji in two units, so both need the bar; "一ヶ月" is
  // one run of 3 and does not.
  return FindKanjiRun(base, nullptr, run) != 1 || run.KanjiCount != static_cast<int>(base.size());
}

void AppendBracketRuby(std::u16string& out, std::u16string_view base, std::u16string_view reading,
                       std::u16string_view RubiChar) {
  // `out` is also the text before the base, so everything in front must be appended first.
  // RubiChar must hold two units, which is not checked here.
  if (NeedsRubyBar(out, base)) out += kBar;
  out += base;
  out += RubiChar[0];
  out += reading;
  out += RubiChar[1];
}

std::u16string UnescapeNotationText(std::u16string_view plain) {
  std::u16string out;
  out.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // Drops only a ｜ directly before 《, so "｜｜《" becomes "｜《".
    if (plain[i] == kBar && i + 1 < plain.size() && plain[i + 1] == kOpen) continue;
    out += plain[i];
  }
  return out;
}

}  // namespace kanasoe
