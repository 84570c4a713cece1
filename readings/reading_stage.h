// The readings stage: the text goes in, each run's reading comes out with how
// it was chosen, by value. It works in two phases over the same lines:
//
//  1. Ahead (Offer, OfferInHand, ExpectText): the lines the caller will come
//     to. Their sentences are analysed on a second processor when there is
//     one (readings/read_ahead.h, at most kSentencesAhead pieces of
//     kUnitsAhead code units together), and each line gives its evidence to
//     the document's (readings/document_evidence.h).
//  2. In order (BeginLine, then ReadAt for each run of that line): the
//     sentence holding the run is taken from the read-ahead (or analysed
//     there and then), every candidate source offers its readings, the model
//     ranks them with the document's evidence in view, and the caller gets
//     the reading and the RunChoice.
//
// A whole document is offered line by line ahead of the line in hand (up to
// 32 lines ahead in the pass); a stream offers the lines its reader holds
// ahead, a window at a time (a pipe that someone may be typing into: only
// the line in hand). The stage keeps no more than the read-ahead's pieces,
// the line in hand and the evidence's bounded summary, so a pipe streams in
// bounded memory.
//
// Not thread-safe: one caller, which the stage's own helper thread serves.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "readings/analyser.h"
#include "readings/document_evidence.h"
#include "readings/error_model.h"
#include "readings/read_ahead.h"
#include "readings/reading_candidates.h"
#include "readings/reading_choice.h"
#include "readings/reading_sources.h"
#include "readings/sentence_readings.h"

namespace kanasoe {

class ReadingStage {
 public:
  // Null when a dictionary cannot be loaded. Each dictionary's model is
  // loaded once per process and shared by every stage made from it.
  static std::unique_ptr<ReadingStage> Create(ReadingSources sources);
  ~ReadingStage();
  ReadingStage(const ReadingStage&) = delete;
  ReadingStage& operator=(const ReadingStage&) = delete;

  // Whether every tagger was made.
  bool Ok() const;

  // Phase one.
  // A line the caller will hand to BeginLine later, after the lines offered
  // before it. False when the read-ahead takes no more for now (offer it
  // again later); a line offered wrongly only costs time. `ruby` is the
  // ruby the line's text gives (its bases are not read).
  bool Offer(std::u16string_view line, std::span<const TextGloss> ruby = {});
  // The line about to be handed to BeginLine (a long line): its pieces go
  // only where they will be taken next, never behind lines offered before.
  void OfferInHand(std::u16string_view line);
  // The text ahead covers about `units` code units: a long one gets the
  // dictionaries brought in at once when that pays.
  void ExpectText(size_t units);
  // Whether Offer can take anything at all (a second processor).
  bool ReadsAhead() const { return ahead_ != nullptr; }

  // Phase two.
  // The line whose runs are asked for next, with the ruby its text gives
  // (taken in only when it was not offered ahead).
  void BeginLine(std::u16string_view line, std::span<const TextGloss> ruby = {});
  // The reading of `text` (a run with its trailing text) standing at `offset`
  // of the line in hand, read in its sentence; read alone when it does not
  // stand there. `choice`, when given, gets how the run's reading was chosen
  // (its Offset and Length left 0) when it was chosen among candidates, and
  // is left as it is otherwise. False when there is no reading.
  bool ReadAt(std::u16string_view text, int offset, std::u16string& reading, RunChoice* choice);
  // The reading of `text` analysed alone; false when a word of it has none.
  bool ReadAlone(std::u16string_view text, std::u16string& reading);

  // The user chose `reading` for the kanji `base` in this document: evidence
  // for the runs of that base read from now on.
  void NoteUserChoice(std::u16string_view base, std::u16string_view reading) {
    evidence_.NoteUserChoice(base, reading);
  }
  const DocumentEvidence& Evidence() const { return evidence_; }

 private:
  struct Helpers;  // the helper threads' taggers
  ReadingStage(Analyser first, std::optional<Analyser> second, std::unique_ptr<Helpers> helpers,
               ReadingSources sources);

  bool FindSentence(int offset);
  void BringInOnceWorthIt(const Analyser& second);
  size_t OfferPieces(std::u16string_view text, size_t begin,
                     std::u16string_view* inHand = nullptr);
  bool ReadFromSentence(std::u16string_view text, int begin, int end, std::u16string& reading,
                        RunChoice* choice);
  void Describe(const SentenceReadings& readings, int b, int e, int kanji, AnalysisView& view);
  void ReadGlossedParts(int b, int e, int kanji);
  float LiteraryShare() const;
  void CountStyle(const std::vector<Token>& words);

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
  std::unique_ptr<Helpers> helpers_;
  RunObserver observer_;
  std::vector<Token> scratch_;
  std::u16string context_;  // the line in hand
  // The sentence of context_ analysed last, [sentenceBegin_, sentenceEnd_).
  size_t sentenceBegin_ = 0;
  size_t sentenceEnd_ = 0;
  bool analysed_ = false;
  SentenceReadings firstReadings_;
  SentenceReadings secondReadings_;
  // EDICT, looked for at the first run read in context when it is the shared one.
  const Edict* edict_ = nullptr;
  bool edictLooked_ = false;
  // The gloss table, the same way.
  const GlossTable* glosses_ = nullptr;
  bool glossesLooked_ = false;
  // The document's evidence, and how many lines offered ahead gave theirs
  // before they were begun.
  DocumentEvidence evidence_;
  size_t gatheredAhead_ = 0;
  // The run being read and its candidates, kept to reuse their storage.
  RunContext run_;
  std::u16string trailingReading_;  // run_.Trailing in hiragana
  std::vector<ReadingCandidate> candidates_;
  std::vector<DocumentEvidence::Overlap> overlaps_;
  // Words of the text so far, and how many of them have literary conjugations.
  long analysedWords_ = 0;
  long literaryWords_ = 0;
  TextTally tally_;  // the runs read so far
  // With two processors the pieces to come are analysed on a thread for each
  // dictionary (with helpers_) and here (with first_ and second_), in
  // whichever order the threads get to them.
  size_t contextOffered_ = 0;  // context_ is queued up to here
  std::u16string_view contextQueued_;  // the last piece of context_ queued
  std::atomic<bool> bringInPending_{false};  // a long text: bring them in once it pays
  // Last: stopped before the rest goes.
  std::unique_ptr<ReadAhead<SentenceReadings>> ahead_;        // the first dictionary's
  std::unique_ptr<ReadAhead<SentenceReadings>> aheadSecond_;  // the second's, when there is one
};

}  // namespace kanasoe
