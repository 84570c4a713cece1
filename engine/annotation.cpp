#include "engine/annotation.h"

#include <algorithm>
#include <optional>

#include "engine/aozora_notes.h"
#include "engine/dictionary_matcher.h"
#include "engine/existing_reading.h"
#include "engine/grade_kanji.h"
#include "engine/kanji_scanner.h"
#include "engine/reading_resolution.h"
#include "engine/ruby_notation.h"

namespace kanasoe {

namespace {

// Lines offered to the reading service ahead of the one in hand at most.
constexpr size_t kLinesAhead = 32;

// A dictionary form as it is written into the line: the half-width brackets
// of the form turned into the chosen ones.
std::u16string DictionaryForm(std::u16string form, std::u16string_view RubiChar) {
  for (char16_t& c : form) {
    if (c == u'<') c = RubiChar[0];
    else if (c == u'>') c = RubiChar[1];
  }
  return form;
}

// Code units of the kanji that ends just before `end` in `text` (two for one
// outside the basic plane), or 0 when none does.
int KanjiWidthBefore(std::u16string_view text, int end) {
  if (end >= 2 && IsLowSurrogate(text[end - 1]) && IsKanjiAt(text[end - 2], text[end - 1]))
    return 2;
  if (end >= 1 && !IsLowSurrogate(text[end - 1]) &&
      IsKanjiAt(text[end - 1], size_t(end) < text.size() ? text[end] : u'\0'))
    return 1;
  return 0;
}

// A dictionary word that reaches into a note is not a word of the text.
void DropWordsInNotes(DictionaryMatches& words, const AozoraNotes& notes) {
  std::erase_if(words, [&](const DictionaryMatch& w) {
    return std::any_of(notes.begin(), notes.end(), [&](const AozoraNote& n) {
      return static_cast<size_t>(w.Start) < n.End() && static_cast<size_t>(w.End()) > n.Start;
    });
  });
}

bool OverlapsRuby(const std::vector<NotationRuby>& rubies, const DictionaryMatch& word) {
  for (const NotationRuby& ruby : rubies)
    if (static_cast<size_t>(word.Start) < ruby.End && ruby.Start < static_cast<size_t>(word.End()))
      return true;
  return false;
}

class LineAnnotator {
 public:
  LineAnnotator(const AnnotationSettings& settings, const DictionaryMatcher& matcher,
                IFELanguage& service, AnnotationState& state, const PumpEvents& pump)
      : settings_(settings), service_(service), state_(state), pump_(pump), matcher_(matcher) {}

