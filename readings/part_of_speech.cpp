/*
 * Cuts a dictionary's comma-separated feature string into columns and turns the part of speech at
 * its start into the fields of a token. The columns are views into the caller's string, which must
 * outlive them. They have to be split before a word is classified, since style and origin are read
 * from them by position.
 */
#include "readings/part_of_speech.h"

#include <cstring>

namespace kanasoe {

namespace {

// Takes prefixes known only at run time, such as the layout's; literals pick the template below.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

// A literal prefix is compared in a few instructions: about ten such tests
// are made for every word, and a call for each cost 6% of a run.
template <size_t N>
bool StartsWith(std::string_view s, const char (&prefix)[N]) {
  return s.size() >= N - 1 && std::memcmp(s.data(), prefix, N - 1) == 0;
}

// A feature may have fewer columns than asked for; the empty view then matches no style or origin.
std::string_view Column(const std::vector<std::string_view>& columns, int n) {
  return n < static_cast<int>(columns.size()) ? columns[n] : std::string_view();
}

}  // namespace

// Quotes stay in the column: a,"b,c",d with last = 1 gives a and "b,c", and returns a,"b,c"
// without the rest.
std::string_view SplitFeature(const char* f, int last, std::vector<std::string_view>& columns) {
  columns.clear();
  const char* p = f;
  for (int field = 0;; ++field) {
    const char* start = p;
    if (*p == '"') {
      p = strchrnul(p + 1, '"');
      if (!*p) return {f, static_cast<size_t>(p - f)};  // unclosed: no such field
    }
    // The search starts at the closing quote, so commas inside the quotes are already passed.
    p = strchrnul(p, ',');
    columns.emplace_back(start, static_cast<size_t>(p - start));
    if (!*p || field == last) return {f, static_cast<size_t>(p - f)};
    ++p;
  }
}

void ClassifyWord(const DictionaryLayout& layout, std::string_view feature,
                  const std::vector<std::string_view>& columns, Token& token) {
  // An empty prefix matches every word, hence the test before CounterLikePos. When nothing
  // matches, Kind keeps the value the caller gave it.
  if (StartsWith(feature, layout.NumeralPos)) token.Kind = Morpheme::kNumeral;
  else if (StartsWith(feature, layout.CounterPos)) token.Kind = Morpheme::kCounter;
  else if (!layout.CounterLikePos.empty() && StartsWith(feature, layout.CounterLikePos))
    token.Kind = Morpheme::kCounterLike;
  token.ProperNoun = StartsWith(feature, layout.ProperNounPos);
  token.Inflects = Inflects(feature);
  token.KanjiNounLike = StartsWith(feature, "名詞,") || StartsWith(feature, "接頭") ||
                        StartsWith(feature, "代名詞,");
  // The first match wins: 名詞,接尾 also begins with 名詞, and so must be tested before it. Particles,
  // auxiliaries and symbols set Function and leave Class alone.
  if (token.ProperNoun) token.Class = kWordProperNoun;
  else if (StartsWith(feature, "名詞,接尾") || StartsWith(feature, "接尾")) token.Class = kWordSuffix;
  else if (StartsWith(feature, "名詞,") || StartsWith(feature, "代名詞,")) token.Class = kWordNoun;
  else if (StartsWith(feature, "動詞,")) token.Class = kWordVerb;
  else if (StartsWith(feature, "形容詞,") || StartsWith(feature, "形状詞,")) token.Class = kWordAdjective;
  else if (StartsWith(feature, "副詞,")) token.Class = kWordAdverb;
  else if (StartsWith(feature, "接頭")) token.Class = kWordPrefix;
  else if (StartsWith(feature, "助詞,")) token.Function = kFunctionParticle;
  else if (StartsWith(feature, "助動詞,")) token.Function = kFunctionAuxiliary;
  else if (StartsWith(feature, "記号,") || StartsWith(feature, "補助記号,") ||
           StartsWith(feature, "空白,"))
    token.Function = kFunctionSymbol;
  token.Literary = StartsWith(Column(columns, kStyleField), "文語");
  // Other layouts leave Origin as it was; here a missing column becomes kOriginOther.
  if (layout.Kind == DictionaryLayout::kUnidic) {
    const std::string_view origin = Column(columns, kOriginField);
    token.Origin = origin == "和"   ? kOriginNative
                   : origin == "漢" ? kOriginSino
                   : origin == "外" ? kOriginForeign
                   : origin == "混" ? kOriginMixed
                   : origin == "固" ? kOriginProper
                                    : kOriginOther;
  }
}

}  // namespace kanasoe
