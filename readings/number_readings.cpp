#include "readings/number_readings.h"

#include <map>
#include <string_view>

#include "base/kanji.h"

namespace kanasoe {

namespace {

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// は→ぱ and the like.
char16_t Plosive(char16_t c) {
  switch (c) {
    case u'は': case u'ひ': case u'ふ': case u'へ': case u'ほ': return c + 2;
    case u'ば': case u'び': case u'ぶ': case u'べ': case u'ぼ': return c + 1;
    default: return c;
  }
}

// は→ば and the like.
char16_t Voiced(char16_t c) {
  switch (c) {
    case u'か': case u'き': case u'く': case u'け': case u'こ':
    case u'さ': case u'し': case u'す': case u'せ': case u'そ':
    case u'は': case u'ひ': case u'ふ': case u'へ': case u'ほ': return c + 1;
    default: return c;
  }
}

enum class Row { kK, kS, kT, kH, kOther };

// The row of an unvoiced first sound; voiced ones (ば, が) never change.
Row RowOf(char16_t c) {
  if (std::u16string_view(u"かきくけこ").find(c) != std::u16string_view::npos) return Row::kK;
  if (std::u16string_view(u"さしすせそ").find(c) != std::u16string_view::npos) return Row::kS;
  if (std::u16string_view(u"たちつてと").find(c) != std::u16string_view::npos) return Row::kT;
  if (std::u16string_view(u"はひふへほ").find(c) != std::u16string_view::npos) return Row::kH;
  return Row::kOther;
}

// The numeral's reading cut short before a counter or numeral of the given row
// (一 いっ, 六 ろっ, 八 はっ, 十 じゅっ, 百 ひゃっ, 六百 ろっぴゃっ), or empty when
// it stays whole. Only the Sino-Japanese reading shortens: 一つ stays ひとつ.
std::u16string Geminated(std::u16string_view numeral, std::u16string_view reading, Row row) {
  const bool khRow = row == Row::kK || row == Row::kH;
  const bool kshtRow = khRow || row == Row::kS || row == Row::kT;
  const bool shortens =
      (numeral == u"一" && reading == u"いち" && kshtRow) ||
      (numeral == u"八" && reading == u"はち" && kshtRow) ||
      (numeral == u"十" && reading == u"じゅう" && kshtRow) ||
      (numeral == u"六" && reading == u"ろく" && khRow) ||
      (numeral == u"百" && (reading == u"ひゃく" || reading == u"ぴゃく" || reading == u"びゃく") &&
       khRow);
  if (!shortens) return {};
  std::u16string shortened(reading.substr(0, reading.size() - 1));
  return shortened += u'っ';
}

// ぱ→は and the like.
char16_t Unvoiced(char16_t c) {
  switch (c) {
    case u'ぱ': case u'ぴ': case u'ぷ': case u'ぺ': case u'ぽ': return c - 2;
    default: return c;
  }
}

// Numerals after which a counter keeps its plain first sound (二分 にふん,
// 五本 ごほん, 一二歩 いちにほ), whatever reading the dictionary picked for it.
bool KeepsCounterPlain(std::u16string_view numeral) {
  const char16_t last = numeral.empty() ? 0 : numeral.back();
  return last == u'二' || last == u'五' || last == u'七' || last == u'九';
}

// Counters whose first sound is voiced after 三 and 何 (三本 さんぼん, 三分 さんぷん).
const std::map<std::u16string_view, bool, std::less<>> kVoicedAfterSan = {
    // counter, true: voiced (ば), false: plosive (ぱ)
    {u"本", true}, {u"杯", true}, {u"匹", true}, {u"階", true}, {u"軒", true}, {u"足", true},
    {u"百", true}, {u"千", true}, {u"分", false}, {u"泊", false}, {u"発", false}, {u"歩", false},
};

// Days of the month and day counts: 二日 ふつか … 十日 とおか.
const std::map<std::u16string_view, std::u16string_view, std::less<>> kDays = {
    {u"二", u"ふつ"}, {u"三", u"みっ"}, {u"四", u"よっ"}, {u"五", u"いつ"}, {u"六", u"むい"},
    {u"七", u"なの"}, {u"八", u"よう"}, {u"九", u"ここの"}, {u"十", u"とお"},
};

void Adjust(Morpheme& numeral, Morpheme& next, bool numeralStandsAlone) {
  if (numeral.Reading.empty() || next.Reading.empty()) return;
  // A noun that may count only gets back the plain sound the numeral asks for
  // (二分間 にふんかん): too many are plain nouns (一畑 いちはた) to shorten
  // the numeral before them.
  if (next.Type == Morpheme::kCounterLike) {
    if (KeepsCounterPlain(numeral.Surface) && kVoicedAfterSan.contains(next.Surface.substr(0, 1)))
      next.Reading[0] = Unvoiced(next.Reading[0]);
    return;
  }
  const bool counter = next.Type == Morpheme::kCounter;
  const bool bigUnit = next.Type == Morpheme::kNumeral &&
                       (next.Surface == u"百" || next.Surface == u"千" || next.Surface == u"兆");
  if (!counter && !bigUnit) return;

  if (counter && numeralStandsAlone && next.Surface == u"人") {
    if (numeral.Surface == u"一") numeral.Reading = u"ひと", next.Reading = u"り";
    if (numeral.Surface == u"二") numeral.Reading = u"ふた", next.Reading = u"り";
    return;
  }
  if (counter && numeralStandsAlone && next.Surface == u"日") {
    if (auto day = kDays.find(numeral.Surface); day != kDays.end()) {
      numeral.Reading = day->second;
      next.Reading = u"か";
    }
    return;
  }
  // A counter written in kana keeps the sound it is written with (一ヘクタール
  // is never いっぺくたーる); the numeral before it may still shorten.
  const bool kanaCounter = next.Surface.empty() || !IsKanjiAt(next.Surface[0], 0);
  if (numeral.Surface == u"三" || numeral.Surface == u"何") {
    if (auto voiced = kVoicedAfterSan.find(next.Surface); voiced != kVoicedAfterSan.end())
      next.Reading[0] = voiced->second ? Voiced(next.Reading[0]) : Plosive(next.Reading[0]);
    return;
  }
  if (KeepsCounterPlain(numeral.Surface)) {
    // Only a counter whose sound changes after 三 (分, 本, 歩; not 頁 ぺーじ).
    if (kVoicedAfterSan.contains(next.Surface.substr(0, 1)))
      next.Reading[0] = Unvoiced(next.Reading[0]);
    return;
  }
  const std::u16string shortened =
      Geminated(numeral.Surface, numeral.Reading, RowOf(next.Reading[0]));
  if (shortened.empty()) return;
  numeral.Reading = shortened;
  if (!kanaCounter && RowOf(next.Reading[0]) == Row::kH) next.Reading[0] = Plosive(next.Reading[0]);
}

// The value of a number written in ASCII or full-width digits, or -1.
long DigitValue(std::u16string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  long value = 0;
  for (char16_t c : digits) {
    if (c >= u'０' && c <= u'９') c = c - u'０' + u'0';
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The kanji numeral a number in digits ends like, with its reading, for the
// sound of the counter after it (3 as 三, 21 as 一, 10 and 20 as 十, 100 as 百).
Morpheme LastNumeral(long value) {
  static constexpr std::u16string_view kDigits[][2] = {
      {u"", u""},       {u"一", u"いち"}, {u"二", u"に"},   {u"三", u"さん"}, {u"四", u"よん"},
      {u"五", u"ご"},   {u"六", u"ろく"}, {u"七", u"なな"}, {u"八", u"はち"}, {u"九", u"きゅう"}};
  auto numeral = [](std::u16string_view surface, std::u16string_view reading) {
    return Morpheme{surface, std::u16string(reading), Morpheme::kNumeral};
  };
  if (value % 10 != 0) return numeral(kDigits[value % 10][0], kDigits[value % 10][1]);
  if (value % 100 != 0) return numeral(u"十", u"じゅう");
  if (value % 1000 != 0) return numeral(u"百", u"ひゃく");
  return numeral(u"千", u"せん");
}

// A counter after a number in digits sounds as after the same number in
// kanji: 3本 ぼん, ６本 ぽん, ２人 り, 10日 か, 20日 か.
void AdjustAfterDigits(std::vector<Morpheme>& morphemes, size_t counter) {
  size_t first = counter;
  std::u16string digits;
  while (first > 0 && morphemes[first - 1].Type == Morpheme::kNumeral &&
         DigitValue(morphemes[first - 1].Surface) >= 0 && digits.size() <= 9)
    digits.insert(0, morphemes[--first].Surface);
  const long value = DigitValue(digits);
  if (first == counter || value <= 0) return;
  Morpheme& next = morphemes[counter];
  if (next.Surface == u"日" && (value == 14 || value == 20 || value == 24)) {
    next.Reading = u"か";
    return;
  }
  Morpheme numeral = LastNumeral(value);
  Adjust(numeral, next, value <= 10);
}

}  // namespace

void AdjustNumberReadings(std::vector<Morpheme>& morphemes) {
  for (size_t i = 0; i + 1 < morphemes.size(); ++i) {
    if (morphemes[i + 1].Type == Morpheme::kCounter && DigitValue(morphemes[i].Surface) >= 0) {
      AdjustAfterDigits(morphemes, i + 1);
      continue;
    }
    if (morphemes[i].Type != Morpheme::kNumeral) continue;
    const bool alone = i == 0 || morphemes[i - 1].Type != Morpheme::kNumeral;
    const bool last = morphemes[i + 1].Type != Morpheme::kNumeral;
    Adjust(morphemes[i], morphemes[i + 1], alone && last);
  }
}

void PreferCommonReadings(Morpheme& morpheme) {
  if (StartsWith(morpheme.Surface, u"日本") && StartsWith(morpheme.Reading, u"にっぽん"))
    morpheme.Reading.replace(0, 4, u"にほん");
  if (morpheme.Surface == u"私" && morpheme.Reading == u"わたくし") morpheme.Reading = u"わたし";
}

}  // namespace kanasoe
