// One dictionary's analysis of one sentence: its words, and the reading of any
// stretch of the sentence that starts and ends on the boundaries of the
// words' pieces (a word's reading split over its characters where a request
// covers part of it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "readings/analyser.h"
#include "readings/reading_alignment.h"

namespace kanasoe {

// Only a word a request covers in part is split, when asked: most words are
// read whole or never.
struct SentenceReadings {
  std::vector<Token> Words;

  void Build(Analyser& analyser, std::u16string_view sentence);

  // The reading of [begin, end) when it starts and ends on boundaries of the
  // words' pieces and every word in it has a reading.
  bool Read(int begin, int end, std::u16string& reading) const;

  // The first word that ends after `unit`. Requests come left to right, so
  // the search goes on from the word found last.
  std::vector<Token>::const_iterator FirstEndingAfter(int unit) const;

  // What Words[w] is as a run's neighbour; kNeighbourNone past either end.
  NeighbourClass NeighbourAt(std::ptrdiff_t w) const;

 private:
  // The pieces of Words[w]: a run and its run with okurigana ask for the same word.
  const std::vector<ReadingPiece>& PiecesOf(std::ptrdiff_t w) const;

  std::u16string sentence_;
  mutable std::vector<ReadingPiece> pieces_;  // of Words[splitWord_], its storage reused
  mutable std::ptrdiff_t splitWord_ = -1;
  mutable size_t lastFound_ = 0;  // in Words
};

}  // namespace kanasoe
