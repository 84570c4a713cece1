#include "readings/kana_readings.h"

#include <algorithm>

#include "base/kanji.h"
#include "base/utf.h"
#include "readings/reading_alignment.h"

namespace kanasoe {

namespace {

constexpr char16_t kMark = u'々';

// The separators and symbols a source may write inside a reading.
bool IsSeparator(char16_t c) {
  return c == u'・' || c == u'･' || c == u' ' || c == u'\u3000' || c == u'、' || c == u'。' ||
         c == u'゠' || c == u'〜' || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
         (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E) || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
         (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF64);
}

bool IsMarksOnly(std::u16string_view surface) {
  return !surface.empty() && surface.find_first_not_of(kMark) == std::u16string_view::npos;
}

// Kanji other than 々 itself, a surrogate pair counting as one.
bool IsRepeatableKanji(std::u16string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsLowSurrogate(c) && i > 0) continue;
    if (c == kMark || !IsKanjiAt(c, i + 1 < text.size() ? text[i + 1] : 0)) return false;
  }
  return true;
}

size_t Characters(std::u16string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char16_t c) { return !IsLowSurrogate(c); }));
}

// Where the last `count` characters of `text` start, in code units.
size_t StartOfLast(std::u16string_view text, size_t count) {
  size_t at = text.size();
  while (count > 0 && at > 0) {
    --at;
    if (!IsLowSurrogate(text[at])) --count;
  }
  return at;
}

// A stretch of the repeated characters and its reading.
struct Repeated {
  size_t Characters = 0;
  std::u16string Reading;
};

// The readings of the `count` characters before morphemes[end], in order,
// in the pieces the words split into; false when one is not a kanji with a
// kana reading or falls inside a piece that cannot be split.
bool ReadingsBefore(const std::vector<Morpheme>& morphemes, size_t end, size_t count,
                    const ReadKanjiAlone& readAlone, std::vector<Repeated>& out) {
  out.clear();
  for (size_t w = end; count > 0; ) {
    if (w == 0) return false;
    const Morpheme& word = morphemes[--w];
    const size_t length = Characters(word.Surface);
    const int from = static_cast<int>(StartOfLast(word.Surface, count));
    if (!IsRepeatableKanji(word.Surface.substr(from)) || !IsKanaReading(word.Reading)) return false;
    if (length <= count) {
      out.push_back({length, word.Reading});
      count -= length;
      continue;
    }
    const std::vector<ReadingPiece> pieces = AlignReading(word.Surface, word.Reading);
    const auto first = std::find_if(pieces.begin(), pieces.end(),
                                    [from](const ReadingPiece& p) { return p.Begin == from; });
    if (first == pieces.end()) {
      std::u16string reading;
      if (!readAlone || !readAlone(word.Surface.substr(from), reading) || !IsKanaReading(reading))
        return false;
      out.push_back({count, std::move(reading)});
      break;
    }
    for (auto p = pieces.end(); p != first;) {
      --p;
      out.push_back({Characters(word.Surface.substr(p->Begin, p->End - p->Begin)), p->Reading});
    }
    count = 0;
  }
  std::reverse(out.begin(), out.end());
  return true;
}

// Gives the marks morphemes[begin, end) the readings of `repeated`: each its
// own characters' where the stretches fall on the marks' bounds; otherwise
// the first mark all but one kana per later mark (the run is read whole).
void GiveReadings(std::vector<Morpheme>& morphemes, size_t begin, size_t end,
                  const std::vector<Repeated>& repeated) {
  std::vector<std::u16string> readings;
  size_t piece = 0;
  for (size_t m = begin; m < end; ++m) {
    size_t wanted = morphemes[m].Surface.size();
    std::u16string reading;
    while (wanted > 0 && piece < repeated.size() && repeated[piece].Characters <= wanted) {
      wanted -= repeated[piece].Characters;
      reading += repeated[piece++].Reading;
    }
    if (wanted > 0) break;
    readings.push_back(std::move(reading));
  }
  if (readings.size() != end - begin) {
    std::u16string whole;
    for (const Repeated& r : repeated) whole += r.Reading;
    const size_t later = end - begin - 1;
    if (whole.size() <= later) return;
    readings.assign(1, whole.substr(0, whole.size() - later));
    for (size_t i = 0; i < later; ++i) readings.emplace_back(1, whole[whole.size() - later + i]);
  }
  for (size_t m = begin; m < end; ++m) morphemes[m].Reading = std::move(readings[m - begin]);
}

}  // namespace

bool IsKanaReading(std::u16string_view reading) {
  return !reading.empty() && std::all_of(reading.begin(), reading.end(), [](char16_t c) {
    return IsHiragana(c) || c == u'ー';
  });
}

void CleanSourceReading(std::u16string& reading) {
  for (char16_t& c : reading) c = KatakanaToHiragana(c);
  std::erase_if(reading, IsSeparator);
}

void RepeatIterationMarks(std::vector<Morpheme>& morphemes, const ReadKanjiAlone& readAlone) {
  std::vector<Repeated> repeated;
  for (size_t begin = 0; begin < morphemes.size(); ++begin) {
    if (!IsMarksOnly(morphemes[begin].Surface)) continue;
    size_t end = begin, marks = 0;
    while (end < morphemes.size() && IsMarksOnly(morphemes[end].Surface))
      marks += morphemes[end++].Surface.size();
    const bool read = std::all_of(morphemes.begin() + begin, morphemes.begin() + end,
                                  [](const Morpheme& m) { return IsKanaReading(m.Reading); });
    if (!read && ReadingsBefore(morphemes, begin, marks, readAlone, repeated))
      GiveReadings(morphemes, begin, end, repeated);
    begin = end - 1;
  }
}

void DropCandidatesNotKana(std::vector<ReadingCandidate>& candidates,
                           std::u16string_view trailing) {
  auto onlyTrailing = [trailing](const std::u16string& full) {
    if (full.size() != trailing.size()) return false;
    for (size_t i = 0; i < full.size(); ++i)
      if (full[i] != trailing[i] && full[i] != KatakanaToHiragana(trailing[i])) return false;
    return true;
  };
  std::erase_if(candidates, [&](const ReadingCandidate& c) {
    return !IsKanaReading(c.Reading) || onlyTrailing(c.FullReading);
  });
}

}  // namespace kanasoe
