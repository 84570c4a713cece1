// The annotation pass over lines of text and the state it leaves behind,
// which restyling, colouring and the failed-lines report work from.
//
// Errors: the engine returns results (a failed reading is a "?" in the
// text, counted in RubiErrCount); it throws only what the reading service
// or an allocation throws, and leaves reporting to its caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/text_lines.h"
#include "engine/dictionary_entry.h"
#include "engine/dictionary_matcher.h"
#include "engine/msime.h"
#include "engine/reading_choice.h"

namespace kanasoe {

// What a pass records, per line of its output.
struct AnnotationState {
  // Annotations of each line, left to right, as written: "<かんじ>".
  std::vector<std::vector<std::u16string>> Rubi;
  // Offset of each annotation's opening bracket in its output line.
  std::vector<std::vector<int>> RubiPos;
  // Offset of the mark before each annotated run, or -1 for none.
  std::vector<std::vector<int>> KanjiMarkPos;
  // Number of annotations per line.
  std::vector<int> RubiCount;
  // How each annotation's reading was chosen, parallel to Rubi: its run's
  // place in the input line, probability, alternatives and sources.
  std::vector<std::vector<RunChoice>> Choices;
  // The text before the last pass, and after the last pass or restyle.
  Lines BeforeRubiSL;
  Lines AfterRubiSL;
  // Runs of the last pass that got no reading.
  int RubiErrCount = 0;
  // The last pass reached its end.
  bool RubiComplete = false;

  bool HasAnnotations() const;

  // The choice for the run of input line `line` that starts at code unit
  // `offset` (or covers it); null when there is none.
  const RunChoice* ChoiceAt(size_t line, int offset) const;
};

struct AnnotationSettings {
  std::u16string RubiChar = u"<>";  // opening and closing bracket
  std::u16string KanjiMark;         // empty, "★", "●" or "◆"
  int ExceptRubiLevel = 0;          // 0..6
  Dictionary Dic;
};

// Called at every run the pass handles; the window lets pending events run.
using PumpEvents = std::function<void()>;

// Annotates `lines` in place (dictionary words get their forms) and fills the
// per-line annotation arrays and RubiErrCount of `state`. BeforeRubiSL,
// AfterRubiSL and RubiComplete are the caller's.
void AnnotateLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                   AnnotationState& state, const PumpEvents& pump = {});

// The same with the dictionary's words gathered already, for a caller that
// annotates many pieces with one dictionary (`words` is built from settings.Dic).
void AnnotateLines(Lines& lines, const AnnotationSettings& settings,
                   const DictionaryMatcher& words, IFELanguage& service, AnnotationState& state,
                   const PumpEvents& pump = {});

// One more line of a pass, for a driver that takes its lines one at a time:
// annotates `line` in place and appends its record to `state` as the next
// line of the per-line arrays (RubiErrCount counts on). `foresee` runs once
// the line is the service's context, to offer it the lines after it.
void AnnotateNextLine(std::u16string& line, const AnnotationSettings& settings,
                      const DictionaryMatcher& words, IFELanguage& service,
                      AnnotationState& state, const PumpEvents& pump,
                      const std::function<void()>& foresee);

}  // namespace kanasoe