  // `foresee` offers the lines after it to the service.
  void Annotate(std::u16string& line, const std::function<void()>& foresee) {
    state_.AddLine();
    RemoveFailedReadings(line, settings_.RubiChar, settings_.KanjiMark);
    // Editor's notes are opaque: the service reads the line as its reader does.
    const AozoraNotes notes = MayHoldNotes(line) ? FindAozoraNotes(line) : AozoraNotes{};
    std::optional<NoteView> view;
    if (!notes.empty()) view.emplace(line, notes);
    notes_ = notes.empty() ? nullptr : &notes;
    view_ = view ? &*view : nullptr;
    const std::u16string_view asRead = view ? std::u16string_view(view->Text()) : line;
    service_.SetContext(asRead, FindTextRuby(asRead, settings_.RubiChar));
    foresee();
    // Ruby the text writes in its own notation is kept; the pass reads the
    // text between those rubies, and no dictionary word reaches into one.
    const std::vector<NotationRuby> rubies = RubiesOutsideNotes(line, notes);
    DictionaryMatches words = matcher_.FindMatches(line);
    if (notes_) DropWordsInNotes(words, notes);
    if (!rubies.empty()) std::erase_if(words, [&](const DictionaryMatch& word) {
      return OverlapsRuby(rubies, word);
    });
    size_t nextWord = 0;
    size_t nextRuby = 0;
    std::u16string out;
    out.reserve(line.size() * 2);
    const std::u16string_view whole = line;
    const auto pieceUpTo = [&](size_t from) {
      const size_t to = nextRuby < rubies.size() ? rubies[nextRuby].Start : whole.size();
      return whole.substr(from, to - from);
    };
    std::u16string_view rest = pieceUpTo(0);
    size_t restOffset = 0;  // where `rest` starts in the input line
    // Done with the text before the next ruby: keep it and go on after it.
    const auto nextPiece = [&] {
      out.append(rest);
      if (nextRuby == rubies.size()) return false;
      const NotationRuby& ruby = rubies[nextRuby++];
      KeepNotationReading(whole, ruby, out);
      while (nextWord < words.size() && static_cast<size_t>(words[nextWord].Start) < ruby.End)
        ++nextWord;
      restOffset = ruby.End;
      rest = pieceUpTo(restOffset);
      return true;
    };
    KanjiRun run;
    while (true) {
      if (pump_) pump_();
      DictionaryMatch word;
      if (nextWord < words.size()) {
        word = words[nextWord];
        word.Start -= static_cast<int>(restOffset);
      }
      const DictionaryMatch* next = nextWord < words.size() ? &word : nullptr;
      const int p = notes_ ? FindKanjiRunAmongNotes(
                                 rest, NotesFrom(notes, restOffset, restOffset + rest.size()),
                                 next, run)
                           : FindKanjiRun(rest, next, run);
      if (p == 0) {
        if (nextPiece()) continue;
        break;
      }
      // A run or word annotated before keeps its reading.
      const size_t pieceEnd = static_cast<size_t>(p) - 1 +
                              (run.IsDictionaryWord ? run.KanjiString.size() : run.KanjiCount);
      const size_t kept = ExistingReadingLength(rest.substr(pieceEnd), settings_.RubiChar);
      if (kept == 0 && run.KanjiCount > 0 && settings_.ExceptRubiLevel > 0)
        ExceptLearnedKanji(run, settings_.ExceptRubiLevel);

      out.append(rest.substr(0, p - 1));
      if (kept > 0) {
        KeepReading(rest.substr(p - 1, pieceEnd - (p - 1)),
                    rest.substr(pieceEnd, kept), static_cast<int>(restOffset) + p - 1, out);
        // Dictionary words inside the kept reading are not words of the text.
        const size_t end = restOffset + pieceEnd + kept;
        while (nextWord < words.size() && static_cast<size_t>(words[nextWord].Start) < end)
          ++nextWord;
        if (pieceEnd + kept >= rest.size()) {
          rest = {};
          if (nextPiece()) continue;
          break;
        }
        rest.remove_prefix(pieceEnd + kept);
        restOffset = end;
        continue;
      }
      if (run.KanjiCount > 0) {
        AddReading(run, static_cast<int>(restOffset) + p - 1, out);
      } else if (run.IsDictionaryWord) {
        AddDictionaryForm(settings_.Dic[words[nextWord++].Entry].Rubi,
                          static_cast<int>(restOffset) + p - 1,
                          static_cast<int>(run.KanjiString.size()), out);
      } else {
        out.append(run.KanjiString);  // excluded run: left as it is
      }

      const size_t consumed = static_cast<size_t>(p) - 1 + run.KanjiString.size();
      if (consumed >= rest.size()) {
        rest = {};
        if (nextPiece()) continue;
        break;
      }
      rest.remove_prefix(consumed);
      restOffset += consumed;
    }
    line = std::move(out);
    notes_ = nullptr;
    view_ = nullptr;
  }

