#include "engine/dictionary_matcher.h"

#include <algorithm>

namespace kanasoe {

namespace {

std::uint64_t EdgeKey(int node, char16_t c) {
  return (static_cast<std::uint64_t>(node) << 16) | c;
}

}  // namespace

DictionaryMatcher::DictionaryMatcher(const Dictionary& dic) : nodes_(1) {
  for (int e = 0; e < static_cast<int>(dic.size()); ++e) {
    const std::u16string& word = dic[e].Word;
    // A form whose brackets do not pair up would corrupt the text it goes into.
    if (word.empty() || !HasPairedBrackets(dic[e].Rubi)) continue;
    int node = 0;
    for (char16_t c : word) {
      auto [it, added] = edges_.try_emplace(EdgeKey(node, c), static_cast<int>(nodes_.size()));
      if (added) nodes_.emplace_back();
      node = it->second;
    }
    if (nodes_[node].Entry < 0) nodes_[node].Entry = e;  // a repeated word: the first wins
  }
}

int DictionaryMatcher::Child(int node, char16_t c) const {
  const auto it = edges_.find(EdgeKey(node, c));
  return it == edges_.end() ? -1 : it->second;
}

DictionaryMatches DictionaryMatcher::FindMatches(std::u16string_view line) const {
  if (empty()) return {};
  // Every occurrence of every word, found by walking the words' tree from
  // each position of the line.
  DictionaryMatches found;
  for (size_t i = 0; i < line.size(); ++i) {
    int node = 0;
    for (size_t j = i; j < line.size(); ++j) {
      node = Child(node, line[j]);
      if (node < 0) break;
      if (nodes_[node].Entry >= 0)
        found.push_back({static_cast<int>(i), static_cast<int>(j - i + 1), nodes_[node].Entry});
    }
  }
  if (found.empty()) return {};

  // Entry by entry, left to right: an occurrence is taken when it neither
  // overlaps the entry's previous one nor text an earlier entry took.
  std::sort(found.begin(), found.end(), [](const DictionaryMatch& a, const DictionaryMatch& b) {
    return a.Entry != b.Entry ? a.Entry < b.Entry : a.Start < b.Start;
  });
  std::vector<char> taken(line.size(), 0);
  DictionaryMatches matches;
  int entry = -1, entryEnd = 0;
  for (const DictionaryMatch& m : found) {
    if (m.Entry != entry) {
      entry = m.Entry;
      entryEnd = 0;
    }
    if (m.Start < entryEnd) continue;
    const auto first = taken.begin() + m.Start, last = first + m.Length;
    if (std::find(first, last, 1) != last) continue;
    std::fill(first, last, 1);
    entryEnd = m.End();
    matches.push_back(m);
  }
  std::sort(matches.begin(), matches.end(),
            [](const DictionaryMatch& a, const DictionaryMatch& b) { return a.Start < b.Start; });
  return matches;
}

}  // namespace kanasoe
