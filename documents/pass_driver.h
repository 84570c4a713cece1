// The one annotation pass over a text, wherever it comes from (the window's
// lines, a document read whole, a stream of UTF-8) and wherever it goes (the
// document's record, a writer of any format): lines are taken one at a time
// and a few lines after the one in hand are offered to the reading service,
// to be analysed on a second processor while the pass works.
//
//   DocumentTextInput input(text);                // a decoded document
//   auto writer = MakeBracketsWriter(std::cout);  // documents/format_writers.h
//   const PassResult result = RunPass(input, settings.ForPass(), service, *writer);
//
//   PassOfLines(lines, settings.ForPass(), service, state, pump);  // the window
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "documents/line_writer.h"
#include "engine/annotation.h"

namespace kanasoe {

// Where the lines of a pass come from.
class PassInput {
 public:
  virtual ~PassInput() = default;
  // The next line into `line`, with the break that ended it ("\r\n", "\r",
  // "\n"; empty when the input ended without one). False at the end, or
  // when the input failed: Error() then says why.
  virtual bool Next(std::u16string& line, std::string_view& lineBreak) = 0;
  // The line `k` lines after the one Next gave last (0: the next one), when
  // it is at hand without waiting for the input; for the reading service to
  // start on. An empty view stands for a line that will not be read (bad
  // UTF-8). Valid until Next is called again.
  virtual std::optional<std::u16string_view> Ahead(std::size_t k) = 0;
  // About how many code units the input holds, when known (a long text lets
  // the service bring its dictionaries in at once).
  virtual std::optional<std::size_t> ExpectedUnits() const { return std::nullopt; }
  // A long line goes to the writer in pieces, so that memory stays bounded
  // by a piece (a stream); a document's lines go whole.
  virtual bool InPieces() const { return false; }
  // Why Next returned false, when the input failed; empty at its end.
  const std::string& Error() const { return error_; }

 protected:
  std::string error_;
};

// Lines in memory, each ended with "\n" (a document has a break after every
// line). Next moves each line out of `lines`.
class DocumentLinesInput : public PassInput {
 public:
  explicit DocumentLinesInput(Lines& lines) : lines_(lines) {}
  bool Next(std::u16string& line, std::string_view& lineBreak) override;
  std::optional<std::u16string_view> Ahead(std::size_t k) override;
  std::optional<std::size_t> ExpectedUnits() const override;

 private:
  Lines& lines_;
  std::size_t next_ = 0;
};

// A decoded document's text, split at CR LF, CR or LF as SplitLines splits
// it; every line ends with "\n".
class DocumentTextInput : public PassInput {
 public:
  explicit DocumentTextInput(std::u16string_view text) : text_(text) {}
  bool Next(std::u16string& line, std::string_view& lineBreak) override;
  std::optional<std::u16string_view> Ahead(std::size_t k) override;
  std::optional<std::size_t> ExpectedUnits() const override { return text_.size(); }

 private:
  // Finds the next line from `at_` on, into `ahead_`; false at the end.
  bool Find();
  std::u16string_view text_;
  std::size_t at_ = 0;                        // the text is split up to here
  std::deque<std::u16string_view> ahead_;  // lines split, not yet taken
};

struct PassResult {
  bool Ok = true;
  std::string Error;  // the input's, when it failed
  int Failures = 0;   // runs that got no reading
};

// Lines offered to the reading service ahead of the one in hand at most.
inline constexpr std::size_t kPassLinesAhead = 32;

// Annotates every line of `input` and hands it to `writer`, each piece with
// a record of its own: memory stays that of a line (of a piece, with
// InPieces). `pump` runs between lines. Stops early when the writer fails.
PassResult RunPass(PassInput& input, const AnnotationSettings& settings, IFELanguage& service,
                   LineWriter& writer, const PumpEvents& pump = {});

// The window's pass: annotates `lines` in place and records every line in
// `state`, anew (BeforeRubiSL, AfterRubiSL and RubiComplete stay the
// caller's). `pump` runs at every run.
void PassOfLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                 AnnotationState& state, const PumpEvents& pump = {});

}  // namespace kanasoe
