#include "cli/json_output.h"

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

  void Piece(const std::u16string&, const AnnotationState& state) override {
    // The runs' offsets are in the piece as it was read, before annotating.
    const std::u16string& piece = state.BeforeRubiSL.at(0);
    const int pieceStart = codePoints_;
    for (const RunChoice& choice : state.Choices.at(0)) {
      const int start = pieceStart + CodePoints(std::u16string_view(piece).substr(0, choice.Offset));
      const std::u16string_view base = std::u16string_view(piece).substr(choice.Offset, choice.Length);
      nlohmann::ordered_json alternatives = nlohmann::ordered_json::array();
      for (const ReadingAlternative& a : choice.Alternatives)
        alternatives.push_back({{"reading", Utf16ToUtf8(a.Reading)},
                                {"probability", Rounded(a.Probability)},
                                {"sources", Sources(a.Sources)}});
      runs_.push_back({{"start", start},
                       {"end", start + CodePoints(base)},
                       {"base", Utf16ToUtf8(base)},
                       {"reading", Utf16ToUtf8(choice.Reading)},
                       {"probability", Rounded(choice.Probability)},
                       {"uncertain", choice.Uncertain},
                       {"alternatives", std::move(alternatives)}});
    }
    text_ += piece;
    codePoints_ += CodePoints(piece);
  }

  void LineEnd(std::string_view) override {
    nlohmann::ordered_json object = {
        {"line", ++line_}, {"text", Utf16ToUtf8(text_)}, {"runs", std::move(runs_)}};
    out_ << object.dump() << '\n';
    text_.clear();
    runs_ = nlohmann::ordered_json::array();
    codePoints_ = 0;
  }

 private:
  int line_ = 0;
  std::u16string text_;
  int codePoints_ = 0;
  nlohmann::ordered_json runs_ = nlohmann::ordered_json::array();
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeJsonWriter(std::ostream& out) {
  return std::make_unique<JsonWriter>(out);
}

}  // namespace kanasoe::cli
