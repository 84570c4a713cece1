#include "readings/reading_rules.h"


namespace kanasoe {

namespace {

// 云う is いう; the dictionary writes its pronunciation ゆう.
void ReadIuAsWritten(Morpheme& morpheme) {
  if (!morpheme.Surface.empty() && morpheme.Surface[0] == u'云' && !morpheme.Reading.empty() &&
      morpheme.Reading[0] == u'ゆ')
    morpheme.Reading[0] = u'い';
}

// 何 before a copula, a particle of cause or possession, or a counter is なん
// (何だ, 何で, 何でも, 何の, 何な, 何本); elsewhere なに stays (何を, 何か).
void ReadNanBeforeCopula(std::vector<Morpheme>& morphemes) {
  for (size_t i = 0; i + 1 < morphemes.size(); ++i) {
    Morpheme& nani = morphemes[i];
    if (nani.Surface != u"何" || nani.Reading != u"なに") continue;
    const Morpheme& next = morphemes[i + 1];
    const char16_t first = next.Surface.empty() ? 0 : next.Surface[0];
    if (next.Type == Morpheme::kCounter || first == u'だ' || first == u'で' || first == u'の' ||
        first == u'な')
      nani.Reading = u"なん";
  }
}

// 辺 right after この, その, あの, どの is へん (この辺に); written 辺り it
// stays あたり.
void ReadHenAfterDemonstrative(std::vector<Morpheme>& morphemes) {
  for (size_t i = 1; i < morphemes.size(); ++i) {
    Morpheme& hen = morphemes[i];
    const std::u16string_view before = morphemes[i - 1].Surface;
    if (hen.Surface != u"辺" || hen.Reading != u"あたり") continue;
    if (before == u"この" || before == u"その" || before == u"あの" || before == u"どの")
      hen.Reading = u"へん";
  }
}

// 後 right after a past form (泳いだ後, 食べた後で) is あと, not のち.
void ReadAtoAfterPast(std::vector<Morpheme>& morphemes) {
  for (size_t i = 1; i < morphemes.size(); ++i) {
    Morpheme& ato = morphemes[i];
    const std::u16string_view before = morphemes[i - 1].Surface;
    if (ato.Surface == u"後" && ato.Reading == u"のち" && (before == u"た" || before == u"だ"))
      ato.Reading = u"あと";
  }
}

}  // namespace

void ApplyReadingRules(std::vector<Morpheme>& morphemes, const ReadKanjiAlone& readAlone) {
  AdjustNumberReadings(morphemes);
  RepeatIterationMarks(morphemes, readAlone);
  ReadNanBeforeCopula(morphemes);
  ReadHenAfterDemonstrative(morphemes);
  ReadAtoAfterPast(morphemes);
  for (Morpheme& morpheme : morphemes) {
    ReadIuAsWritten(morpheme);
    PreferCommonReadings(morpheme);
  }
}

}  // namespace kanasoe
