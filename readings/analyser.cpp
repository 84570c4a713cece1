#include "readings/analyser.h"

#include <mecab.h>

#include <new>

#include "base/kanji.h"
#include "base/mapped_files.h"
#include "base/utf.h"
#include "readings/reading_alignment.h"
#include "readings/reading_rules.h"

namespace kanasoe {

namespace {

bool AllKanji(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (!IsKanjiAt(text[i], i + 1 < text.size() ? text[i + 1] : 0) &&
        !(text[i] >= 0xDC00 && text[i] <= 0xDFFF))
      return false;
  return !text.empty();
}

void AddLiteral(std::u16string_view text, int begin, int end, std::vector<Token>& tokens) {
  tokens.push_back(
      {begin, end, true, KatakanaToHiragana(text.substr(begin, end - begin)), Morpheme::kOther});
}

}  // namespace

Analyser::Analyser(LoadedDictionary dictionary)
    : model_(std::move(dictionary.Model)),
      layout_(std::move(dictionary.Layout)),
      files_(std::move(dictionary.Files)),
      tagger_(model_->createTagger()),
      lattice_(model_->createLattice()),
      lastField_(std::max(layout_.ReadingField,
                          layout_.Kind == DictionaryLayout::kUnidic ? kOriginField : kStyleField)) {}

Analyser::~Analyser() = default;
Analyser::Analyser(Analyser&&) noexcept = default;

void Analyser::BringIn() const { files_->BringIn(); }

bool Analyser::Analyse(std::u16string_view text, std::vector<Token>& tokens) {
  if (!Tokenise(text, tokens)) return false;
  ReadExtraOkurigana(text, tokens);
  ApplyRules(text, tokens);
  return true;
}

bool Analyser::Tokenise(std::u16string_view text, std::vector<Token>& tokens) {
  tokens.clear();
  std::vector<int>& unitAt = unitAt_;  // kept to reuse its storage
  const std::string utf8 = Utf16ToUtf8(text, &unitAt);
  lattice_->set_sentence(utf8.c_str(), utf8.size());
  if (!tagger_->parse(lattice_.get())) return false;
  // Each word's feature string lies elsewhere in the dictionary, and what
  // was read of it elsewhere again: asked for all at once, a step ahead,
  // their cache misses overlap instead of coming one by one.
  for (const MeCab::Node* node = lattice_->bos_node(); node; node = node->next) {
    __builtin_prefetch(node->feature);
    __builtin_prefetch(&SlotOf(node->feature));
  }
  for (const MeCab::Node* node = lattice_->bos_node(); node; node = node->next)
    if (const WordSlot& slot = SlotOf(node->feature); slot.Feature == node->feature)
      __builtin_prefetch(&known_[slot.Word]);
  int done = 0;
  for (const MeCab::Node* node = lattice_->bos_node(); node; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
    const size_t byte = static_cast<size_t>(node->surface - utf8.c_str());
    const int begin = unitAt[byte];
    const int end = unitAt[byte + node->length];
    if (begin > done) AddLiteral(text, done, begin, tokens);
    Token& token = tokens.emplace_back(WordOf(node->feature));
    token.Begin = begin;
    token.End = end;
    const std::u16string_view surface = text.substr(begin, end - begin);
    if (!token.HasReading && !HasKanji(surface)) {
      // Unknown words without kanji (Latin, digits, emoji) read as themselves.
      token.HasReading = true;
      token.Reading = KatakanaToHiragana(surface);
    }
    token.Cost = node->wcost;
    done = end;
  }
  if (done < static_cast<int>(text.size())) AddLiteral(text, done, text.size(), tokens);
  return true;
}

// What the dictionary entry with `feature` says of a word, whatever its
// surface. The same few thousand entries come again and again: each is
// read once and kept by its feature string's address, which stays put
// where the model maps the dictionary.
const Token& Analyser::WordOf(const char* feature) {
  WordSlot& slot = SlotOf(feature);
  if (slot.Feature == feature) return known_[slot.Word];
  if (!slot.Feature) {
    slot.Word = static_cast<uint32_t>(known_.size());
    known_.emplace_back();
  }
  slot.Feature = feature;
  Token& word = known_[slot.Word];
  word = Token{0, 0, false, {}, Morpheme::kOther};
  const std::string_view features = SplitFeature(feature, lastField_, columns_);
  const std::string_view field = layout_.ReadingField < static_cast<int>(columns_.size())
                                     ? columns_[layout_.ReadingField]
                                     : std::string_view();
  if (!field.empty() && field != "*") {
    if (auto reading = Utf8ToUtf16(field)) {
      word.HasReading = true;
      word.Reading = std::move(*reading);
      for (char16_t& c : word.Reading) c = KatakanaToHiragana(c);
    }
  }
  ClassifyWord(layout_, features, columns_, word);
  return word;
}

// The place kept for the word with `feature`.
Analyser::WordSlot& Analyser::SlotOf(const char* feature) {
  if (!slots_) {
    slots_.reset(static_cast<WordSlot*>(std::calloc(kWordSlots, sizeof(WordSlot))));
    if (!slots_) throw std::bad_alloc();
  }
  const auto hash = reinterpret_cast<uintptr_t>(feature) * UINT64_C(0x9E3779B97F4A7C15);
  return slots_[hash >> (64 - kWordSlotBits)];
}

// A verb or adjective written with one okurigana kana more than usual
// (悪るい, 驚ろいて, 珍らしい) is cut up as a kanji noun or prefix and odd
// kana. Analysed again without that kana it is a known word whose kanji
// reading ends in it: the kanji then read the rest (悪 わ, 驚 おど, 珍 めず).
void Analyser::ReadExtraOkurigana(std::u16string_view text, std::vector<Token>& tokens) {
  static constexpr std::u16string_view kParticles = u"はがをにのへとでもやかよねぞさ";
  for (Token& token : tokens) {
    const std::u16string_view surface = text.substr(token.Begin, token.End - token.Begin);
    const size_t extra = token.End;
    // A kana that may be a particle is tried only where the kanji got no
    // reading at all (癒やされ): there the new form can only help.
    if (!token.KanjiNounLike || !AllKanji(surface) || extra + 1 >= text.size() ||
        !IsHiragana(text[extra]) || !IsHiragana(text[extra + 1]) ||
        (token.HasReading && kParticles.find(text[extra]) != std::u16string_view::npos))
      continue;
    size_t rest = extra + 1;
    while (rest < text.size() && rest < extra + 6 && IsHiragana(text[rest])) ++rest;
    // The same word and kana come again and again (驚ろいた): each is
    // analysed once, up to a bound on what is kept.
    okuriganaKey_.assign(surface);
    okuriganaKey_.append(text.substr(extra, rest - extra));
    if (okuriganaReadings_.size() >= kOkuriganaReadingsKept) okuriganaReadings_.clear();
    auto [known, fresh] = okuriganaReadings_.try_emplace(okuriganaKey_);
    if (fresh) known->second = ReadingWithoutExtraKana(surface, text.substr(extra, rest - extra));
    if (known->second.empty()) continue;
    token.Reading = known->second;
    token.HasReading = true;
  }
}

// The kanji's own reading when `surface` and `kana` after it, the first of
// them one kana too many, write a verb or adjective (悪 るい: わ); empty
// when the kana make no such word.
std::u16string Analyser::ReadingWithoutExtraKana(std::u16string_view surface, std::u16string_view kana) {
  std::u16string shorter(surface);
  shorter.append(kana.substr(1));
  if (!MayStartWithInflectingWord(shorter, surface.size())) return {};
  std::vector<Token> again;
  if (!Tokenise(shorter, again) || again.empty() || !again[0].Inflects ||
      again[0].End <= static_cast<int>(surface.size()) || !again[0].HasReading)
    return {};
  const auto pieces =
      AlignReading(std::u16string_view(shorter).substr(0, again[0].End), again[0].Reading);
  if (pieces.size() < 2 || pieces[0].End != static_cast<int>(surface.size())) return {};
  const std::u16string& kanjiReading = pieces[0].Reading;
  if (kanjiReading.size() < 2 || kanjiReading.back() != kana[0]) return {};
  return kanjiReading.substr(0, kanjiReading.size() - 1);
}

// Whether the analysis of `text` may start with a verb or adjective that
// reaches past its first `kanji` units. The analysis can start only with
// one of the words the dictionary has at its start (unknown words too),
// which are found without analysing: most texts tried have none such.
// The words found stay in the lattice until its next sentence.
bool Analyser::MayStartWithInflectingWord(std::u16string_view text, size_t kanji) {
  const std::string utf8 = Utf16ToUtf8(text);
  const size_t kanjiBytes = Utf16ToUtf8(text.substr(0, kanji)).size();
  for (const MeCab::Node* node =
           model_->lookup(utf8.data(), utf8.data() + utf8.size(), lattice_.get());
       node; node = node->bnext) {
    if (node->length <= kanjiBytes) continue;
    // Enough of the feature for its part of speech, never past its end.
    size_t known = 0;
    while (known < kInflectingPosBytes && node->feature[known]) ++known;
    if (Inflects(std::string_view(node->feature, known))) return true;
  }
  return false;
}

// Readings that depend on the neighbouring word (一本 いっぽん) or that the
// dictionary gets unusually wrong. The rules work on a list of their own,
// kept to reuse its readings' storage; only a changed reading comes back.
void Analyser::ApplyRules(std::u16string_view text, std::vector<Token>& tokens) {
  std::vector<Morpheme>& morphemes = morphemes_;
  morphemes.resize(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    morphemes[i].Surface = text.substr(token.Begin, token.End - token.Begin);
    morphemes[i].Reading.assign(token.Reading);
    morphemes[i].Type = token.HasReading ? token.Kind : Morpheme::kOther;
  }
  // The kanji that 々 repeats, read alone where their word does not split.
  const auto readAlone = [this](std::u16string_view kanji, std::u16string& reading) {
    std::vector<Token> alone;
    if (!Tokenise(kanji, alone) || alone.size() != 1 || !alone[0].HasReading) return false;
    reading = alone[0].Reading;
    return true;
  };
  ApplyReadingRules(morphemes, readAlone);
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (morphemes[i].Reading == token.Reading) continue;
    token.RuleChanged = token.HasReading;
    token.Reading.swap(morphemes[i].Reading);
    // A 々 that took the reading of the kanji before it now has one.
    if (!token.HasReading && !HasKanji(token.Reading) && !token.Reading.empty())
      token.HasReading = true;
  }
}

}  // namespace kanasoe
