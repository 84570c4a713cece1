// Reads every .rtf file of a corpus folder and compares the text with the
// plain text LibreOffice reads from it (expected/<name>.txt, UTF-8).
//
// Comparison, line by line after dropping LibreOffice's byte-order mark:
// tabs and the Unicode spaces U+2000..U+200A count as spaces (LibreOffice
// writes runs of spaces as U+2006 and space in turn), runs of spaces shrink to one, lines are trimmed at
// both ends (list numbering is indented differently), and blank lines are
// dropped. LibreOffice's text export replaces every bullet of a list with
// its own (•, ◦, ▪ by level), so a line that starts with one bullet-like
// character and a space counts as starting with "• " on both sides. A file without an expected text only has to be read without a
// crash.
//
// Where LibreOffice's formatting is known too (expected/<name>.format, one
// run a line: "points<TAB>flags<TAB>text", flags b, i, bi or -), every
// character other than a space must have the same size, bold and italic as
// LibreOffice shows it (rtf/tools/make_libreoffice_fixtures.sh makes such
// files).
//
// Prints one line per file and a summary. Exit code 0, or with --strict 1
// when any compared file does not match (for the fixtures CTest checks).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unicode/unistr.h>

#include "rtf/rtf_reader.h"

namespace fs = std::filesystem;
using kanasoe::rtf::kLineBreak;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.data()),
                     static_cast<int32_t>(text.size()))
      .toUTF8String(out);
  return out;
}

// "X rest" with X one bullet-like character becomes "• rest".
std::string CanonicalBullet(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos || space == 0 || space > 4) return line;
  const icu::UnicodeString label = icu::UnicodeString::fromUTF8(line.substr(0, space));
  if (label.countChar32() != 1) return line;
  const UChar32 c = label.char32At(0);
  const bool bulletLike = c == '-' || c == 'o' || c == 0xB7 || c == 0xA7 || c == 0xFFFD ||
                          (c >= 0x2010 && c <= 0x2043) || (c >= 0x25A0 && c <= 0x27BF) ||
                          (c >= 0xF000 && c <= 0xF0FF);
  return bulletLike ? "\xE2\x80\xA2" + line.substr(space) : line;
}

std::vector<std::string> NormalisedLines(std::string text, bool keepBlankLines) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  auto finish = [&] {
    std::string collapsed;
    for (char c : line) {
      if (c == '\t') c = ' ';
      if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
      collapsed += c;
    }
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    collapsed = CanonicalBullet(collapsed);
    if (keepBlankLines || !collapsed.empty()) lines.push_back(collapsed);
    line.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      finish();
    } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0) {  // line separator
      finish();
      i += 2;
    } else if (text.compare(i, 2, "\xE2\x80") == 0 && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 2]) <= 0x8A) {  // U+2000..U+200A
      line += ' ';
      i += 2;
    } else {
      line += text[i];
    }
  }
  finish();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Size, bold and italic of one character.
struct CharLook {
  char32_t c;
  double points;
  bool bold, italic;
  friend bool operator==(const CharLook&, const CharLook&) = default;
};

void AddLooks(const icu::UnicodeString& text, double points, bool bold, bool italic,
              std::vector<CharLook>& looks) {
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if (c == ' ' || c == '\t' || c == 0x3000 || c == 0xFEFF || c == kLineBreak) continue;
    looks.push_back({static_cast<char32_t>(c), points, bold, italic});
  }
}

std::vector<CharLook> LooksOf(const kanasoe::rtf::Document& document) {
  std::vector<CharLook> looks;
  for (const auto& paragraph : document.paragraphs)
    for (const auto& run : paragraph.runs)
      AddLooks(icu::UnicodeString(false, reinterpret_cast<const UChar*>(run.text.data()),
                                  static_cast<int32_t>(run.text.size())),
               run.format.pointSize, run.format.bold, run.format.italic, looks);
  return looks;
}

