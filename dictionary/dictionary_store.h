// The user dictionary as the main window keeps it (DicWord, DicRubi,
// DicWordCount) and as it lies on disk: "Dictionary.ini", one section
// "RubiDic" with a line word=annotated form per entry, in list order.
//
// Reading: the encoding is told as documents' is (byte-order marks, zero
// bytes for UTF-16/32 without one, UTF-8 when the file is that throughout
// but for a last character cut short); where that decides nothing, UTF-8
// when valid, else Shift_JIS, as hand-made files from Windows are. Only
// regular files of at most kMaxDictionaryBytes are read.
//
// Errors: loading and saving throw FileError naming Dictionary.ini; the
// editor's session returns a status for every call instead.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_access.h"
#include "documents/document_bytes.h"
#include "engine/annotation.h"

namespace kanasoe {

inline constexpr std::string_view kDictionaryFileName = "Dictionary.ini";
inline constexpr std::u16string_view kDictionarySection = u"RubiDic";

// The same bound as a document's: a longer file, or a device that never
// ends, is refused before it is read.
inline constexpr std::size_t kMaxDictionaryBytes = kMaxDocumentBytes;

// Parallel arrays: entry i is DicWord[i] with its annotated form DicRubi[i],
// readings between half-width "<" and ">". Both arrays hold DicWordCount items.
struct DictionaryStore {
  std::vector<std::u16string> DicWord;
  std::vector<std::u16string> DicRubi;
  int DicWordCount = 0;
  // Lines of the file left out for an empty form (word=), which would
  // delete the word from the text.
  int Skipped = 0;
  // Lines left out for a form whose brackets do not pair up
  // (HasPairedBrackets), which would corrupt the text.
  int Unbalanced = 0;
  // Lines of the file that could not be decoded (bytes that are no
  // character of the file's encoding, or U+FFFD standing for such bytes),
  // left out whatever they held.
  int Unreadable = 0;
};

// The dictionary in `file`: the keys of section "RubiDic" in file order, each
// with the value its first occurrence has (a key written twice gives two equal
// entries). No file, or no such section, gives an empty dictionary. Lines
// with an empty word are dropped, since an empty word would match everywhere,
// and so are lines with an empty form (counted in Skipped) or with unpaired
// brackets (Unbalanced), as the editor refuses them, and lines that could
// not be decoded (Unreadable).
// Throws FileReadError when the file exists but cannot be read or is no
// regular file, FileTooLargeError beyond kMaxDictionaryBytes.
DictionaryStore LoadDictionary(const std::filesystem::path& file);

// The same for a file that must exist (FileReadError otherwise).
DictionaryStore ReadDictionaryFile(const std::filesystem::path& file);

// Where the file is kept before a rewrite that drops some of its lines:
// "Dictionary.ini.bak" beside it.
std::filesystem::path DictionaryBackupFile(const std::filesystem::path& file);

// Asks whether a file holding lines that could not be read may be
// rewritten; gets the question (UTF-8, "\r" between its lines) and says Yes
// with true.
using ConfirmRewrite = std::function<bool(const std::string& question)>;

// Thrown when the file was not rewritten because the question was answered
// No (or nobody could be asked): the file is as it was.
class DictionaryNotRewritten : public FileError {
 public:
  DictionaryNotRewritten(const std::filesystem::path& file, int unreadableLines);
};

// Replaces `store` with the editor's `list`, then the file. Words that differ
// only in letter case are one key of the file: every such word takes the
// annotated form of the first of them, and the file holds one line for them,
// in the place of the first, spelt like the last. An empty list deletes the
// file. The file is replaced atomically: when writing fails (FileWriteError
// or FileDeleteError, naming the file) the previous file is still there whole.
// A file with lines that could not be read is replaced (or deleted) only
// when `confirm` says Yes (DictionaryNotRewritten otherwise); one whose
// rewrite drops lines (unreadable or left out) is first copied to
// DictionaryBackupFile. The file is read for that under LoadDictionary's rules.
void SaveDictionary(const std::filesystem::path& file, const Dictionary& list,
                    DictionaryStore& store, const ConfirmRewrite& confirm = {});

// The entries in the form the annotation pass takes them, in order; an entry
// with an empty word (which would match everywhere) is left out.
Dictionary ToEngineDictionary(const DictionaryStore& store);

// For the command line: the dictionary in `file`, which must exist
// (FileReadError otherwise); `skipped`, when given, counts the lines left
// out for an empty form. ReadDictionaryFile gives every count.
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
