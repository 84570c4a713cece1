/*
 * Measures a bracketed reading at the start of a text, and strips failure marks behind kanji so
 * that those runs can be read again. With fewer than two bracket units neither function finds or
 * changes anything. The removal copies the line once from left to right, and `done` marks how much
 * of the old line is already dealt with.
 */
#include "engine/existing_reading.h"

#include "base/utf.h"
#include "engine/kanji_scanner.h"
#include "engine/reading_resolution.h"

namespace kanasoe {

namespace {

// Whether the code unit before `at` ends a kanji.
bool KanjiEndsAt(std::u16string_view line, size_t at) {
  if (at == 0) return false;
  if (IsLowSurrogate(line[at - 1])) return at >= 2 && IsKanjiAt(line[at - 2], line[at - 1]);
  return IsKanjiAt(line[at - 1], line[at]);
}

}  // namespace

size_t ExistingReadingLength(std::u16string_view text, std::u16string_view RubiChar) {
  if (RubiChar.size() < 2 || text.empty() || text[0] != RubiChar[0]) return 0;
  const char16_t brackets[] = {RubiChar[0], RubiChar[1], 0};
  // Searching for both brackets at once lets a second opening one end the search, so "<か<んじ>" is
  // no reading.
  const size_t closing = text.find_first_of(brackets, 1);
  if (closing == std::u16string_view::npos || text[closing] != RubiChar[1]) return 0;
  const std::u16string_view reading = text.substr(1, closing - 1);
  // A "?" passes, so "<?>" measures 3; telling it from a real reading is left to the caller.
  if (reading.empty() || reading.find(u'\u2028') != std::u16string_view::npos || HasKanji(reading))
    return 0;
  return closing + 1;
}

void RemoveFailedReadings(std::u16string& line, std::u16string_view RubiChar,
                          std::u16string_view KanjiMark) {
  if (RubiChar.size() < 2) return;
  const std::u16string failed =
      std::u16string(1, RubiChar[0]) + kFailedReading + std::u16string(1, RubiChar[1]);
  size_t at = line.find(failed);
  if (at == std::u16string::npos) return;  // the common case: nothing to copy
  std::u16string out;
  out.reserve(line.size());
  size_t done = 0;
  for (; at != std::u16string::npos; at = line.find(failed, at + failed.size())) {
    // `done` stays put here, so a later append copies this mark as plain text.
    if (!KanjiEndsAt(line, at)) continue;
    // The run's mark goes with its failure mark: the pass puts it back.
    size_t run = at;
    while (KanjiEndsAt(line, run) && run > done) run -= IsLowSurrogate(line[run - 1]) ? 2 : 1;
    // For "*漢字<?>" with the mark "*", `at` is 3 and `run` is 1. The bound on `done` keeps the
    // comparison inside text not yet copied.
    const bool marked = !KanjiMark.empty() && run >= done + KanjiMark.size() &&
                        std::u16string_view(line).substr(run - KanjiMark.size(), KanjiMark.size()) ==
                            KanjiMark;
    if (marked) {
      out.append(line, done, run - KanjiMark.size() - done);
      out.append(line, run, at - run);
    } else {
      out.append(line, done, at - done);
    }
    done = at + failed.size();
  }
  out.append(line, done);
  line = std::move(out);
}

}  // namespace kanasoe
