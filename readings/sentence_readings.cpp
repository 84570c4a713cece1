/*
 * Keeps one analysed sentence and answers what the reading of a stretch is and what kind of word
 * stands beside a run. Build comes first, since the words and both caches belong to its sentence.
 * Read finds its first word through FirstEndingAfter and splits a word it covers only in part
 * through PiecesOf. These const methods write the caches, so two threads must not share one object
 * without a lock.
 */
#include "readings/sentence_readings.h"

namespace kanasoe {

void SentenceReadings::Build(Analyser& analyser, std::u16string_view sentence) {
  sentence_.assign(sentence);
  // Word indexes start again with each sentence, so a kept split would pass for this one's.
  splitWord_ = -1;
  lastFound_ = 0;
  if (!analyser.Analyse(sentence, Words)) Words.clear();
}

bool SentenceReadings::Read(int begin, int end, std::u16string& reading) const {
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
      // A boundary inside a piece has no reading. `reading` may already hold earlier words by
      // then, so callers must go by the result.
      if (pieceBegin < begin || pieceEnd > end) return false;
      reading += piece.Reading;
      if (pieceEnd == end) return true;
    }
  }
  return false;
}

std::vector<Token>::const_iterator SentenceReadings::FirstEndingAfter(int unit) const {
  // A request further left starts over: with words at [0,2), [2,3) and [3,5), unit 3 finds word 2,
  // and unit 2 then searches from word 0 and finds word 1.
  size_t w = lastFound_ < Words.size() && Words[lastFound_].Begin <= unit ? lastFound_ : 0;
  while (w < Words.size() && Words[w].End <= unit) ++w;
  lastFound_ = w;
  return Words.begin() + static_cast<std::ptrdiff_t>(w);
}

NeighbourClass SentenceReadings::NeighbourAt(std::ptrdiff_t w) const {
  if (w < 0 || w >= static_cast<std::ptrdiff_t>(Words.size())) return kNeighbourNone;
  const Token& word = Words[w];
  switch (word.Function) {
    case kFunctionSymbol: return kNeighbourSymbol;
    case kFunctionAuxiliary: return kNeighbourAuxiliary;
    case kFunctionParticle: {
      static constexpr std::u16string_view kOwnClass = u"がはをのにもとで";
      const size_t own = word.End - word.Begin == 1
                             ? kOwnClass.find(sentence_[word.Begin])
                             : std::u16string_view::npos;
      // The enumerators from kNeighbourGa on must keep the string's order: は at index 1 gives
      // kNeighbourGa + 1.
      return own == std::u16string_view::npos ? kNeighbourParticle
                                              : static_cast<NeighbourClass>(kNeighbourGa + own);
    }
    case kFunctionContent: break;
  }
  switch (word.Class) {
    case kWordNoun:
    case kWordProperNoun:
    case kWordSuffix: return kNeighbourNoun;
    case kWordVerb: return kNeighbourVerb;
    case kWordAdjective: return kNeighbourAdjective;
    default: return kNeighbourOther;
  }
}

const std::vector<ReadingPiece>& SentenceReadings::PiecesOf(std::ptrdiff_t w) const {
  if (splitWord_ != w) {
    const Token& word = Words[w];
    AlignReading(std::u16string_view(sentence_).substr(word.Begin, word.End - word.Begin),
                 word.Reading, pieces_);
    splitWord_ = w;
  }
  return pieces_;
}

}  // namespace kanasoe