 private:
  // The run as written: its base at `basePos`, `annotation` at `rubiPos` and
  // its mark at `markPos` of the output line; where it stands in the input
  // line and how its reading was chosen come with `choice`.
  void Record(RunChoice choice, std::u16string annotation, int basePos, int rubiPos, int markPos,
              ReadingOrigin origin) {
    RunRecord run;
    run.Offset = choice.Offset;
    run.Length = choice.Length;
    run.BasePos = basePos;
    run.RubiPos = rubiPos;
    run.KanjiMarkPos = markPos;
    run.Rubi = std::move(annotation);
    run.Probability = choice.Probability;
    run.ErrorProbability = choice.ErrorProbability;
    run.Uncertain = choice.Uncertain;
    run.Alternatives = std::move(choice.Alternatives);
    run.Origin = origin;
    state_.Add(std::move(run));
  }

  // The run (or word) as it stands with the reading it has; a mark of the
  // current kind right before it is recorded as its mark.
  void KeepReading(std::u16string_view base, std::u16string_view annotation, int lineOffset,
                   std::u16string& out, bool markable = true) {
    const std::u16string& mark = settings_.KanjiMark;
    int markPos = -1;
    if (markable && !mark.empty() && out.size() >= mark.size() &&
        out.compare(out.size() - mark.size(), mark.size(), mark) == 0)
      markPos = static_cast<int>(out.size() - mark.size());
    const int basePos = static_cast<int>(out.size());
    out.append(base);
    // The text's own reading stands as written: nothing to choose between.
    RunChoice choice;
    choice.Offset = lineOffset;
    choice.Length = static_cast<int>(base.size());
    if (annotation.size() >= 2) choice.Reading = annotation.substr(1, annotation.size() - 2);
    choice.Alternatives.push_back({choice.Reading, 1.0, 0});
    Record(std::move(choice), std::u16string(annotation), basePos, static_cast<int>(out.size()),
           markPos, ReadingOrigin::Text);
    out.append(annotation);
  }

  // The ruby notation of the line, but for any inside a note (a note may
  // quote ruby: ［＃「漢字《かんじ》」に傍点］); a note may be a ruby's base.
  std::vector<NotationRuby> RubiesOutsideNotes(std::u16string_view line,
                                               const AozoraNotes& notes) const {
    std::vector<NotationRuby> rubies = FindNotationRubies(line, settings_.RubiChar);
    if (notes.empty() || rubies.empty()) return rubies;
    std::erase_if(rubies, [&](const NotationRuby& ruby) {
      return std::any_of(notes.begin(), notes.end(), [&](const AozoraNote& note) {
        const bool meets = note.Start < ruby.End && ruby.Start < note.End();
        return meets && !(ruby.BaseStart <= note.Start && note.End() <= ruby.BaseEnd);
      });
    });
    return rubies;
  }

  // The text's ruby in the current brackets, with a ｜ before its base where
  // the bracket alone would set the reading over more or other characters.
  void KeepNotationReading(std::u16string_view line, const NotationRuby& ruby,
                           std::u16string& out) {
    const std::u16string_view base = line.substr(ruby.BaseStart, ruby.BaseEnd - ruby.BaseStart);
    std::u16string annotation;
    annotation.reserve(ruby.Reading.size() + 2);
    annotation += settings_.RubiChar[0];
    annotation += ruby.Reading;
    annotation += settings_.RubiChar[1];
    if (NeedsRubyBar(out, base)) {
      out += u'｜';
      KeepReading(base, annotation, static_cast<int>(ruby.BaseStart), out, false);
    } else {
      KeepReading(base, annotation, static_cast<int>(ruby.BaseStart), out);
    }
  }

  // mark, kanji, <reading>, trailing text
  void AddReading(const KanjiRun& run, int lineOffset, std::u16string& out) {
    RunChoice choice;
    int failures = 0;
    // A character note is asked for as the character it stands for.
    const std::u16string reading =
        notes_ ? ResolveReading(service_, RunAsRead(run, lineOffset, *notes_), failures,
                                view_->ToView(lineOffset), &choice)
               : ResolveReading(service_, run, failures, lineOffset, &choice);
    state_.CountFailures(failures);
    choice.Offset = lineOffset;
    choice.Length = run.KanjiCount;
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
    const int basePos = static_cast<int>(out.size());
    out.append(run.KanjiString, 0, run.KanjiCount);
    const int rubiPos = static_cast<int>(out.size());
    out += annotation;
    out.append(run.KanjiString, run.KanjiCount);
    Record(std::move(choice), std::move(annotation), basePos, rubiPos, markPos,
           ReadingOrigin::Sources);
  }

