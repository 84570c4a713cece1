#include "cli/json_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/utf.h"

namespace kanasoe::cli {

namespace {

// Code points as the text is written: a surrogate pair counts once, a lone
// surrogate (written as U+FFFD) once too.
int CodePoints(std::u16string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    ++n;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return n;
}

double Rounded(double p) { return std::round(p * 10000.0) / 10000.0; }

nlohmann::ordered_json Sources(unsigned sources) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (std::string_view name : ReadingSourceNames(sources)) names.push_back(std::string(name));
  return names;
}

// A JSON string's content as dump() writes it, without its quotes: escaping
// goes character by character, so pieces escaped apart join to the whole.
std::string EscapedContent(std::u16string_view text) {
  std::string quoted = nlohmann::ordered_json(Utf16ToUtf8(text)).dump();
  return quoted.substr(1, quoted.size() - 2);
}

// A line's runs as JSON, comma-separated, in memory while they are few and
// in an unnamed temporary file beyond that: the text comes before them in
// the line's object, and one line may be the whole input.
class RunList {
 public:
  void Add(const std::string& run) {
    if (!empty_) held_ += ',';
    held_ += run;
    empty_ = false;
    if (held_.size() >= kHeldBytes) Spill();
  }

  // Writes every run to `out` and starts empty; false when the temporary
  // file failed.
  bool WriteTo(std::ostream& out) {
    bool ok = true;
    if (spilled_) {
      Spill();
      ok = std::fflush(spilled_.get()) == 0 && std::fseek(spilled_.get(), 0, SEEK_SET) == 0;
      char buffer[1 << 16];
      for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, spilled_.get())) > 0;)
        out.write(buffer, static_cast<std::streamsize>(n));
      ok = ok && !std::ferror(spilled_.get()) && ok_;
      spilled_.reset();
    }
    out << held_;
    held_.clear();
    empty_ = true;
    ok_ = true;
    return ok;
  }

 private:
  static constexpr size_t kHeldBytes = size_t(4) << 20;

  void Spill() {
    if (!spilled_) spilled_.reset(std::tmpfile());
    if (!spilled_ || std::fwrite(held_.data(), 1, held_.size(), spilled_.get()) != held_.size())
      ok_ = false;
    held_.clear();
  }

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::string held_;
  std::unique_ptr<std::FILE, Closer> spilled_;
  bool empty_ = true;
  bool ok_ = true;
};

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
                                             {"error_probability", Rounded(run.ErrorProbability)},
                                             {"alternatives", std::move(alternatives)}};
      runs_.Add(object.dump());
    }
    text_ += EscapedContent(piece);
    codePoints_ = start + CodePoints(std::u16string_view(piece).substr(counted));
  }

  void LineEnd(std::string_view) override {
    // The line's object as dump() writes it, around the text and runs already written.
    out_ << "{\"line\":" << ++line_ << ",\"text\":\"" << text_ << "\",\"runs\":[";
    if (!runs_.WriteTo(out_)) out_.setstate(std::ios::badbit);
    out_ << "]}\n";
    text_.clear();
    if (text_.capacity() > kKeptCapacity) text_.shrink_to_fit();  // a long line's storage goes
    codePoints_ = 0;
  }

 private:
  static constexpr size_t kKeptCapacity = size_t(1) << 20;
  int line_ = 0;
  std::string text_;  // the line's text as escaped UTF-8, the smallest form
  int codePoints_ = 0;
  RunList runs_;      // a run's tree of values would take many times its text
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeJsonWriter(std::ostream& out) {
  return std::make_unique<JsonWriter>(out);
}

}  // namespace kanasoe::cli
