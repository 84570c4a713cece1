#include "documents/pass_driver.h"

#include "engine/aozora_notes.h"
#include "engine/dictionary_matcher.h"
#include "engine/existing_reading.h"
#include "readings/sentence_splitter.h"

namespace kanasoe {

bool DocumentLinesInput::Next(std::u16string& line, std::string_view& lineBreak) {
  if (next_ >= lines_.size()) return false;
  line = std::move(lines_[next_++]);
  lineBreak = "\n";
  return true;
}

std::optional<std::u16string_view> DocumentLinesInput::Ahead(std::size_t k) {
  if (next_ + k >= lines_.size()) return std::nullopt;
  return lines_[next_ + k];
}

std::optional<std::size_t> DocumentLinesInput::ExpectedUnits() const {
  std::size_t units = 0;
  for (std::size_t i = next_; i < lines_.size(); ++i) units += lines_[i].size();
  return units;
}

bool DocumentTextInput::Find() {
  if (at_ >= text_.size()) return false;
  std::size_t end = at_;
  while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n') ++end;
  ahead_.push_back(text_.substr(at_, end - at_));
  if (end < text_.size()) {
    if (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n') ++end;
    ++end;
  }
  at_ = end;
  return true;
}

bool DocumentTextInput::Next(std::u16string& line, std::string_view& lineBreak) {
  if (ahead_.empty() && !Find()) return false;
  line.assign(ahead_.front());
  ahead_.pop_front();
  lineBreak = "\n";
  return true;
}

std::optional<std::u16string_view> DocumentTextInput::Ahead(std::size_t k) {
  while (ahead_.size() <= k)
    if (!Find()) return std::nullopt;
  return ahead_[k];
}

namespace {

// Takes the lines of an input one at a time and keeps the reading service a
// few lines ahead of the one in hand.
class Driver {
 public:
  Driver(PassInput& input, IFELanguage& service, std::u16string_view rubiChar)
      : input_(input), service_(service), rubiChar_(rubiChar), readsAhead_(service.ReadsAhead()) {
    if (const auto units = input.ExpectedUnits()) service.ExpectText(*units);
  }

  bool Take(std::u16string& line, std::string_view& lineBreak) {
    if (!input_.Next(line, lineBreak)) return false;
    if (offered_ > 0) --offered_;  // the line in hand was one of them
    return true;
  }

  // Offers the lines after the one in hand that were not offered yet; a
  // service that takes no more now is offered the rest at the next line.
  void Foresee() {
    if (!readsAhead_) return;
    for (; offered_ < kPassLinesAhead; ++offered_) {
      const std::optional<std::u16string_view> line = input_.Ahead(offered_);
      if (!line || !ForeseeLine(service_, *line, rubiChar_)) break;
    }
  }

 private:
  PassInput& input_;
  IFELanguage& service_;
  const std::u16string_view rubiChar_;  // the brackets of the text's own readings
  const bool readsAhead_;
  std::size_t offered_ = 0;  // lines after the one in hand offered already
};

}  // namespace

PassResult RunPass(PassInput& input, const AnnotationSettings& settings, IFELanguage& service,
                   LineWriter& writer, const PumpEvents& pump) {
  PassResult result;
  const DictionaryMatcher words(settings.Dic);  // gathered once for every line
  Driver driver(input, service, settings.RubiChar);
  const auto foresee = [&driver] { driver.Foresee(); };
  std::u16string line;
  std::string_view lineBreak;
  while (writer.Ok() && driver.Take(line, lineBreak)) {  // stop once the output fails
    // A long line of a stream goes through in the pieces the reading service
    // reads it in; they are queued for it before the lines after it.
    const bool inPieces = input.InPieces() && line.size() > kMaxSentence;
    if (inPieces) {
      service.ForeseeInHand(line);
      driver.Foresee();
    }
    for (std::size_t begin = 0;;) {
      const std::size_t end = inPieces ? PieceEnd(line, begin) : line.size();
      const bool last = end >= line.size();
      AnnotationState piece;
      std::u16string text = inPieces ? line.substr(begin, end - begin) : std::move(line);
      // The piece as the pass reads it.
      RemoveFailedReadings(text, settings.RubiChar, settings.KanjiMark);
      piece.BeforeRubiSL.push_back(text);
      AnnotateNextLine(text, settings, words, service, piece, {}, foresee);
      piece.AfterRubiSL.push_back(std::move(text));
      writer.Piece(piece, 0);
      result.Failures += piece.RubiErrCount();
      if (last) break;
      begin = end;
    }
    writer.LineEnd(lineBreak);
    if (pump) pump();
  }
  if (!input.Error().empty()) {
    result.Ok = false;
    result.Error = input.Error();
  }
  return result;
}

void PassOfLines(Lines& lines, const AnnotationSettings& settings, IFELanguage& service,
                 AnnotationState& state, const PumpEvents& pump) {
  const DictionaryMatcher words(settings.Dic);
  state.StartPass(lines.size());
  DocumentLinesInput input(lines);
  Driver driver(input, service, settings.RubiChar);
  const auto foresee = [&driver] { driver.Foresee(); };
  std::u16string line;
  std::string_view lineBreak;
  for (std::size_t i = 0; driver.Take(line, lineBreak); ++i) {
    AnnotateNextLine(line, settings, words, service, state, pump, foresee);
    lines[i] = std::move(line);
  }
}

}  // namespace kanasoe