  // The dictionary's form in place of the word; its first bracketed part is
  // the recorded annotation. A hand-made form without a bracket pair is
  // written but not recorded, so that restyling never touches it.
  void AddDictionaryForm(const std::u16string& entryForm, int lineOffset, int wordLength,
                         std::u16string& out) {
    const std::u16string form = DictionaryForm(entryForm, settings_.RubiChar);
    const int B = static_cast<int>(out.size());
    out += form;
    const size_t open = form.find(settings_.RubiChar[0]);
    if (open == std::u16string::npos) return;
    const size_t close = form.find(settings_.RubiChar[1], open + 1);
    if (close == std::u16string::npos) return;
    // The reading sits over the kanji right before its bracket; the form is
    // the word with readings put in, so up to the first bracket they agree.
    const int baseEnd = static_cast<int>(std::min<size_t>(open, wordLength));
    int baseBegin = baseEnd;
    while (const int width = KanjiWidthBefore(form, baseBegin)) baseBegin -= width;
    if (baseBegin == baseEnd) baseBegin = 0;
    RunChoice choice;
    choice.Offset = lineOffset + baseBegin;
    choice.Length = baseEnd - baseBegin;
    choice.Reading = form.substr(open + 1, close - open - 1);
    choice.Alternatives.push_back({choice.Reading, 1.0, kSourceUserDictionary});
    Record(std::move(choice), form.substr(open, close - open + 1), B + baseBegin,
           B + static_cast<int>(open), -1, ReadingOrigin::UserDictionary);
  }

  const AnnotationSettings& settings_;
  IFELanguage& service_;
  AnnotationState& state_;
  const PumpEvents& pump_;
  const DictionaryMatcher& matcher_;
  // The notes of the line in hand and the line as read, when it has notes.
  const AozoraNotes* notes_ = nullptr;
  const NoteView* view_ = nullptr;
};

}  // namespace

void AnnotateLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                   AnnotationState& state, const PumpEvents& pump) {
  AnnotateLines(lines, settings, DictionaryMatcher(settings.Dic), service, state, pump);
}

void AnnotateLines(Lines& lines, const AnnotationSettings& settings,
                   const DictionaryMatcher& words, IFELanguage& service, AnnotationState& state,
                   const PumpEvents& pump) {
  const size_t n = lines.size();
  state.StartPass(n);

  size_t units = 0;
  for (size_t i = 0; i < n; ++i) units += lines[i].size();
  service.ExpectText(units);
  LineAnnotator annotator(settings, words, service, state, pump);
  size_t foreseen = 0;  // lines up to here have been offered to the service
  for (size_t i = 0; i < n; ++i) {
    annotator.Annotate(lines[i], [&] {
      // A few lines ahead, offered once the line in hand is the service's.
      for (foreseen = std::max(foreseen, i + 1); foreseen < n && foreseen <= i + kLinesAhead;
           ++foreseen)
        if (!ForeseeLine(service, lines[foreseen], settings.RubiChar)) break;
    });
  }
}

bool ForeseeLine(IFELanguage& service, std::u16string_view line, std::u16string_view RubiChar) {
  std::u16string storage;
  const std::u16string_view asRead = LineAsRead(line, storage);
  return service.Foresee(asRead, FindTextRuby(asRead, RubiChar));
}

void AnnotateNextLine(std::u16string& line, const AnnotationSettings& settings,
                      const DictionaryMatcher& words, IFELanguage& service,
                      AnnotationState& state, const PumpEvents& pump,
                      const std::function<void()>& foresee) {
  LineAnnotator(settings, words, service, state, pump).Annotate(line, foresee);
}

}  // namespace kanasoe
