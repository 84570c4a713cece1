#include "cli/json_output.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "base/text_lines.h"
#include "base/utf.h"
#include "cli/input_text.h"
#include "engine/annotation.h"
#include "engine/sentence_splitter.h"

namespace kanasoe::cli {

namespace {

int CodePoints(std::u16string_view text) {
  int n = 0;
  for (char16_t c : text) n += !(c >= 0xDC00 && c <= 0xDFFF);
  return n;
}

double Rounded(double p) { return std::round(p * 10000.0) / 10000.0; }

nlohmann::ordered_json Sources(unsigned sources) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (std::string_view name : ReadingSourceNames(sources)) names.push_back(std::string(name));
  return names;
}

}  // namespace

std::string JsonLine(int lineNumber, std::u16string_view line, const AnnotationSettings& settings,
                     const DictionaryMatcher& words, IFELanguage& service, int& failures) {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  // Long lines go through in the pieces the reading service reads, as in
  // the bracket output; offsets are put back into the whole line.
  for (size_t begin = 0, end = 0; begin < line.size(); begin = end) {
    end = PieceEnd(line, begin);
    const std::u16string_view piece = line.substr(begin, end - begin);
    Lines lines{std::u16string(piece)};
    AnnotationState state;
    AnnotateLines(lines, settings, words, service, state);
    failures += state.RubiErrCount;
    const int pieceStart = CodePoints(line.substr(0, begin));
    for (const RunChoice& choice : state.Choices[0]) {
      const int start = pieceStart + CodePoints(piece.substr(0, choice.Offset));
      const std::u16string_view base = piece.substr(choice.Offset, choice.Length);
      nlohmann::ordered_json alternatives = nlohmann::ordered_json::array();
      for (const ReadingAlternative& a : choice.Alternatives)
        alternatives.push_back({{"reading", Utf16ToUtf8(a.Reading)},
                                {"probability", Rounded(a.Probability)},
                                {"sources", Sources(a.Sources)}});
      runs.push_back({{"start", start},
                      {"end", start + CodePoints(base)},
                      {"base", Utf16ToUtf8(base)},
                      {"reading", Utf16ToUtf8(choice.Reading)},
                      {"probability", Rounded(choice.Probability)},
                      {"uncertain", choice.Uncertain},
                      {"alternatives", std::move(alternatives)}});
    }
  }
  nlohmann::ordered_json object = {
      {"line", lineNumber}, {"text", Utf16ToUtf8(line)}, {"runs", std::move(runs)}};
  return object.dump();
}

int WriteJsonOutput(const Options& options, const DocumentSettings& settings,
                    IFELanguage& service) {
  const AnnotationSettings pass = settings.ForPass();
  const DictionaryMatcher words(pass.Dic);
  int status = 0;
  int failures = 0;
  auto fail = [&status](const std::string& message) {
    std::cout.flush();
    std::cerr << "kanasoe-cli: " << message << "\n";
    status = 1;
  };
  std::vector<std::string> files = options.Files;
  if (files.empty()) files.push_back("-");
  for (const std::string& file : files) {
    std::string error;
    if (file == "-") {
      // Streamed: memory stays bounded by the longest line.
      std::string bytes;
      int number = 0;
      size_t offset = 0;
      while (std::cout && std::getline(std::cin, bytes, '\n')) {
        if (number == 0 && bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
          bytes.erase(0, 3);
          offset = 3;
        }
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        size_t bad = 0;
        const auto text = Utf8ToUtf16(bytes, &bad);
        if (!text) {
          fail("standard input: invalid UTF-8 at byte offset " + std::to_string(offset + bad));
          break;
        }
        offset += bytes.size() + 1;
        std::cout << JsonLine(++number, *text, pass, words, service, failures) << '\n';
      }
      if (std::cin.bad()) fail("standard input: read error");
    } else if (auto text = InputText(file, error)) {
      int number = 0;
      for (const std::u16string& line : SplitLines(*text))
        std::cout << JsonLine(++number, line, pass, words, service, failures) << '\n';
    } else {
      fail(error);
    }
  }
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";
  return status;
}

}  // namespace kanasoe::cli
