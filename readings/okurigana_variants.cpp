#include "readings/okurigana_variants.h"

#include <algorithm>

#include "base/utf.h"
#include "readings/edict.h"

namespace kanasoe {

namespace {

// A word's okurigana longer than this is a verb's or a phrase's, never left out whole.
constexpr size_t kLongestOkurigana = 3;
constexpr size_t kMostMissing = 2;

bool AllHiragana(std::u16string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return IsHiragana(c); });
}

// The dictionary form of a verb ends in the u row: left out whole, it cannot
// be followed by a particle, so 確かめる is no variant of 確に.
bool EndsInURow(std::u16string_view okurigana) {
  static constexpr std::u16string_view kURow = u"うくぐすずつぬぶむる";
  return kURow.find(okurigana.back()) != std::u16string_view::npos;
}

void Add(std::vector<OkuriganaVariant>& out, OkuriganaVariant variant) {
  for (OkuriganaVariant& seen : out) {
    if (seen.Reading != variant.Reading) continue;
    seen.Common = seen.Common || variant.Common;
    return;
  }
  out.push_back(std::move(variant));
}

}  // namespace

void FindOkuriganaVariants(const Edict& words, std::u16string_view kanji,
                           std::u16string_view trailing, std::vector<OkuriganaVariant>& out) {
  out.clear();
  if (kanji.empty()) return;
  size_t kana = 0;
  while (kana < trailing.size() && IsHiragana(trailing[kana])) ++kana;
  const std::u16string_view written = trailing.substr(0, kana);
  for (const EdictReading entry : words.Continuing(kanji, u'ぁ', u'ゖ')) {
    const std::u16string_view okurigana = entry.Headword.substr(kanji.size());
    const std::u16string_view reading = entry.Reading;
    if (okurigana.size() > kLongestOkurigana || !AllHiragana(okurigana) ||
        !AllHiragana(reading) || reading.size() <= okurigana.size() ||
        !reading.ends_with(okurigana))
      continue;
    const std::u16string_view stem = reading.substr(0, reading.size() - okurigana.size());
    const bool i = okurigana.back() == u'い';
    // Written twice: the text starts with the end of the kanji's own reading
    // (む of さむ in 寒むそう); the kanji keep at least one kana of it.
    bool twice = false;
    for (size_t j = std::min(written.size(), stem.size() - 1); j > 0; --j) {
      if (!stem.ends_with(written.substr(0, j))) continue;
      const bool goesOn = written.substr(j).starts_with(okurigana.substr(0, 1));
      Add(out, {std::u16string(stem), OkuriganaVariant::kWrittenTwice, entry.Common, 0, false, i,
                goesOn});
      twice = true;
      break;
    }
    if (twice) continue;
    // Left out: the text keeps none of the okurigana, or only its end (the
    // longest end it starts with); what it leaves out is read on the kanji.
    size_t kept = 0;
    for (size_t k = std::min(written.size(), okurigana.size() - 1); k > 0; --k) {
      if (okurigana.ends_with(written.substr(0, k))) {
        kept = k;
        break;
      }
    }
    const size_t missing = okurigana.size() - kept;
    if (missing <= kMostMissing && (kept > 0 || !EndsInURow(okurigana)) &&
        !written.starts_with(okurigana)) {
      Add(out, {std::u16string(reading.substr(0, reading.size() - kept)),
                OkuriganaVariant::kLeftOut, entry.Common, static_cast<int>(missing), kept > 0, i,
                false});
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const OkuriganaVariant& a, const OkuriganaVariant& b) {
                     if (a.Common != b.Common) return a.Common;
                     return a.Missing < b.Missing;
                   });
  if (out.size() > kMaxOkuriganaVariants) out.resize(kMaxOkuriganaVariants);
}

}  // namespace kanasoe
