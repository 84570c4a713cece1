#include "engine/annotation.h"

#include <algorithm>

#include "engine/grade_kanji.h"
#include "engine/kanji_scanner.h"
#include "engine/reading_resolution.h"

namespace kanasoe {

namespace {

// Replaces every occurrence of `from` in `text`, left to right, without
// looking into what was just put in.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  size_t at = text.find(from);
  if (at == std::u16string::npos) return;
  std::u16string result;
  result.reserve(text.size() + to.size());
  size_t done = 0;
  for (; at != std::u16string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done);
    result.append(to);
    done = at + from.size();
  }
  result.append(text, done);
  text = std::move(result);
}

void RemoveAll(std::u16string& text, char16_t c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

// A dictionary block "+form^" as it is written into the line: the markers
// dropped and the half-width brackets of the form turned into the chosen ones.
std::u16string DictionaryForm(std::u16string block, std::u16string_view RubiChar) {
  RemoveAll(block, u'+');
  RemoveAll(block, u'^');
  for (char16_t& c : block) {
    if (c == u'<') c = RubiChar[0];
    else if (c == u'>') c = RubiChar[1];
  }
  return block;
}

class LineAnnotator {
 public:
  LineAnnotator(const AnnotationSettings& settings, IFELanguage& service, AnnotationState& state,
                const PumpEvents& pump)
      : settings_(settings), service_(service), state_(state), pump_(pump),
        dictionaryActive_(!settings.Dic.empty()) {}

  void Annotate(size_t lineIndex, std::u16string& line) {
    service_.SetContext(line);
    std::u16string out;
    out.reserve(line.size() * 2);
    std::u16string_view rest = line;
    size_t restOffset = 0;  // where `rest` starts in the input line
    KanjiRun run;
    while (true) {
      if (pump_) pump_();
      const int p = FindKanjiRun(rest, dictionaryActive_, run);
      if (p == 0) break;
      if (run.KanjiCount > 0 && settings_.ExceptRubiLevel > 0)
        ExceptLearnedKanji(run, settings_.ExceptRubiLevel);

      out.append(rest.substr(0, p - 1));
      if (run.KanjiCount > 0) {
        AddReading(lineIndex, run, static_cast<int>(restOffset) + p - 1, out);
      } else if (dictionaryActive_ && run.KanjiString.find(u'+') != std::u16string::npos) {
        AddDictionaryForm(lineIndex, run, out);
      } else {
        out.append(run.KanjiString);  // excluded run: left as it is
      }

      const size_t consumed = static_cast<size_t>(p) - 1 + run.KanjiString.size();
      if (consumed >= rest.size()) {
        rest = {};
        break;
      }
      rest.remove_prefix(consumed);
      restOffset += consumed;
    }
    out.append(rest);
    line = std::move(out);
  }

 private:
  void Record(size_t lineIndex, std::u16string annotation, int rubiPos, int markPos) {
    state_.Rubi[lineIndex].push_back(std::move(annotation));
    state_.RubiPos[lineIndex].push_back(rubiPos);
    state_.KanjiMarkPos[lineIndex].push_back(markPos);
    ++state_.RubiCount[lineIndex];
  }

  // mark, kanji, <reading>, trailing text
  void AddReading(size_t lineIndex, const KanjiRun& run, int lineOffset, std::u16string& out) {
    const std::u16string reading =
        ResolveReading(service_, run, state_.RubiErrCount, lineOffset);
    std::u16string annotation;
    annotation.reserve(reading.size() + 2);
    annotation += settings_.RubiChar[0];
    annotation += reading;
    annotation += settings_.RubiChar[1];

    int markPos = -1;
    if (!settings_.KanjiMark.empty()) {
      markPos = static_cast<int>(out.size());
      out += settings_.KanjiMark;
    }
    out.append(run.KanjiString, 0, run.KanjiCount);
    const int rubiPos = static_cast<int>(out.size());
    out += annotation;
    out.append(run.KanjiString, run.KanjiCount);
    Record(lineIndex, std::move(annotation), rubiPos, markPos);
  }

  // The dictionary's form in place of the block; its first bracketed part is
  // the recorded annotation. A hand-made form without a bracket pair is
  // written but not recorded, so that restyling never touches it.
  void AddDictionaryForm(size_t lineIndex, const KanjiRun& run, std::u16string& out) {
    const std::u16string form = DictionaryForm(run.KanjiString, settings_.RubiChar);
    const int B = static_cast<int>(out.size());
    out += form;
    const size_t open = form.find(settings_.RubiChar[0]);
    if (open == std::u16string::npos) return;
    const size_t close = form.find(settings_.RubiChar[1], open + 1);
    if (close == std::u16string::npos) return;
    Record(lineIndex, form.substr(open, close - open + 1), B + static_cast<int>(open), -1);
  }

  const AnnotationSettings& settings_;
  IFELanguage& service_;
  AnnotationState& state_;
  const PumpEvents& pump_;
  const bool dictionaryActive_;
};

}  // namespace

bool AnnotationState::HasAnnotations() const {
  return std::any_of(RubiCount.begin(), RubiCount.end(), [](int n) { return n > 0; });
}

void ApplyDictionaryMarkers(Lines& lines, const Dictionary& dic) {
  if (dic.empty()) return;
  for (auto& line : lines) {
    RemoveAll(line, u'+');
    RemoveAll(line, u'^');
    for (const auto& entry : dic) {
      std::u16string marked;
      marked.reserve(entry.Rubi.size() + 2);
      marked += u'+';
      marked += entry.Rubi;
      marked += u'^';
      ReplaceAll(line, entry.Word, marked);
    }
  }
}

void AnnotateLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                   AnnotationState& state, const PumpEvents& pump) {
  const size_t n = lines.size();
  state.Rubi.assign(n, {});
  state.RubiPos.assign(n, {});
  state.KanjiMarkPos.assign(n, {});
  state.RubiCount.assign(n, 0);
  state.RubiErrCount = 0;

  ApplyDictionaryMarkers(lines, settings.Dic);
  LineAnnotator annotator(settings, service, state, pump);
  for (size_t i = 0; i < n; ++i) annotator.Annotate(i, lines[i]);
}

}  // namespace kanasoe
