// Dumps the reading model's training rows: every kanji run the reading service
// reads in the given plain-text files, with its candidates and their features
// for each set of sources (IPADIC; +EDICT; +UniDic; all), one candidate a line:
//
//   doc  run  start  end  sources-set  reading  offered-by  feature:value ...  fact:value ...
//
// start/end are code-point offsets of the run's kanji in the file; the facts
// are the run's own, the same on each of its lines (readings/error_model.h);
// scripts/train-reading-model labels the rows from the printed ruby and trains.
// Usage: reading-rows OUT.tsv FILE.txt...   (dictionaries as kanasoe-cli finds them)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/utf.h"
#include "engine/kanji_scanner.h"
#include "engine/mecab_service.h"
#include "engine/reading_resolution.h"
#include "readings/error_model.h"
#include "readings/reading_model.h"

using namespace kanasoe;

namespace {

int CodePoints(std::u16string_view text) {
  int n = 0;
  for (char16_t c : text) n += !(c >= 0xDC00 && c <= 0xDFFF);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: reading-rows OUT.tsv FILE.txt...\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  if (!out) {
    std::cerr << "reading-rows: cannot write " << argv[1] << "\n";
    return 1;
  }
  out << "#features";
  for (int f = 0; f < kFeatureCount; ++f) out << ' ' << FeatureName(f);
  out << '\n';

  const std::string first = ChooseMeCabDictionaryDir();
  const std::string second = ChooseSecondMeCabDictionaryDir();
  std::string doc;
  int docOffset = 0;   // code points before the current line
  int lineOffset = 0;  // code units of the current run in its line
  std::u16string_view line;
  int runIndex = 0;
  std::vector<ReadingCandidate> candidates;
  auto observe = [&](const RunContext& run) {
    const int start = docOffset + CodePoints(line.substr(0, lineOffset));
    const int end = start + CodePoints(run.Kanji);
    const RunFacts facts = FactsOf(run);
    const std::string base = Utf16ToUtf8(run.Kanji);
    for (int set = 0; set < 4; ++set) {
      RunContext masked = run;
      if (!(set & 2)) masked.Unidic = AnalysisView{};
      if (!(set & 1)) masked.Words = nullptr;
      BuildCandidates(masked, candidates);
      for (const ReadingCandidate& c : candidates) {
        out << doc << '\t' << runIndex << '\t' << start << '\t' << end << '\t' << set << '\t'
            << Utf16ToUtf8(c.Reading) << '\t' << c.Sources << '\t';
        for (size_t i = 0; i < c.Features.size(); ++i) {
          if (i) out << ' ';
          out << c.Features[i].first << ':' << c.Features[i].second;
        }
        out << "\tkanji:" << facts.Kanji << " outside:" << facts.Outside
            << " grade:" << facts.HighestGrade << " rare_share:" << facts.RareShare
            << " seen:" << facts.SeenBefore << " base:" << base << '\n';
      }
    }
    ++runIndex;
  };
  auto service = CreateMeCabService(first, second, observe, true);
  if (!service || service->Open() != S_OK) {
    std::cerr << "reading-rows: cannot load the dictionaries " << first << " " << second << "\n";
    return 1;
  }
  if (second.empty()) std::cerr << "reading-rows: warning: no second dictionary\n";

  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream bytes;
    if (in.is_open()) bytes << in.rdbuf();
    if (!in.is_open() || in.bad()) {
      std::cerr << "reading-rows: cannot read " << argv[i] << "\n";
      return 1;
    }
    auto text = Utf8ToUtf16(bytes.str());
    if (!text) {
      std::cerr << "reading-rows: not UTF-8: " << argv[i] << "\n";
      return 1;
    }
    // A fresh connection per document, so that its style is its own.
    service = CreateMeCabService(first, second, observe, true);
    service->Open();
    doc = std::filesystem::path(argv[i]).stem().string();
    docOffset = 0;
    runIndex = 0;
    std::u16string_view rest = *text;
    while (true) {
      const size_t newline = rest.find(u'\n');
      const std::u16string lineText(rest.substr(0, newline));
      line = lineText;
      service->SetContext(lineText);
      std::u16string_view scan = lineText;
      size_t scanOffset = 0;
      KanjiRun run;
      int errors = 0;
      while (true) {
        const int p = FindKanjiRun(scan, nullptr, run);
        if (p == 0) break;
        if (run.KanjiCount > 0) {
          lineOffset = static_cast<int>(scanOffset) + p - 1;
          ResolveReading(*service, run, errors, lineOffset);
        }
        const size_t consumed = static_cast<size_t>(p) - 1 + run.KanjiString.size();
        if (consumed >= scan.size()) break;
        scan.remove_prefix(consumed);
        scanOffset += consumed;
      }
      docOffset += CodePoints(lineText) + 1;
      if (newline == std::u16string_view::npos) break;
      rest.remove_prefix(newline + 1);
    }
  }
  out.flush();
  if (!out) {
    std::cerr << "reading-rows: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
