#include "readings/reading_stage.h"

#include <algorithm>

#include "base/kanji.h"
#include "base/utf.h"
#include "readings/edict.h"
#include "readings/error_model.h"
#include "readings/gloss_table.h"
#include "readings/kana_readings.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_model.h"
#include "readings/sentence_splitter.h"

namespace kanasoe {

struct ReadingStage::Helpers {
  Analyser First;
  std::optional<Analyser> Second;
  bool Ok() const { return First.Ok() && (!Second || Second->Ok()); }
};

std::unique_ptr<ReadingStage> ReadingStage::Create(ReadingSources sources) {
  auto first = LoadMeCabDictionary(sources.Dictionary);
  if (!first) return nullptr;
  std::optional<LoadedDictionary> secondLoaded;
  if (!sources.SecondDictionary.empty()) {
    secondLoaded = LoadMeCabDictionary(sources.SecondDictionary);
    if (!secondLoaded) return nullptr;
  }
  // A second processor analyses the pieces ahead, with each dictionary's
  // own tagger: with one dictionary the novel's pass takes three quarters
  // of the time, for about a quarter more processor time.
  std::unique_ptr<Helpers> helpers;
  if (CanRunInParallel()) {
    helpers.reset(new Helpers{Analyser(*first), std::nullopt});
    if (secondLoaded) helpers->Second.emplace(*secondLoaded);
  }
  std::optional<Analyser> second;
  if (secondLoaded) second.emplace(std::move(*secondLoaded));
  return std::unique_ptr<ReadingStage>(new ReadingStage(
      Analyser(std::move(*first)), std::move(second), std::move(helpers), std::move(sources)));
}

ReadingStage::ReadingStage(Analyser first, std::optional<Analyser> second,
                           std::unique_ptr<Helpers> helpers, ReadingSources sources)
    : first_(std::move(first)),
      second_(std::move(second)),
      helpers_(std::move(helpers)),
      observer_(std::move(sources.Observer)),
      edict_(sources.Words),
      edictLooked_(sources.Words || !sources.UseSharedEdict),
      glosses_(sources.Glosses),
      glossesLooked_(sources.Glosses || !sources.UseSharedGlosses) {
  if (helpers_ && helpers_->Ok()) {
    // One thread for each dictionary: each processor's caches then hold one
    // model, and MeCab runs as fast as alone (two models on one thread ran it
    // about a quarter slower). This thread builds the candidates meanwhile,
    // and takes up what neither helper has begun.
    using Runner = ReadAhead<SentenceReadings>::Runner;
    ahead_ = std::make_unique<ReadAhead<SentenceReadings>>(
        [this](std::u16string_view sentence, SentenceReadings& readings, Runner runner) {
          readings.Build(runner == ReadAhead<SentenceReadings>::kHelper ? helpers_->First : first_,
                         sentence);
        },
        kSentencesAhead, kUnitsAhead);
    if (second_) {
      aheadSecond_ = std::make_unique<ReadAhead<SentenceReadings>>(
          [this](std::u16string_view sentence, SentenceReadings& readings, Runner runner) {
            Analyser& second =
                runner == ReadAhead<SentenceReadings>::kHelper ? *helpers_->Second : *second_;
            readings.Build(second, sentence);
            BringInOnceWorthIt(second);
          },
          kSentencesAhead, kUnitsAhead);
    }
  }
}

ReadingStage::~ReadingStage() = default;

bool ReadingStage::Ok() const { return first_.Ok() && (!second_ || second_->Ok()); }

bool ReadingStage::Offer(std::u16string_view line, std::span<const TextGloss> ruby) {
  if (OfferPieces(line, 0) != line.size()) return false;
  evidence_.Gather(line, ruby);
  ++gatheredAhead_;
  return true;
}

void ReadingStage::OfferInHand(std::u16string_view line) {
  std::u16string_view before;
  OfferPieces(line, 0, &before);
}

void ReadingStage::ExpectText(size_t units) {
  if (units >= kBringInFromUnits && second_) bringInPending_ = true;
}

void ReadingStage::BeginLine(std::u16string_view line, std::span<const TextGloss> ruby) {
  // A line offered ahead gave its evidence then (lines are begun in the
  // order they were offered); any other gives it now.
  if (gatheredAhead_ > 0) --gatheredAhead_;
  else evidence_.Gather(line, ruby);
  context_.assign(line);
  sentenceBegin_ = sentenceEnd_ = 0;
  analysed_ = false;
  // The helper thread starts on the line's pieces at once.
  contextQueued_ = {};
  contextOffered_ = OfferPieces(context_, 0, &contextQueued_);
}

bool ReadingStage::ReadAt(std::u16string_view text, int offset, std::u16string& reading,
                          RunChoice* choice) {
  if (offset >= 0 && static_cast<size_t>(offset) + text.size() <= context_.size() &&
      context_.compare(offset, text.size(), text) == 0 && FindSentence(offset)) {
    // Trailing text may run past the sentence's end; it holds no kanji and
    // reads as itself there.
    const size_t inSentence = std::min(text.size(), sentenceEnd_ - offset);
    const std::u16string_view beyond = text.substr(inSentence);
    if (!HasKanji(beyond) &&
        ReadFromSentence(text, offset, offset + static_cast<int>(inSentence), reading, choice)) {
      reading += KatakanaToHiragana(beyond);
      return true;
    }
  }
  return ReadAlone(text, reading);
}

// Makes the sentence holding context_[offset] the analysed one. Requests
// come left to right, so the search goes on from the last sentence.
bool ReadingStage::FindSentence(int offset) {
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
  // A short piece was never queued (OfferPieces): it is analysed here.
  if (ahead_ && sentence.size() >= kShortestShared) {
    ahead_->Take(sentence, firstReadings_);
    if (aheadSecond_) aheadSecond_->Take(sentence, secondReadings_);
    // The pieces after it in a long line take the place it leaves.
    contextOffered_ = OfferPieces(context_, std::max(end, contextOffered_), &contextQueued_);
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
void ReadingStage::BringInOnceWorthIt(const Analyser& second) {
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
// before any line offered: each goes in only behind *inHand, the line's
// last piece queued (which it becomes), or into an empty queue. Behind
// lines wanted later it would have them dropped, their work lost, when
// taken.
size_t ReadingStage::OfferPieces(std::u16string_view text, size_t begin,
                                 std::u16string_view* inHand) {
  if (!ahead_) return 0;
  while (begin < text.size()) {
    const size_t end = PieceEnd(text, begin);
    const std::u16string_view piece = text.substr(begin, end - begin);
    if (piece.size() >= kShortestShared && HasKanji(piece)) {
      // Both queues are offered and taken the same texts, so they hold the same.
      const bool queued = inHand ? ahead_->ForeseeAfter(piece, *inHand) : ahead_->Foresee(piece);
      if (queued && aheadSecond_)
        inHand ? aheadSecond_->ForeseeAfter(piece, *inHand) : aheadSecond_->Foresee(piece);
      if (!queued) return begin;
      if (inHand) *inHand = piece;
    }
    begin = end;
  }
  return text.size();
}

bool ReadingStage::ReadFromSentence(std::u16string_view text, int begin, int end,
                                    std::u16string& reading, RunChoice* choice) {
  const int b = begin - static_cast<int>(sentenceBegin_);
  const int e = end - static_cast<int>(sentenceBegin_);
  int kanji = 0;
  while (kanji < e - b &&
         (IsKanjiAt(text[kanji], kanji + 1 < static_cast<int>(text.size()) ? text[kanji + 1] : 0) ||
          (text[kanji] >= 0xDC00 && text[kanji] <= 0xDFFF) || text[kanji] == u'ヶ'))
    ++kanji;
  if (kanji == 0) return firstReadings_.Read(b, e, reading);

  if (!edictLooked_) {  // the shared table, read at the first run that needs it
    edict_ = SharedEdict();
    edictLooked_ = true;
  }
  if (!glossesLooked_) {
    glosses_ = SharedGlossTable();
    glossesLooked_ = true;
  }
  run_.Kanji = text.substr(0, kanji);
  run_.Trailing = text.substr(kanji, e - b - kanji);
  run_.Before = begin > 0 && begin <= static_cast<int>(context_.size()) ? context_[begin - 1] : 0;
  trailingReading_.assign(run_.Trailing);
  for (char16_t& c : trailingReading_) c = KatakanaToHiragana(c);
  run_.Words = edict_;
  run_.Glosses = glosses_;
  run_.Literary = LiteraryShare();
  tally_.Describe(run_);
  run_.Document = &evidence_;
  Describe(firstReadings_, b, e, kanji, run_.Ipadic);
  if (second_) Describe(secondReadings_, b, e, kanji, run_.Unidic);
  else run_.Unidic = AnalysisView{};
  ReadGlossedParts(b, e, kanji);
  if (observer_) observer_(run_);
  const RunFacts facts = FactsOf(run_);
  tally_.Count(run_, facts);
  // The rows for training see the gloss table; the choice only where it pays.
  const bool glosses = glosses_ && GlossesPay(second_.has_value(), edict_ != nullptr);
  if (!glosses) run_.Glosses = nullptr;
  BuildCandidates(run_, candidates_);
  DropCandidatesNotKana(candidates_, run_.Trailing);
  if (candidates_.empty()) return false;
  const ReadingModel& model = ModelFor(second_.has_value(), edict_ != nullptr, glosses);
  RankCandidates(candidates_, model);
  if (choice) *choice = MakeChoice(candidates_, model, facts);
  // The runs of this base to come see what was chosen for it here.
  evidence_.NoteChoice(run_.Kanji, candidates_.front().Reading);
  reading = candidates_.front().FullReading;
  return true;
}

// What `readings` says about the request [b, e) whose first `kanji` units are the run.
void ReadingStage::Describe(const SentenceReadings& readings, int b, int e, int kanji,
                            AnalysisView& view) {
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
  auto after = from;
  for (auto it = from; it != readings.Words.end(); ++it) {
    const Token& word = *it;
    if (word.Begin >= b + kanji) break;
    after = it + 1;
    if (!firstWord) firstWord = &word;
    ++view.Words;
    cost += word.Cost;
    view.Numeral = view.Numeral || word.Kind != Morpheme::kOther;
    view.RuleChanged = view.RuleChanged || word.RuleChanged;
    view.IntoOkurigana = word.End > b + kanji;
  }
  view.Next = readings.NeighbourAt(after - readings.Words.begin());
  view.Previous = readings.NeighbourAt(from - readings.Words.begin() - 1);
  if (!firstWord) return;
  view.StartsBefore = firstWord->Begin < b;
  view.Class = firstWord->Class;
  view.Origin = firstWord->Origin;
  view.Cost = static_cast<float>(cost / view.Words / 10000.0);
}

// The run [b, b + kanji) of the request [b, e) read with the gloss of a
// base the document glossed at its start or end and the first analysis's
// reading of the rest, for each such gloss.
void ReadingStage::ReadGlossedParts(int b, int e, int kanji) {
  run_.GlossedParts.clear();
  if (!evidence_.HasGlosses()) return;
  evidence_.FindOverlaps(run_.Kanji, overlaps_);
  for (const DocumentEvidence::Overlap& o : overlaps_) {
    if (!o.Inner || o.AtStart == o.AtEnd) continue;
    const int n = static_cast<int>(run_.Kanji.size()) - static_cast<int>(o.Base.size());
    // The rest: after the glossed base up to the request's end, or before it.
    std::u16string rest, restFull;
    const bool read = o.AtStart ? firstReadings_.Read(b + kanji - n, b + kanji, rest) &&
                                      firstReadings_.Read(b + kanji - n, e, restFull)
                                : firstReadings_.Read(b, b + n, rest);
    if (!read || rest.empty()) continue;
    for (const DocumentEvidence::Reading& g : o.Glossed->Readings) {
      if (g.Glossed == 0) continue;
      if (o.AtStart)
        run_.GlossedParts.emplace_back(g.Kana + rest, g.Kana + restFull);
      else
        run_.GlossedParts.emplace_back(rest + g.Kana, rest + g.Kana + trailingReading_);
    }
  }
}

// The share of the words analysed so far that have literary conjugations,
// scaled so that a text in the classical style comes near 1.
float ReadingStage::LiteraryShare() const {
  return std::min(1.0f, 30.0f * static_cast<float>(literaryWords_) /
                            static_cast<float>(analysedWords_ + 200));
}

void ReadingStage::CountStyle(const std::vector<Token>& words) {
  for (const Token& word : words) {
    ++analysedWords_;
    literaryWords_ += word.Literary;
  }
}

bool ReadingStage::ReadAlone(std::u16string_view text, std::u16string& reading) {
  reading.clear();
  if (!first_.Analyse(text, scratch_)) return false;
  for (const Token& token : scratch_) {
    if (!token.HasReading) return false;  // never hand back a reading with kanji in it
    reading += token.Reading;
  }
  return true;
}

}  // namespace kanasoe
