// The user dictionary as the main window keeps it (DicWord, DicRubi,
// DicWordCount) and as it lies on disk: "Dictionary.ini", one section
// "RubiDic" with a line word=annotated form per entry, in list order.
//
// Errors: loading and saving throw FileError naming Dictionary.ini; the
// editor's session returns a status for every call instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/annotation.h"

namespace kanasoe {

inline constexpr std::string_view kDictionaryFileName = "Dictionary.ini";
inline constexpr std::u16string_view kDictionarySection = u"RubiDic";

// Parallel arrays: entry i is DicWord[i] with its annotated form DicRubi[i],
// readings between half-width "<" and ">". Both arrays hold DicWordCount items.
struct DictionaryStore {
  std::vector<std::u16string> DicWord;
  std::vector<std::u16string> DicRubi;
  int DicWordCount = 0;
  // Lines of the file left out for an empty form (word=), which would
  // delete the word from the text.
  int Skipped = 0;
};

// The dictionary in `file`: the keys of section "RubiDic" in file order, each
// with the value its first occurrence has (a key written twice gives two equal
// entries). No file, or no such section, gives an empty dictionary. Lines
// with an empty word are dropped, since an empty word would match everywhere,
// and so are lines with an empty form (counted in Skipped), as the editor
// refuses both.
// Throws FileReadError when the file exists but cannot be read.
DictionaryStore LoadDictionary(const std::filesystem::path& file);

// Replaces `store` with the editor's `list`, then the file. Words that differ
// only in letter case are one key of the file: every such word takes the
// annotated form of the first of them, and the file holds one line for them,
// in the place of the first, spelt like the last. An empty list deletes the
// file. The file is replaced atomically: when writing fails (FileWriteError
// or FileDeleteError, naming the file) the previous file is still there whole.
void SaveDictionary(const std::filesystem::path& file, const Dictionary& list,
                    DictionaryStore& store);

// The entries in the form the annotation pass takes them, in order; an entry
// with an empty word (which would match everywhere) is left out.
Dictionary ToEngineDictionary(const DictionaryStore& store);

// For the command line: the dictionary in `file`, which must exist
// (FileReadError otherwise); `skipped`, when given, counts the lines left
// out for an empty form.
Dictionary LoadDictionaryFile(const std::filesystem::path& file, int* skipped = nullptr);

// Entries the file cannot carry unchanged: they are saved as they are, but
// the next load drops or changes them. For the editor to warn about.
enum class DictionaryEntryProblem {
  None,
  EmptyWord,          // the line is dropped
  LineBreak,          // word or form holding CR or LF splits the line
  SurroundingSpace,   // spaces or control characters around word or form are trimmed
  EqualsInWord,       // the word is cut at its first "="
  SemicolonFirst,     // a line beginning with ";" is a comment
  SectionHeaderLike,  // "[...]" opens a new section and hides the entries after it
};
DictionaryEntryProblem CheckDictionaryEntry(const DictionaryEntry& entry);

}  // namespace kanasoe
