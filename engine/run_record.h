// What a pass records for one annotated run: where it stands in the line as
// read and as written, what was written between the brackets, how sure the
// choice was, what else the sources offered and where the reading came from.
//
//   漢字を書く  →  ★漢字<かんじ>を書<か>く   (mark "★", brackets "<>")
//   run 0: Offset 0, Length 2, KanjiMarkPos 0, BasePos 1, RubiPos 3, Rubi "<かんじ>"
//   run 1: Offset 3, Length 1, KanjiMarkPos 9, BasePos 10, RubiPos 11, Rubi "<か>"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readings/reading_choice.h"

namespace kanasoe {

// Where the reading written for a run came from.
enum class ReadingOrigin : std::uint8_t {
  Sources,         // chosen among what the reading sources offered ("?" when none did)
  UserDictionary,  // the user dictionary's form of the word
  Text,            // the text's own reading, kept as it was written
  UserChoice,      // chosen or typed by the user after the pass
};

struct RunRecord {
  // The base (the run's kanji, or those of a dictionary word before its
  // bracket) in the line as the pass read it: first code unit and length.
  int Offset = 0;
  int Length = 0;
  // In the line as written: the base's first unit, the opening bracket, and
  // the mark before the run (-1 for none).
  int BasePos = 0;
  int RubiPos = 0;
  int KanjiMarkPos = -1;
  // The annotation as written: opening bracket, reading, closing bracket
  // ("<かんじ>"; "<?>" when no reading was found).
  std::u16string Rubi;
  // The model's probability for the reading, and whether it is in doubt.
  double Probability = 1;
  bool Uncertain = false;
  // The run was in doubt and the user has settled it (chose a reading, or
  // let the one written stand).
  bool Checked = false;
  // Every reading offered, the one chosen by the pass first, most likely first.
  std::vector<ReadingAlternative> Alternatives;
  ReadingOrigin Origin = ReadingOrigin::Sources;

  // The reading between the brackets.
  std::u16string_view Reading() const {
    return Rubi.size() < 2 ? std::u16string_view() : std::u16string_view(Rubi).substr(1, Rubi.size() - 2);
  }
  // No reading was found: the failure mark stands between the brackets.
  bool Failed() const;
  // One past the closing bracket in the line as written.
  int End() const { return RubiPos + static_cast<int>(Rubi.size()); }
};

}  // namespace kanasoe
