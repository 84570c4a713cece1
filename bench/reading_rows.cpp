// Dumps the reading model's training rows: every kanji run the reading service
// reads in the given plain-text files, with its candidates and their features
// for each set of sources (IPADIC; +EDICT; +UniDic; all), one candidate a line:
//
//   doc  run  start  end  sources-set  reading  offered-by  feature:value ...  fact:value ...
//
// start/end are code-point offsets of the run's kanji in the file; the facts
// are the run's own, the same on each of its lines (readings/error_model.h);
// scripts/train-reading-model labels the rows from the printed ruby and trains.
// Usage: reading-rows [--given-ruby RUBY.tsv DOCS.tsv] OUT.tsv FILE.txt...
// (dictionaries as kanasoe-cli finds them). With --given-ruby, every other
// document of DOCS.tsv but for the development set (every fifth) is read a
// second time with the first gloss of each base given in its text, as a
// document that brings its own ruby: those runs are kept, not read, and give
// no rows, so that only the glosses taken out are labelled. Every document
// is read as plain text too, the usual case.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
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

// A gloss the document is given in its text: code points [Start, End) of the plain text.
struct GivenGloss {
  int Start = 0, End = 0;
  std::u16string Base, Reading;
};
using GivenGlosses = std::map<std::string, std::vector<GivenGloss>>;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
  return out;
}

// The first gloss of each base of the documents given their ruby (every
// other one of docs.tsv, none of the development set: every fifth).
bool ReadGivenGlosses(const char* rubyPath, const char* docsPath, GivenGlosses& out) {
  std::ifstream docs(docsPath), ruby(rubyPath);
  if (!docs || !ruby) return false;
  std::set<std::string> given;
  std::string line;
  std::getline(docs, line);
  for (int i = 0; std::getline(docs, line); ++i)
    if (!line.empty() && i % 2 == 0 && i % 5 != 4) given.insert(Fields(line)[0]);
  std::getline(ruby, line);
  std::map<std::string, std::vector<GivenGloss>> rows;
  while (std::getline(ruby, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 7 || !given.count(f[0])) continue;
    auto base = Utf8ToUtf16(f[5]), reading = Utf8ToUtf16(f[6]);
    if (!base || !reading) continue;
    rows[f[0]].push_back({std::stoi(f[1]), std::stoi(f[2]), *base, *reading});
  }
  for (auto& [doc, glosses] : rows) {
    std::sort(glosses.begin(), glosses.end(),
              [](const GivenGloss& a, const GivenGloss& b) { return a.Start < b.Start; });
    std::set<std::u16string> seen;
    std::vector<GivenGloss>& first = out[doc];
    for (GivenGloss& g : glosses)
      if (seen.insert(g.Base).second) first.push_back(std::move(g));
  }
  return !ruby.bad() && !docs.bad();
}

}  // namespace

int main(int argc, char** argv) {
  GivenGlosses givenGlosses;
  if (argc >= 4 && std::string_view(argv[1]) == "--given-ruby") {
    if (!ReadGivenGlosses(argv[2], argv[3], givenGlosses)) {
      std::cerr << "reading-rows: cannot read " << argv[2] << " or " << argv[3] << "\n";
      return 1;
    }
    argv += 3;
    argc -= 3;
  }
  if (argc < 3) {
    std::cerr << "usage: reading-rows [--given-ruby RUBY.tsv DOCS.tsv] OUT.tsv FILE.txt...\n";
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
    doc = std::filesystem::path(argv[i]).stem().string();
    runIndex = 0;
    const auto givenIt = givenGlosses.find(doc);
    const std::vector<GivenGloss> none;
    const std::vector<GivenGloss>& allGiven = givenIt != givenGlosses.end() ? givenIt->second : none;
    // A document given its first glosses is read twice: as plain text (every
    // ruby labelled) and with them (the glosses taken out labelled), its runs
    // numbered on.
    for (int pass = 0; pass < (allGiven.empty() ? 1 : 2); ++pass) {
    // A fresh connection per reading, so that its style and evidence are its own.
    service = CreateMeCabService(first, second, observe, true);
    service->Open();
    docOffset = 0;
    const std::vector<GivenGloss>& given = pass == 1 ? allGiven : none;
    size_t nextGiven = 0;  // the first given gloss not behind the line in hand
    std::vector<TextGloss> lineRuby;
    std::u16string_view rest = *text;
    while (true) {
      const size_t newline = rest.find(u'\n');
      const std::u16string lineText(rest.substr(0, newline));
      line = lineText;
      const int lineEnd = docOffset + CodePoints(lineText);
      lineRuby.clear();
      const size_t firstGiven = nextGiven;
      for (; nextGiven < given.size() && given[nextGiven].Start < lineEnd; ++nextGiven)
        lineRuby.push_back({given[nextGiven].Base, given[nextGiven].Reading});
      // A run holding a given gloss is kept as the text gives it, not read.
      const auto holdsGiven = [&](int start, int end) {
        for (size_t g = firstGiven; g < nextGiven; ++g)
          if (given[g].Start < end && start < given[g].End) return true;
        return false;
      };
      service->SetContext(lineText, lineRuby);
      std::u16string_view scan = lineText;
      size_t scanOffset = 0;
      KanjiRun run;
      int errors = 0;
      while (true) {
        const int p = FindKanjiRun(scan, nullptr, run);
        if (p == 0) break;
        if (run.KanjiCount > 0) {
          lineOffset = static_cast<int>(scanOffset) + p - 1;
          const int start = docOffset + CodePoints(line.substr(0, lineOffset));
          const int end = start + CodePoints(std::u16string_view(run.KanjiString).substr(0, run.KanjiCount));
          if (!holdsGiven(start, end)) ResolveReading(*service, run, errors, lineOffset);
        }
        const size_t consumed = static_cast<size_t>(p) - 1 + run.KanjiString.size();
        if (consumed >= scan.size()) break;
        scan.remove_prefix(consumed);
        scanOffset += consumed;
      }
      docOffset = lineEnd + 1;
      if (newline == std::u16string_view::npos) break;
      rest.remove_prefix(newline + 1);
    }
    }
  }
  out.flush();
  if (!out) {
    std::cerr << "reading-rows: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
