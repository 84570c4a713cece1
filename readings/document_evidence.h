// What the document says about its own readings, for a choice made with the
// whole document in view: gathered in the stage's first phase from every line
// offered before its runs are read (ReadingStage::Offer, or the line itself
// when it was not offered ahead), consulted in the second when a run's
// reading is chosen (RunContext::Document).
//
// Three kinds of evidence, per base (a stretch of kanji):
//  - the ruby the text itself gives it (人気《ひとけ》, 漢字<かんじ>): the pass
//    keeps those and hands the stage each line's (base, reading) pairs;
//  - the readings the stage chose for the same base earlier in the document;
//  - the readings the user chose for it in this document (NoteUserChoice).
// Each is evidence the model weighs (readings/reading_candidates.h), never a
// rule: a base is usually read alike throughout, but not always.
//
// Memory stays bounded by the work: a whole document is offered ahead as far
// as the read-ahead takes it, a stream a window of lines at a time, and the
// evidence keeps a bounded summary (at most kMaxBases bases, a few readings
// each), never the lines. Once full it takes no new base and goes on counting
// the ones it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kanasoe {

// A reading the text itself gives a base: 人気《ひとけ》 is {人気, ひとけ}.
struct TextGloss {
  std::u16string_view Base;
  std::u16string_view Reading;  // kana as written (katakana too)
};

class DocumentEvidence {
 public:
  static constexpr size_t kMaxBases = 65536;
  static constexpr size_t kMaxReadings = 4;  // per base; a fifth reading is not counted
  // Bases longer than this take no part in the look-up of overlapping glosses.
  static constexpr size_t kMaxOverlapUnits = 12;

  // One reading of a base (hiragana) and how often each kind of evidence gave it.
  struct Reading {
    std::u16string Kana;
    std::uint32_t Glossed = 0;
    std::uint32_t Chosen = 0;
    std::uint32_t UserChosen = 0;
  };
  struct Base {
    std::vector<Reading> Readings;
    std::uint32_t Glossed = 0;  // all its glosses, whatever their reading
    std::uint32_t Chosen = 0;
    std::uint32_t UserChosen = 0;
    const Reading* Find(std::u16string_view kana) const;
  };
  // A glossed base that overlaps a run without being it: inside the run
  // (Inner) or holding it, the run at its start or end.
  struct Overlap {
    std::u16string_view Base;  // the glossed base
    const DocumentEvidence::Base* Glossed = nullptr;
    bool Inner = false;      // the glossed base lies inside the run
    bool AtStart = false;    // the shorter of the two starts the longer
    bool AtEnd = false;      // ... or ends it (both: never, they would be equal)
  };

  // Takes in one line of the document with the ruby its text gives, each
  // line once and in order.
  void Gather(std::u16string_view line, std::span<const TextGloss> ruby = {});
  // The stage chose `reading` for `base`.
  void NoteChoice(std::u16string_view base, std::u16string_view reading);
  // The user chose `reading` for `base` in this document.
  void NoteUserChoice(std::u16string_view base, std::u16string_view reading);

  // What the document says about `base`, or null when nothing.
  const Base* Find(std::u16string_view base) const;
  // The glossed bases overlapping `run` (not `run` itself), at most a few.
  void FindOverlaps(std::u16string_view run, std::vector<Overlap>& out) const;
  bool HasGlosses() const { return glossed_ > 0; }
  size_t BaseCount() const { return bases_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  using Bases = std::unordered_map<std::u16string, Base, Hash, std::equal_to<>>;
  // Where one glossed base holds a shorter stretch at its start or end.
  struct Holder {
    const std::u16string* Name;
    const Base* Glossed;
    bool AtStart;
  };

  enum Kind { kGlossed, kChosen, kUserChosen };
  void Count(std::u16string_view base, std::u16string_view reading, Kind kind);
  void IndexEdges(const std::u16string& base, const Base& entry);

  Bases bases_;
  // Every proper start and end of a glossed base, with the bases they start or end.
  std::unordered_map<std::u16string, std::vector<Holder>, Hash, std::equal_to<>> edges_;
  size_t glossed_ = 0;
  std::u16string kana_;  // reused
  // The base asked for last and what was found (null for nothing).
  mutable std::u16string lastKey_;
  mutable const Base* lastFound_ = nullptr;
  mutable bool lastAsked_ = false;
};

}  // namespace kanasoe
