/*
 * Converts between the dictionary's INI section and the word and form lists in memory. Keys that
 * fold to the same name count as one key: on loading and on saving, each spelling takes the form
 * of the first. Loading goes through FromIni, while saving first updates the caller's store and
 * then writes the file.
 */
#include "dictionary/dictionary_store.h"

#include <unordered_map>

#include "base/file_access.h"
#include "ini/ini_text.h"
#include "ini/mem_ini_file.h"

namespace kanasoe {

namespace {

DictionaryStore FromIni(const MemIniFile& ini) {
  DictionaryStore store;
  const MemIniFile::Section* section = ini.FindSection(kDictionarySection);
  if (section == nullptr) return store;
  // A look-up by key finds its first occurrence.
  std::unordered_map<std::u16string, const std::u16string*> firstValue;
  // try_emplace keeps the first value of a key. The map holds pointers into the section's entries,
  // which stay unchanged while it is in use.
  for (const MemIniFile::Entry& entry : section->Entries)
    firstValue.try_emplace(FoldIniName(entry.Key), &entry.Value);
  for (const MemIniFile::Entry& entry : section->Entries) {
    if (entry.Key.empty()) continue;
    // With ABC=x followed by abc=y, both words are loaded with the form x. If the first value is
    // empty, the later spellings are skipped as well.
    const std::u16string& form = *firstValue.at(FoldIniName(entry.Key));
    if (form.empty()) {
      ++store.Skipped;
      continue;
    }
    store.DicWord.push_back(entry.Key);
    store.DicRubi.push_back(form);
  }
  store.DicWordCount = static_cast<int>(store.DicWord.size());
  return store;
}

}  // namespace

DictionaryStore LoadDictionary(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadFileIfExists(file);
  if (!bytes) return {};
  return FromIni(MemIniFile::FromBytes(*bytes));
}

void SaveDictionary(const std::filesystem::path& file, const Dictionary& list,
                    DictionaryStore& store) {
  // Each word takes the form of the first entry that is the same key.
  std::unordered_map<std::u16string, size_t> firstOfKey;
  DictionaryStore updated;
  for (const DictionaryEntry& entry : list) {
    // The size before the push is this entry's own index, so the map must be filled before the
    // word is appended.
    auto [first, added] = firstOfKey.try_emplace(FoldIniName(entry.Word), updated.DicWord.size());
    updated.DicWord.push_back(entry.Word);
    updated.DicRubi.push_back(added ? entry.Rubi : updated.DicRubi[first->second]);
  }
  updated.DicWordCount = static_cast<int>(updated.DicWord.size());
  // The store is replaced before the file is touched, so it holds the new list even if writing
  // throws.
  store = std::move(updated);

  // An empty dictionary is represented by having no file.
  if (store.DicWordCount == 0) {
    DeleteFileIfExists(file);
    return;
  }

  // One line per key, where the key first appears, rewritten by later spellings.
  std::vector<MemIniFile::Entry> lines;
  std::unordered_map<std::u16string, size_t> lineOfKey;
  for (size_t k = 0; k < store.DicWord.size(); ++k) {
    MemIniFile::Entry line{store.DicWord[k], store.DicRubi[k]};
    auto [at, added] = lineOfKey.try_emplace(FoldIniName(line.Key), lines.size());
    if (added) {
      lines.push_back(std::move(line));
    } else {
      // ABC followed by abc gives a single line, at the place of ABC but spelled abc, with the
      // form of ABC.
      lines[at->second] = std::move(line);
    }
  }
  MemIniFile ini;
  ini.WriteSection(kDictionarySection, std::move(lines));
  ini.Save(file);
}

Dictionary ToEngineDictionary(const DictionaryStore& store) {
  Dictionary dictionary;
  dictionary.reserve(store.DicWord.size());
  for (size_t i = 0; i < store.DicWord.size() && i < store.DicRubi.size(); ++i) {
    if (!store.DicWord[i].empty()) dictionary.push_back({store.DicWord[i], store.DicRubi[i]});
  }
  return dictionary;
}

Dictionary LoadDictionaryFile(const std::filesystem::path& file, int* skipped) {
  std::optional<std::string> bytes = ReadFileIfExists(file);
  // Here a missing file is an error, whereas LoadDictionary returns an empty store for it.
  if (!bytes) throw FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory));
  const DictionaryStore store = FromIni(MemIniFile::FromBytes(*bytes));
  if (skipped != nullptr) *skipped = store.Skipped;
  return ToEngineDictionary(store);
}

// The first problem found is the one reported. The test for an empty word must stay ahead of the
// word.front() calls, which need at least one character.
DictionaryEntryProblem CheckDictionaryEntry(const DictionaryEntry& entry) {
  const std::u16string& word = entry.Word;
  const std::u16string& rubi = entry.Rubi;
  if (word.empty()) return DictionaryEntryProblem::EmptyWord;
  if (word.find_first_of(u"\r\n") != std::u16string::npos ||
      rubi.find_first_of(u"\r\n") != std::u16string::npos)
    return DictionaryEntryProblem::LineBreak;
  if (TrimIni(word).size() != word.size() || TrimIni(rubi).size() != rubi.size())
    return DictionaryEntryProblem::SurroundingSpace;
  if (word.find(u'=') != std::u16string::npos) return DictionaryEntryProblem::EqualsInWord;
  if (word.front() == u';') return DictionaryEntryProblem::SemicolonFirst;
  // Joined by "=", the word [a and the form b] would make the line [a=b], which looks like a
  // section header.
  if (word.front() == u'[' && !rubi.empty() && rubi.back() == u']')
    return DictionaryEntryProblem::SectionHeaderLike;
  return DictionaryEntryProblem::None;
}

}  // namespace kanasoe
