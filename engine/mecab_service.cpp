#include "engine/mecab_service.h"

#include <mecab.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "base/mapped_files.h"
#include "base/utf.h"
#include "readings/checked_dictionaries.h"
#include "readings/dictionary_check.h"
#include "readings/dictionary_layout.h"
#include "readings/edict.h"
#include "engine/kanji_scanner.h"
#include "readings/reading_alignment.h"
#include "readings/reading_candidates.h"
#include "readings/reading_model.h"
#include "readings/read_ahead.h"
#include "readings/reading_rules.h"
#include "readings/sentence_splitter.h"

namespace kanasoe {

namespace {

struct LoadedDictionary {
  std::shared_ptr<MeCab::Model> Model;
  DictionaryLayout Layout;
  std::shared_ptr<MappedFolder> Files;  // the model's mapped files
};

std::optional<LoadedDictionary> LoadDictionary(const std::string& dir, std::string* error) {
  static std::mutex mutex;
  // Kept for the life of the program: every pass opens a connection.
  static std::map<std::string, LoadedDictionary> loaded;
  std::lock_guard lock(mutex);
  if (auto found = loaded.find(dir); found != loaded.end()) return found->second;
  auto layout = DetectDictionaryLayout(dir, error);
  if (!layout) return std::nullopt;
  // MeCab trusts the offsets in its files and crashes on damaged ones.
  if (!CheckDictionaryFilesOnce(dir, DefaultCheckedDictionariesFile(), error, CheckDictionaryFiles))
    return std::nullopt;
  // No rc file: the dictionary is chosen here and nowhere else. An argument
  // vector keeps folder names with spaces whole.
  std::string program = "kanasoe", rc = "-r", rcFile = "/dev/null", d = "-d", folder = dir;
  char* argv[] = {program.data(), rc.data(), rcFile.data(), d.data(), folder.data()};
  std::shared_ptr<MeCab::Model> model(MeCab::createModel(5, argv));
  if (!model) {
    if (error) *error = MeCab::getLastError() ? MeCab::getLastError() : "cannot load";
    return std::nullopt;
  }
  auto files = std::make_shared<MappedFolder>(dir);
  files->AskForHugePages();  // before the analyses touch the files
  return loaded[dir] = LoadedDictionary{std::move(model), *layout, std::move(files)};
}

// Splits the comma-separated feature string into `columns` up to field
// `last`, in one pass (a field in double quotes may hold commas: UniDic's
// conjugation types); returns the string up to the end of that field (all of
// it when it has fewer). The rest of a long feature string is never read,
// not even for its length.
std::string_view SplitFeature(const char* f, int last, std::vector<std::string_view>& columns) {
  columns.clear();
  const char* p = f;
  for (int field = 0;; ++field) {
    const char* start = p;
    if (*p == '"') {
      p = strchrnul(p + 1, '"');
      if (!*p) return {f, static_cast<size_t>(p - f)};  // unclosed: no such field
    }
    p = strchrnul(p, ',');
    columns.emplace_back(start, static_cast<size_t>(p - start));
    if (!*p || field == last) return {f, static_cast<size_t>(p - f)};
    ++p;
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

// A literal prefix is compared in a few instructions: about ten such tests
// are made for every word, and a call for each cost 6% of a run.
template <size_t N>
bool StartsWith(std::string_view s, const char (&prefix)[N]) {
  return s.size() >= N - 1 && std::memcmp(s.data(), prefix, N - 1) == 0;
}

// The parts of speech that inflect: verbs and adjectives.
constexpr std::string_view kVerb = "動詞,", kAdjective = "形容詞,";
constexpr size_t kInflectingPosBytes = std::max(kVerb.size(), kAdjective.size());

// Whether the word of `feature` (its first kInflectingPosBytes are enough) inflects.
bool Inflects(std::string_view feature) {
  return feature.starts_with(kVerb) || feature.starts_with(kAdjective);
}

bool AllKanji(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (!IsKanjiAt(text[i], i + 1 < text.size() ? text[i + 1] : 0) &&
        !(text[i] >= 0xDC00 && text[i] <= 0xDFFF))
      return false;
  return !text.empty();
}

// One word of an analysed text, in code units of that text.
struct Token {
  int Begin;
  int End;
  bool HasReading;
  std::u16string Reading;  // hiragana
  Morpheme::Kind Kind = Morpheme::kOther;
  bool ProperNoun = false;
  bool Inflects = false;     // a verb or an adjective
  bool KanjiNounLike = false;  // a noun, prefix or stem
  WordClass Class = kWordOther;
  WordOrigin Origin = kOriginOther;
  bool Literary = false;     // a literary (classical) conjugation
  bool RuleChanged = false;  // a reading rule changed its reading
  short Cost = 0;            // the dictionary's word cost
};

// One dictionary's tagger and lattice; owns both, so it moves but never copies.
class Analyser {
 public:
  explicit Analyser(LoadedDictionary dictionary)
      : model_(std::move(dictionary.Model)),
        layout_(std::move(dictionary.Layout)),
        files_(std::move(dictionary.Files)),
        tagger_(model_->createTagger()),
        lattice_(model_->createLattice()),
        lastField_(std::max(layout_.ReadingField,
                            layout_.Kind == DictionaryLayout::kUnidic ? kOriginField : kStyleField)) {}

  bool Ok() const { return tagger_ && lattice_; }

  // Brings the dictionary's files in ahead of use, once for the program.
  void BringIn() const { files_->BringIn(); }
  // How many different dictionary entries the analyses have met (up to the
  // number of places kept for them).
  size_t WordsMet() const { return known_.size(); }

  // Analyses `text` into tokens with the reading rules applied; characters
  // MeCab skips (spaces) become tokens that read as themselves.
  bool Analyse(std::u16string_view text, std::vector<Token>& tokens) {
    if (!Tokenise(text, tokens)) return false;
    ReadExtraOkurigana(text, tokens);
    ApplyRules(text, tokens);
    return true;
  }

 private:
  struct WordSlot {
    const char* Feature;  // null: free
    uint32_t Word;        // in known_
  };

  bool Tokenise(std::u16string_view text, std::vector<Token>& tokens) {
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
  const Token& WordOf(const char* feature) {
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
    const std::string_view field = Column(layout_.ReadingField);
    if (!field.empty() && field != "*") {
      if (auto reading = Utf8ToUtf16(field)) {
        word.HasReading = true;
        word.Reading = std::move(*reading);
        for (char16_t& c : word.Reading) c = KatakanaToHiragana(c);
      }
    }
    Classify(features, word);
    return word;
  }

  // The place kept for the word with `feature`.
  WordSlot& SlotOf(const char* feature) {
    if (!slots_) {
      slots_.reset(static_cast<WordSlot*>(std::calloc(kWordSlots, sizeof(WordSlot))));
      if (!slots_) throw std::bad_alloc();
    }
    const auto hash = reinterpret_cast<uintptr_t>(feature) * UINT64_C(0x9E3779B97F4A7C15);
    return slots_[hash >> (64 - kWordSlotBits)];
  }

  void Classify(std::string_view feature, Token& token) const {
    if (StartsWith(feature, layout_.NumeralPos)) token.Kind = Morpheme::kNumeral;
    else if (StartsWith(feature, layout_.CounterPos)) token.Kind = Morpheme::kCounter;
    else if (!layout_.CounterLikePos.empty() && StartsWith(feature, layout_.CounterLikePos))
      token.Kind = Morpheme::kCounterLike;
    token.ProperNoun = StartsWith(feature, layout_.ProperNounPos);
    token.Inflects = Inflects(feature);
    token.KanjiNounLike = StartsWith(feature, "名詞,") || StartsWith(feature, "接頭") ||
                          StartsWith(feature, "代名詞,");
    if (token.ProperNoun) token.Class = kWordProperNoun;
    else if (StartsWith(feature, "名詞,接尾") || StartsWith(feature, "接尾")) token.Class = kWordSuffix;
    else if (StartsWith(feature, "名詞,") || StartsWith(feature, "代名詞,")) token.Class = kWordNoun;
    else if (StartsWith(feature, "動詞,")) token.Class = kWordVerb;
    else if (StartsWith(feature, "形容詞,") || StartsWith(feature, "形状詞,")) token.Class = kWordAdjective;
    else if (StartsWith(feature, "副詞,")) token.Class = kWordAdverb;
    else if (StartsWith(feature, "接頭")) token.Class = kWordPrefix;
    token.Literary = StartsWith(Column(kStyleField), "文語");
    if (layout_.Kind == DictionaryLayout::kUnidic) {
      const std::string_view origin = Column(kOriginField);
      token.Origin = origin == "和"   ? kOriginNative
                     : origin == "漢" ? kOriginSino
                     : origin == "外" ? kOriginForeign
                     : origin == "混" ? kOriginMixed
                     : origin == "固" ? kOriginProper
                                      : kOriginOther;
    }
  }

  // A verb or adjective written with one okurigana kana more than usual
  // (悪るい, 驚ろいて, 珍らしい) is cut up as a kanji noun or prefix and odd
  // kana. Analysed again without that kana it is a known word whose kanji
  // reading ends in it: the kanji then read the rest (悪 わ, 驚 おど, 珍 めず).
  void ReadExtraOkurigana(std::u16string_view text, std::vector<Token>& tokens) {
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
  std::u16string ReadingWithoutExtraKana(std::u16string_view surface, std::u16string_view kana) {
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
  bool MayStartWithInflectingWord(std::u16string_view text, size_t kanji) {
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
  void ApplyRules(std::u16string_view text, std::vector<Token>& tokens) {
    std::vector<Morpheme>& morphemes = morphemes_;
    morphemes.resize(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
      const Token& token = tokens[i];
      morphemes[i].Surface = text.substr(token.Begin, token.End - token.Begin);
      morphemes[i].Reading.assign(token.Reading);
      morphemes[i].Type = token.HasReading ? token.Kind : Morpheme::kOther;
    }
    ApplyReadingRules(morphemes);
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

  static void AddLiteral(std::u16string_view text, int begin, int end, std::vector<Token>& tokens) {
    tokens.push_back(
        {begin, end, true, KatakanaToHiragana(text.substr(begin, end - begin)), Morpheme::kOther});
  }

  std::shared_ptr<MeCab::Model> model_;
  DictionaryLayout layout_;
  std::shared_ptr<MappedFolder> files_;
  std::unique_ptr<MeCab::Tagger> tagger_;
  std::unique_ptr<MeCab::Lattice> lattice_;
  // The conjugation type column (文語 for literary forms) and UniDic's word
  // origin column, the last ones read besides the reading's.
  static constexpr int kStyleField = 4;
  static constexpr int kOriginField = 12;
  const int lastField_;
  std::vector<int> unitAt_;
  std::vector<Morpheme> morphemes_;  // the reading rules' list
  // Kanji and the kana after them, with their reading without one extra kana.
  static constexpr size_t kOkuriganaReadingsKept = 4096;
  std::unordered_map<std::u16string, std::u16string> okuriganaReadings_;
  std::u16string okuriganaKey_;
  std::vector<std::string_view> columns_;  // of the word being read
  // The words read so far (known_), found by a hash of their feature's
  // address (slots_); a word whose slot another takes is read again when it
  // comes back.
  static constexpr int kWordSlotBits = 14;  // a novel uses about 12,000 words
  static constexpr size_t kWordSlots = size_t{1} << kWordSlotBits;
  // Zeroed by calloc, which maps fresh pages: a short text touches few.
  std::unique_ptr<WordSlot[], decltype(&std::free)> slots_{nullptr, &std::free};
  std::vector<Token> known_;
  std::string_view Column(int n) const {
    return n < static_cast<int>(columns_.size()) ? columns_[n] : std::string_view();
  }
};

// One dictionary's analysis of the current sentence: its words, which a
// request covering part of a word reads by splitting that word's reading
// over its characters. Only such a word is split, when asked: most words
// are read whole or never.
struct SentenceReadings {
  std::vector<Token> Words;

  void Build(Analyser& analyser, std::u16string_view sentence) {
    sentence_.assign(sentence);
    splitWord_ = -1;
    lastFound_ = 0;
    if (!analyser.Analyse(sentence, Words)) Words.clear();
  }

  // The reading of [begin, end) when it starts and ends on boundaries of the
  // words' pieces and every word in it has a reading.
  bool Read(int begin, int end, std::u16string& reading) const {
    if (begin < 0 || static_cast<size_t>(begin) >= sentence_.size()) return false;
    reading.clear();
    for (auto word = FirstEndingAfter(begin); word != Words.end() && word->Begin < end; ++word) {
      if (!word->HasReading) return false;
      if (word->Begin >= begin && word->End <= end) {
        reading += word->Reading;
        if (word->End == end) return true;
        continue;
      }
      for (const ReadingPiece& piece : PiecesOf(word - Words.begin())) {
        const int pieceBegin = word->Begin + piece.Begin, pieceEnd = word->Begin + piece.End;
        if (pieceEnd <= begin) continue;
        if (pieceBegin < begin || pieceEnd > end) return false;
        reading += piece.Reading;
        if (pieceEnd == end) return true;
      }
    }
    return false;
  }

  // The first word that ends after `unit`. Requests come left to right, so
  // the search goes on from the word found last.
  std::vector<Token>::const_iterator FirstEndingAfter(int unit) const {
    size_t w = lastFound_ < Words.size() && Words[lastFound_].Begin <= unit ? lastFound_ : 0;
    while (w < Words.size() && Words[w].End <= unit) ++w;
    lastFound_ = w;
    return Words.begin() + static_cast<ptrdiff_t>(w);
  }

 private:
  // The pieces of Words[w]: a run and its run with okurigana ask for the same word.
  const std::vector<ReadingPiece>& PiecesOf(ptrdiff_t w) const {
    if (splitWord_ != w) {
      const Token& word = Words[w];
      AlignReading(std::u16string_view(sentence_).substr(word.Begin, word.End - word.Begin),
                   word.Reading, pieces_);
      splitWord_ = w;
    }
    return pieces_;
  }

  std::u16string sentence_;
  mutable std::vector<ReadingPiece> pieces_;  // of Words[splitWord_], its storage reused
  mutable ptrdiff_t splitWord_ = -1;
  mutable size_t lastFound_ = 0;  // in Words
};

// Both dictionaries' analyses of one sentence.
struct SentenceAnalyses {
  SentenceReadings First;
  SentenceReadings Second;  // empty without a second dictionary
};

// The taggers a helper thread analyses with: its own, over the same models.
struct HelperAnalysers {
  Analyser First;
  std::optional<Analyser> Second;
  bool Ok() const { return First.Ok() && (!Second || Second->Ok()); }
};

class MeCabService final : public IFELanguage {
 public:
  // `helpers`, the dictionaries' own taggers for a helper thread, are used
  // when there are (two processors may run).
  MeCabService(Analyser first, std::optional<Analyser> second,
               std::optional<HelperAnalysers> helpers, RunObserver observer, bool useEdict)
      : first_(std::move(first)),
        second_(std::move(second)),
        helpers_(std::move(helpers)),
        observer_(std::move(observer)),
        edictLooked_(!useEdict) {
    if (helpers_ && helpers_->Ok()) {
      ahead_ = std::make_unique<ReadAhead<SentenceAnalyses>>(
          [this](std::u16string_view sentence, SentenceAnalyses& analyses,
                 ReadAhead<SentenceAnalyses>::Runner runner) {
            const bool helper = runner == ReadAhead<SentenceAnalyses>::kHelper;
            analyses.First.Build(helper ? helpers_->First : first_, sentence);
            if (second_) {
              Analyser& second = helper ? *helpers_->Second : *second_;
              analyses.Second.Build(second, sentence);
              BringInOnceWorthIt(second);
            }
          },
          kSentencesAhead, kUnitsAhead);
    }
  }

  HRESULT Open() override { return first_.Ok() && (!second_ || second_->Ok()) ? S_OK : E_FAIL; }
  HRESULT Close() override { return S_OK; }

  HRESULT GetPhonetic(const std::u16string& text, int start, int length,
                      std::u16string& reading) override {
    if (start < 1 || static_cast<size_t>(start - 1) > text.size()) return E_FAIL;
    std::u16string_view request(text);
    request.remove_prefix(start - 1);
    if (length >= 0) request = request.substr(0, length);
    return ReadAlone(request, reading);
  }

  const RunChoice* LastChoice() const override { return hasChoice_ ? &lastChoice_ : nullptr; }

  void SetContext(std::u16string_view line) override {
    context_.assign(line);
    sentenceBegin_ = sentenceEnd_ = 0;
    analysed_ = false;
    // The helper thread starts on the line's pieces at once.
    contextQueued_ = {};
    contextForeseen_ = ForeseePieces(context_, 0, &contextQueued_);
  }

  bool Foresee(std::u16string_view line) override { return ForeseePieces(line, 0) == line.size(); }
  void ForeseeInHand(std::u16string_view line) override {
    std::u16string_view before;
    ForeseePieces(line, 0, &before);
  }
  bool ReadsAhead() const override { return ahead_ != nullptr; }
  void ExpectText(size_t units) override {
    if (units >= kBringInFromUnits && second_) bringInPending_ = true;
  }

  HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& reading) override {
    hasChoice_ = false;
    if (offset >= 0 && static_cast<size_t>(offset) + text.size() <= context_.size() &&
        context_.compare(offset, text.size(), text) == 0 && FindSentence(offset)) {
      // Trailing text may run past the sentence's end; it holds no kanji and
      // reads as itself there.
      const size_t inSentence = std::min(text.size(), sentenceEnd_ - offset);
      const std::u16string_view beyond = std::u16string_view(text).substr(inSentence);
      if (!HasKanji(beyond) &&
          ReadFromSentence(text, offset, offset + static_cast<int>(inSentence), reading)) {
        reading += KatakanaToHiragana(beyond);
        return S_OK;
      }
    }
    return ReadAlone(text, reading);
  }

 private:
  // Makes the sentence holding context_[offset] the analysed one. Requests
  // come left to right, so the search goes on from the last sentence.
  bool FindSentence(int offset) {
    const size_t at = static_cast<size_t>(offset);
    if (at >= context_.size()) return false;
    if (analysed_ && at >= sentenceBegin_ && at < sentenceEnd_) return true;
    size_t begin = analysed_ && at >= sentenceEnd_ ? sentenceEnd_ : 0;
    size_t end = PieceEnd(context_, begin);
    while (end <= at) {
      begin = end;
      end = PieceEnd(context_, begin);
    }
    sentenceBegin_ = begin;
    sentenceEnd_ = end;
    analysed_ = true;
    const std::u16string_view sentence = std::u16string_view(context_).substr(begin, end - begin);
    // A short piece was never queued (ForeseePieces): it is analysed here.
    if (ahead_ && sentence.size() >= kShortestShared) {
      ahead_->Take(sentence, taken_);
      std::swap(firstReadings_, taken_.First);
      std::swap(secondReadings_, taken_.Second);
      // The pieces after it in a long line take the place it leaves.
      contextForeseen_ = ForeseePieces(context_, std::max(end, contextForeseen_), &contextQueued_);
    } else {
      firstReadings_.Build(first_, sentence);
      if (second_) {
        secondReadings_.Build(*second_, sentence);
        BringInOnceWorthIt(*second_);
      }
    }
    CountStyle(firstReadings_.Words);
    return true;
  }

  // Brings both dictionaries in at once, the first time it pays: a long text
  // (ExpectText) whose analyses by `second` have met many different words
  // goes on to touch most of UniDic's 700 MB, and the page faults of taking
  // it piece by piece cost more (0.3 s on a novel against 40 ms). A text of
  // a few words again and again touches few pages and leaves it alone, as
  // does IPADIC alone, whose faults cost little. Whichever thread analysed
  // last does it; the other goes on.
  void BringInOnceWorthIt(const Analyser& second) {
    if (!bringInPending_.load(std::memory_order_relaxed) ||
        second.WordsMet() < kBringInAfterWords || !bringInPending_.exchange(false))
      return;
    first_.BringIn();
    second_->BringIn();
  }

  // Queues the pieces of `text` from `begin` on that hold kanji, but for
  // short ones (kShortestShared), for the helper thread; where the first
  // piece the queue had no room for starts (the end of `text` when there was
  // room for all). With `inHand`, the pieces are the line in hand's, wanted
  // before any line foreseen: each goes in only behind *inHand, the line's
  // last piece queued (which it becomes), or into an empty queue. Behind
  // lines wanted later it would have them dropped, their work lost, when
  // taken.
  size_t ForeseePieces(std::u16string_view text, size_t begin,
                       std::u16string_view* inHand = nullptr) {
    if (!ahead_) return 0;
    while (begin < text.size()) {
      const size_t end = PieceEnd(text, begin);
      const std::u16string_view piece = text.substr(begin, end - begin);
      if (piece.size() >= kShortestShared && HasKanji(piece)) {
        if (!(inHand ? ahead_->ForeseeAfter(piece, *inHand) : ahead_->Foresee(piece))) return begin;
        if (inHand) *inHand = piece;
      }
      begin = end;
    }
    return text.size();
  }

  bool ReadFromSentence(std::u16string_view text, int begin, int end, std::u16string& reading) {
    const int b = begin - static_cast<int>(sentenceBegin_);
    const int e = end - static_cast<int>(sentenceBegin_);
    int kanji = 0;
    while (kanji < e - b &&
           (IsKanjiAt(text[kanji], kanji + 1 < static_cast<int>(text.size()) ? text[kanji + 1] : 0) ||
            (text[kanji] >= 0xDC00 && text[kanji] <= 0xDFFF) || text[kanji] == u'ヶ'))
      ++kanji;
    if (kanji == 0) return firstReadings_.Read(b, e, reading);

    if (!edictLooked_) {
      edict_ = SharedEdict();
      edictLooked_ = true;
    }
    run_.Kanji = text.substr(0, kanji);
    run_.Trailing = text.substr(kanji, e - b - kanji);
    run_.Before = begin > 0 && begin <= static_cast<int>(context_.size()) ? context_[begin - 1] : 0;
    trailingReading_.assign(run_.Trailing);
    for (char16_t& c : trailingReading_) c = KatakanaToHiragana(c);
    run_.Words = edict_;
    run_.Literary = LiteraryShare();
    Describe(firstReadings_, b, e, kanji, run_.Ipadic);
    if (second_) Describe(secondReadings_, b, e, kanji, run_.Unidic);
    else run_.Unidic = AnalysisView{};
    if (observer_) observer_(run_);
    BuildCandidates(run_, candidates_);
    if (candidates_.empty()) return false;
    const ReadingModel& model = ModelFor(second_.has_value(), edict_ != nullptr);
    RankCandidates(candidates_, model);
    lastChoice_ = MakeChoice(candidates_, model);
    hasChoice_ = true;
    reading = candidates_.front().FullReading;
    return true;
  }

  // What `readings` says about the request [b, e) whose first `kanji` units are the run.
  void Describe(const SentenceReadings& readings, int b, int e, int kanji, AnalysisView& view) {
    // Afresh, but with the storage of its readings kept for the next run.
    std::u16string runReading = std::move(view.Reading), fullReading = std::move(view.FullReading);
    view = AnalysisView{};
    runReading.clear();
    view.Reading = std::move(runReading);
    view.FullReading = std::move(fullReading);
    view.Present = true;
    view.Read = readings.Read(b, e, view.FullReading);
    if (!view.Read) return;
    if (!readings.Read(b, b + kanji, view.Reading)) {
      const std::u16string& trailing = trailingReading_;
      view.Reading = view.FullReading;
      if (view.Reading.ends_with(trailing) && view.Reading.size() > trailing.size())
        view.Reading.resize(view.Reading.size() - trailing.size());
      else view.Uncut = true;
    }
    const Token* firstWord = nullptr;
    double cost = 0;
    // Words are in order: start at the first one that ends inside the run.
    const auto from = readings.FirstEndingAfter(b);
    for (auto it = from; it != readings.Words.end(); ++it) {
      const Token& word = *it;
      if (word.Begin >= b + kanji) break;
      if (!firstWord) firstWord = &word;
      ++view.Words;
      cost += word.Cost;
      view.Numeral = view.Numeral || word.Kind != Morpheme::kOther;
      view.RuleChanged = view.RuleChanged || word.RuleChanged;
      view.IntoOkurigana = word.End > b + kanji;
    }
    if (!firstWord) return;
    view.StartsBefore = firstWord->Begin < b;
    view.Class = firstWord->Class;
    view.Origin = firstWord->Origin;
    view.Cost = static_cast<float>(cost / view.Words / 10000.0);
  }

  // The share of the words analysed so far that have literary conjugations,
  // scaled so that a text in the classical style comes near 1.
  float LiteraryShare() const {
    return std::min(1.0f, 30.0f * static_cast<float>(literaryWords_) /
                              static_cast<float>(analysedWords_ + 200));
  }

  void CountStyle(const std::vector<Token>& words) {
    for (const Token& word : words) {
      ++analysedWords_;
      literaryWords_ += word.Literary;
    }
  }

  HRESULT ReadAlone(std::u16string_view text, std::u16string& reading) {
    reading.clear();
    if (!first_.Analyse(text, scratch_)) return E_FAIL;
    for (const Token& token : scratch_) {
      if (!token.HasReading) return E_FAIL;  // never hand back a reading with kanji in it
      reading += token.Reading;
    }
    return S_OK;
  }

  // Pieces of text queued ahead at most, and their code units together:
  // their analyses are what the queue holds in memory.
  static constexpr size_t kSentencesAhead = 128;
  static constexpr size_t kUnitsAhead = 32768;
  // From about 100 KB of text of 200 different words or more, bringing
  // UniDic in at once pays; below either, the pages a text touches cost less.
  static constexpr size_t kBringInFromUnits = 32768;
  static constexpr size_t kBringInAfterWords = 200;
  // A piece shorter than this is analysed where it is wanted: handing it to
  // the other thread (two thread switches) costs more than analysing it, and
  // a text of many short lines spent most of its time switching.
  static constexpr size_t kShortestShared = 16;

  Analyser first_;
  std::optional<Analyser> second_;
  std::optional<HelperAnalysers> helpers_;
  RunObserver observer_;
  std::vector<Token> scratch_;
  std::u16string context_;
  // The sentence of context_ analysed last, [sentenceBegin_, sentenceEnd_).
  size_t sentenceBegin_ = 0;
  size_t sentenceEnd_ = 0;
  bool analysed_ = false;
  SentenceReadings firstReadings_;
  SentenceReadings secondReadings_;
  // EDICT, looked for at the first run read in context.
  const Edict* edict_ = nullptr;
  bool edictLooked_ = false;
  // The run being read and its candidates, kept to reuse their storage.
  RunContext run_;
  std::u16string trailingReading_;  // run_.Trailing in hiragana
  std::vector<ReadingCandidate> candidates_;
  RunChoice lastChoice_;
  bool hasChoice_ = false;
  // Words of the text so far, and how many of them have literary conjugations.
  long analysedWords_ = 0;
  long literaryWords_ = 0;
  // With two processors the pieces to come are analysed on a thread of its
  // own (with helpers_) and here (with first_ and second_), in whichever
  // order the two threads get to them.
  SentenceAnalyses taken_;
  size_t contextForeseen_ = 0;  // context_ is queued up to here
  std::u16string_view contextQueued_;  // the last piece of context_ queued
  std::atomic<bool> bringInPending_{false};  // a long text: bring them in once it pays
  std::unique_ptr<ReadAhead<SentenceAnalyses>> ahead_;  // last: stopped before the rest goes
};

bool IsDictionaryDir(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(dir) / "sys.dic", ec);
}

}  // namespace

std::string DefaultMeCabDictionaryDir() { return KANASOE_MECAB_DICDIR; }

std::string DefaultSecondMeCabDictionaryDir() { return KANASOE_MECAB_SECOND_DICDIR; }

std::string ChooseMeCabDictionaryDir(const std::string& commandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const char* env = std::getenv("KANASOE_MECAB_DICDIR"); env && *env) return env;
  return DefaultMeCabDictionaryDir();
}

std::string ChooseSecondMeCabDictionaryDir(const std::string& commandLineDir,
                                           const std::string& firstCommandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (const char* env = std::getenv("KANASOE_MECAB_SECOND_DICDIR")) return env;
  // A first dictionary named by the user is used alone.
  if (!firstCommandLineDir.empty()) return {};
  if (const char* env = std::getenv("KANASOE_MECAB_DICDIR"); env && *env) return {};
  const std::string fallback = DefaultSecondMeCabDictionaryDir();
  return !fallback.empty() && IsDictionaryDir(fallback) ? fallback : std::string();
}

bool CheckMeCabDictionary(const std::string& dir, std::string* error) {
  if (!IsDictionaryDir(dir)) {
    if (error) *error = "no MeCab dictionary (sys.dic) in " + dir;
    return false;
  }
  return LoadDictionary(dir, error).has_value();
}

std::string MeCabDictionaryName(const std::string& dir) {
  auto layout = DetectDictionaryLayout(dir);
  return layout ? std::string(layout->Name()) : std::string();
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir) {
  return CreateMeCabService(dir, {});
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir) {
  return CreateMeCabService(dir, secondDir, {});
}

std::unique_ptr<IFELanguage> CreateMeCabService(const std::string& dir,
                                                const std::string& secondDir,
                                                RunObserver observer, bool useEdict) {
  if (!CheckMeCabDictionary(dir)) return nullptr;
  auto first = LoadDictionary(dir, nullptr);
  if (!first) return nullptr;
  std::optional<LoadedDictionary> secondLoaded;
  if (!secondDir.empty()) {
    if (!CheckMeCabDictionary(secondDir)) return nullptr;
    secondLoaded = LoadDictionary(secondDir, nullptr);
    if (!secondLoaded) return nullptr;
  }
  // A second processor analyses the pieces ahead, with each dictionary's
  // own tagger: with one dictionary the novel's pass takes three quarters
  // of the time, for about a quarter more processor time.
  std::optional<HelperAnalysers> helpers;
  if (CanRunInParallel()) {
    helpers.emplace(HelperAnalysers{Analyser(*first), std::nullopt});
    if (secondLoaded) helpers->Second.emplace(*secondLoaded);
  }
  std::optional<Analyser> second;
  if (secondLoaded) second.emplace(std::move(*secondLoaded));
  return std::make_unique<MeCabService>(Analyser(std::move(*first)), std::move(second),
                                        std::move(helpers), std::move(observer), useEdict);
}

}  // namespace kanasoe
