// Finds the user dictionary's words in a line of text. The words stay where
// they are; the matches travel beside the text, so any character of the
// user's own text (including "+" and "^") is just text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dictionary_entry.h"

namespace kanasoe {

// A dictionary word in a line: code units [Start, Start + Length) are the
// word of entry `Entry`.
struct DictionaryMatch {
  int Start = 0;
  int Length = 0;
  int Entry = 0;
  int End() const { return Start + Length; }
  bool operator==(const DictionaryMatch&) const = default;
};
using DictionaryMatches = std::vector<DictionaryMatch>;

class DictionaryMatcher {
 public:
  explicit DictionaryMatcher(const Dictionary& dic);

  bool empty() const { return nodes_.size() == 1; }

  // The matches in `line`, left to right and never overlapping. Entries are
  // tried in dictionary order, each taking its occurrences left to right;
  // an entry never matches inside text an earlier entry took. Matching is
  // exact, letter case included; an empty word matches nothing, and nor
  // does an entry whose form's brackets do not pair up (HasPairedBrackets).
  DictionaryMatches FindMatches(std::u16string_view line) const;

 private:
  struct Node {
    int Entry = -1;  // the first entry whose word ends here
  };
  int Child(int node, char16_t c) const;

  std::vector<Node> nodes_;
  std::unordered_map<std::uint64_t, int> edges_;  // (node, code unit) → node
};

}  // namespace kanasoe
