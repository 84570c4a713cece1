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
#include "engine/annotation_state.h"
#include "engine/dictionary_entry.h"
#include "engine/dictionary_matcher.h"
#include "engine/msime.h"
#include "readings/reading_choice.h"

namespace kanasoe {

struct AnnotationSettings {
  std::u16string RubiChar = u"<>";  // opening and closing bracket
  std::u16string KanjiMark;         // empty, "★", "●" or "◆"
  int ExceptRubiLevel = 0;          // 0..6
  Dictionary Dic;
};

// Called at every run the pass handles; the window lets pending events run.
using PumpEvents = std::function<void()>;

// Annotates `lines` in place (dictionary words get their forms) and records
// every annotated run of them in `state`, with the failures. BeforeRubiSL,
// AfterRubiSL and RubiComplete are the caller's.
void AnnotateLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                   AnnotationState& state, const PumpEvents& pump = {});

// The same with the dictionary's words gathered already, for a caller that
// annotates many pieces with one dictionary (`words` is built from settings.Dic).
void AnnotateLines(Lines& lines, const AnnotationSettings& settings,
                   const DictionaryMatcher& words, IFELanguage& service, AnnotationState& state,
                   const PumpEvents& pump = {});

// One more line of a pass, for a driver that takes its lines one at a time:
// annotates `line` in place and records it in `state` as the next line (its
// failures count on). `foresee` runs once the line is the service's context,
// to offer it the lines after it.
void AnnotateNextLine(std::u16string& line, const AnnotationSettings& settings,
                      const DictionaryMatcher& words, IFELanguage& service,
                      AnnotationState& state, const PumpEvents& pump,
                      const std::function<void()>& foresee);

// Offers `line`, a line the pass will come to, to `service` as the pass
// will give it (notes read as a reader reads them) with the ruby its text
// gives in the brackets `RubiChar` or the notation; Foresee's answer.
bool ForeseeLine(IFELanguage& service, std::u16string_view line, std::u16string_view RubiChar);

}  // namespace kanasoe