std::vector<CharLook> ExpectedLooks(const std::string& file) {
  std::vector<CharLook> looks;
  std::istringstream lines(file);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    const std::string flags = line.substr(tab1 + 1, tab2 - tab1 - 1);
    AddLooks(icu::UnicodeString::fromUTF8(line.substr(tab2 + 1)), std::atof(line.c_str()),
             flags.find('b') != std::string::npos, flags.find('i') != std::string::npos, looks);
  }
  return looks;
}

// The first character whose look differs, as "X: 12 pt, bold … LibreOffice 20 pt".
std::string FirstLookDifference(const std::vector<CharLook>& ours,
                                const std::vector<CharLook>& theirs) {
  auto describe = [](const CharLook& look) {
    std::ostringstream out;
    out << look.points << " pt" << (look.bold ? " bold" : "") << (look.italic ? " italic" : "");
    return out.str();
  };
  for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
    if (ours[i] == theirs[i]) continue;
    std::string c;
    icu::UnicodeString(static_cast<UChar32>(theirs[i].c)).toUTF8String(c);
    return "character " + std::to_string(i) + " " + c + ": ours " + describe(ours[i]) +
           ", LibreOffice " + describe(theirs[i]);
  }
  return ours.size() == theirs.size() ? std::string() : "a different number of characters";
}

}  // namespace

int main(int argc, char** argv) {
  const bool strict = argc == 3 && std::string(argv[1]) == "--strict";
  if (argc != 2 && !strict) {
    std::cerr << "usage: rtf_corpus_check [--strict] <corpus-dir>\n";
    return 2;
  }
  const fs::path corpus = argv[argc - 1];
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.path().extension() == ".rtf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  int compared = 0, passed = 0, strictPassed = 0, readOnly = 0;
  for (const fs::path& file : files) {
    const std::string bytes = ReadFile(file);
    const auto start = std::chrono::steady_clock::now();
    const auto document = kanasoe::rtf::ReadRtf(bytes);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string text = ToUtf8(kanasoe::rtf::PlainText(document));
    const fs::path expectedPath = corpus / "expected" / (file.stem().string() + ".txt");
    if (!fs::exists(expectedPath)) {
      ++readOnly;
      std::cout << "READ  " << file.filename().string() << " (" << ms << " ms, no expected text)\n";
      continue;
    }
    ++compared;
    const std::string expected = ReadFile(expectedPath);
    bool same = NormalisedLines(text, false) == NormalisedLines(expected, false);
    const bool strictSame = NormalisedLines(text, true) == NormalisedLines(expected, true);
    std::string lookDifference;
    const fs::path formatPath = corpus / "expected" / (file.stem().string() + ".format");
    if (fs::exists(formatPath)) {
      lookDifference = FirstLookDifference(LooksOf(document), ExpectedLooks(ReadFile(formatPath)));
      same = same && lookDifference.empty();
    }
    passed += same;
    strictPassed += same && strictSame;
    std::cout << (same ? (strictSame ? "PASS  " : "PASS* ") : "FAIL  ") << file.filename().string()
              << " (" << ms << " ms)" << (lookDifference.empty() ? "" : ", " + lookDifference)
              << "\n";
    if (!same && std::getenv("RTF_CORPUS_DIFF") != nullptr) {
      auto ours = NormalisedLines(text, false);
      auto theirs = NormalisedLines(expected, false);
      for (std::size_t i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
        const std::string a = i < ours.size() ? ours[i] : "<none>";
        const std::string b = i < theirs.size() ? theirs[i] : "<none>";
        if (a != b) std::cout << "   ours:   " << a << "\n   theirs: " << b << "\n";
      }
    }
  }
  std::cout << passed << " of " << compared << " match (" << strictPassed
            << " also with blank lines kept); " << readOnly << " read without expected text\n";
  return strict && passed != compared ? 1 : 0;
}
