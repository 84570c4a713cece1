// MeCab's analysis of a sentence with one dictionary: its words with their
// readings in hiragana (the reading rules applied, a verb with one okurigana
// kana too many read as the verb), parts of speech and costs. One Analyser
// owns one tagger and one lattice: a thread analyses with its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "readings/dictionary_layout.h"
#include "readings/part_of_speech.h"

namespace MeCab {
class Model;
class Tagger;
class Lattice;
}

namespace kanasoe {

class MappedFolder;

// A dictionary's model, its layout and its mapped files, shared by every
// tagger made from it.
struct LoadedDictionary {
  std::shared_ptr<MeCab::Model> Model;
  DictionaryLayout Layout;
  std::shared_ptr<MappedFolder> Files;
};

// The dictionary in `dir`, loaded at the first call for it (its files checked
// first: MeCab trusts their offsets) and kept; nothing, with `error` saying
// why, when it has no sys.dic or does not load.
std::optional<LoadedDictionary> LoadMeCabDictionary(const std::string& dir,
                                                    std::string* error = nullptr);


class Analyser {
 public:
  explicit Analyser(LoadedDictionary dictionary);
  ~Analyser();
  Analyser(Analyser&&) noexcept;
  Analyser& operator=(Analyser&&) = delete;

  bool Ok() const { return tagger_ && lattice_; }

  // Brings the dictionary's files in ahead of use, once for the program.
  void BringIn() const;
  // How many different dictionary entries the analyses have met (up to the
  // number of places kept for them).
  size_t WordsMet() const { return known_.size(); }

  // Analyses `text` into tokens with the reading rules applied; characters
  // MeCab skips (spaces) become tokens that read as themselves.
  bool Analyse(std::u16string_view text, std::vector<Token>& tokens);

 private:
  struct WordSlot {
    const char* Feature;  // null: free
    uint32_t Word;        // in known_
  };

  bool Tokenise(std::u16string_view text, std::vector<Token>& tokens);
  const Token& WordOf(const char* feature);
  WordSlot& SlotOf(const char* feature);
  void ReadExtraOkurigana(std::u16string_view text, std::vector<Token>& tokens);
  std::u16string ReadingWithoutExtraKana(std::u16string_view surface, std::u16string_view kana);
  bool MayStartWithInflectingWord(std::u16string_view text, size_t kanji);
  void ApplyRules(std::u16string_view text, std::vector<Token>& tokens);

  std::shared_ptr<MeCab::Model> model_;
  DictionaryLayout layout_;
  std::shared_ptr<MappedFolder> files_;
  std::unique_ptr<MeCab::Tagger> tagger_;
  std::unique_ptr<MeCab::Lattice> lattice_;
  const int lastField_;  // the last feature column read
  std::vector<int> unitAt_;
  std::vector<Morpheme> morphemes_;  // the reading rules' list
  // Kanji and the kana after them, with their reading without one extra kana.
  static constexpr size_t kOkuriganaReadingsKept = 4096;
  std::unordered_map<std::u16string, std::u16string> okuriganaReadings_;
  std::u16string okuriganaKey_;
  std::vector<std::string_view> columns_;  // of the word being read
  // The words read so far (known_), found by a hash of their feature's
  // address (slots_); a word whose slot another takes is read again when it
  // comes back.
  static constexpr int kWordSlotBits = 14;  // a novel uses about 12,000 words
  static constexpr size_t kWordSlots = size_t{1} << kWordSlotBits;
  // Zeroed by calloc, which maps fresh pages: a short text touches few.
  std::unique_ptr<WordSlot[], decltype(&std::free)> slots_{nullptr, &std::free};
  std::vector<Token> known_;
};

}  // namespace kanasoe
