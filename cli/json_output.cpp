#include "cli/json_output.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/utf.h"

namespace kanasoe::cli {

namespace {

int CodePoints(std::u16string_view text) {
  int n = 0;
  for (char16_t c : text) n += !IsLowSurrogate(c);
  return n;
}

double Rounded(double p) { return std::round(p * 10000.0) / 10000.0; }

nlohmann::ordered_json Sources(unsigned sources) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (std::string_view name : ReadingSourceNames(sources)) names.push_back(std::string(name));
  return names;
}

// Gathers a line's pieces and writes its object when the line ends.
class JsonWriter : public DocumentWriter {
 public:
  explicit JsonWriter(std::ostream& out) : DocumentWriter(out) {}

  void StartInput() override { line_ = 0; }

  void Piece(const AnnotationState& state, std::size_t line) override {
    // The runs' offsets are in the piece as it was read, before annotating.
    const std::u16string& piece = state.BeforeRubiSL.at(line);
    // The runs come left to right: each one's start is counted on from the
    // one before, so that a long line is counted once, not once a run.
    size_t counted = 0;        // code units of the piece counted so far
    int start = codePoints_;   // code points of the line before unit `counted`
    for (const RunRecord& run : state.Runs(line)) {
      const size_t offset = std::min<size_t>(run.Offset, piece.size());
      if (offset < counted) {  // out of order: count from the piece's start
        counted = 0;
        start = codePoints_;
      }
      start += CodePoints(std::u16string_view(piece).substr(counted, offset - counted));
      counted = offset;
      const std::u16string_view base = std::u16string_view(piece).substr(run.Offset, run.Length);
      nlohmann::ordered_json alternatives = nlohmann::ordered_json::array();
      for (const ReadingAlternative& a : run.Alternatives)
        alternatives.push_back({{"reading", Utf16ToUtf8(a.Reading)},
                                {"probability", Rounded(a.Probability)},
                                {"sources", Sources(a.Sources)}});
      const nlohmann::ordered_json object = {{"start", start},
                                             {"end", start + CodePoints(base)},
                                             {"base", Utf16ToUtf8(base)},
                                             {"reading", Utf16ToUtf8(run.Reading())},
                                             {"probability", Rounded(run.Probability)},
                                             {"uncertain", run.Uncertain},
                                             {"alternatives", std::move(alternatives)}};
      if (!runs_.empty()) runs_ += ',';
      runs_ += object.dump();
    }
    text_ += piece;
    codePoints_ = start + CodePoints(std::u16string_view(piece).substr(counted));
  }

  void LineEnd(std::string_view) override {
    // The line's object as dump() writes it, around the runs already written.
    out_ << "{\"line\":" << ++line_ << ",\"text\":" << nlohmann::ordered_json(Utf16ToUtf8(text_)).dump()
         << ",\"runs\":[" << runs_ << "]}\n";
    text_.clear();
    runs_.clear();
    codePoints_ = 0;
  }

 private:
  int line_ = 0;
  std::u16string text_;
  int codePoints_ = 0;
  std::string runs_;  // the line's runs as JSON, comma-separated: a run's
                      // tree of values would take many times its text
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeJsonWriter(std::ostream& out) {
  return std::make_unique<JsonWriter>(out);
}

}  // namespace kanasoe::cli
