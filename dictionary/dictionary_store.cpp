#include "dictionary/dictionary_store.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "base/utf.h"
#include "documents/document.h"
#include "encoding/encode_detect.h"
#include "encoding/encoding_from_code.h"
#include "encoding/file_encoding.h"
#include "ini/ini_text.h"
#include "ini/mem_ini_file.h"

namespace kanasoe {

namespace fs = std::filesystem;

namespace {

// The file's bytes, or nothing when there is none. Refused before anything
// is read: a file over the bound, and anything but a regular file (a FIFO
// would keep the reader waiting, a device might never end).
std::optional<std::string> ReadDictionaryBytes(const fs::path& file) {
  std::error_code error;
  switch (fs::status(file, error).type()) {  // through links
    case fs::file_type::not_found:
      return std::nullopt;
    case fs::file_type::regular:
      if (const std::uintmax_t size = fs::file_size(file, error);
          !error && size > kMaxDictionaryBytes)
        throw FileTooLargeError(file, kMaxDictionaryBytes);
      break;
    case fs::file_type::directory:
    case fs::file_type::none:  // the status could not be had: reading says why
      break;
    default:
      throw NotRegularFileError(file);
  }
  return ReadDocumentBytes(file, kMaxDictionaryBytes);
}

// The file's text with every line that could not be decoded emptied, and
// how many they were.
struct DictionaryText {
  std::u16string Text;
  int Unreadable = 0;
};

std::u16string DecodeDictionaryBytes(std::string_view bytes) {
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      bytes.size());
  const int32_t code = DetectFileEncoding(data, kDetectionSampleBytes);
  if (code != kEncodingUnknown && code != kEncodingUTF7) {
    DecodedDocument document = DecodeDocument(bytes);
    if (!document.EncodingName) return u"\uFFFD";  // nothing could be read
    return document.IsRtf ? DocumentText(document) : std::move(document.Text);
  }
  // Undecided: UTF-8 when it is that throughout, else the legacy code page.
  return EncodingFromCode(IsValidUtf8(bytes) ? kEncodingUTF8 : kEncodingSJIS)->GetString(data);
}

// A line holding U+FFFD stands for bytes the decoder could not read (or an
// earlier program could not): what it says is not known, so it says nothing.
DictionaryText ReadableLines(std::u16string text) {
  DictionaryText result;
  std::size_t kept = 0;  // the kept lines move to the front, in place
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find_first_of(u"\r\n", begin);
    if (end == std::u16string::npos) end = text.size();
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = text.begin() + static_cast<std::ptrdiff_t>(end);
    if (std::find(first, last, u'\uFFFD') != last) {
      ++result.Unreadable;
    } else {
      std::copy(first, last, text.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += end - begin;
    }
    if (end == text.size()) break;
    begin = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    text[kept++] = u'\n';
  }
  text.resize(kept);
  result.Text = std::move(text);
  return result;
}

DictionaryStore FromIni(const MemIniFile& ini) {
  DictionaryStore store;
  const MemIniFile::Section* section = ini.FindSection(kDictionarySection);
  if (section == nullptr) return store;
  // A look-up by key finds its first occurrence.
  std::unordered_map<std::u16string, const std::u16string*> firstValue;
  for (const MemIniFile::Entry& entry : section->Entries)
    firstValue.try_emplace(FoldIniName(entry.Key), &entry.Value);
  for (const MemIniFile::Entry& entry : section->Entries) {
    if (entry.Key.empty()) continue;
    const std::u16string& form = *firstValue.at(FoldIniName(entry.Key));
    if (form.empty()) {
      ++store.Skipped;
      continue;
    }
    if (!HasPairedBrackets(form)) {
      ++store.Unbalanced;
      continue;
    }
    store.DicWord.push_back(entry.Key);
    store.DicRubi.push_back(form);
  }
  store.DicWordCount = static_cast<int>(store.DicWord.size());
  return store;
}

DictionaryStore FromBytes(std::string_view bytes) {
  DictionaryText text = ReadableLines(DecodeDictionaryBytes(bytes));
  const MemIniFile ini = MemIniFile::FromText(text.Text);
  std::u16string().swap(text.Text);  // the entries hold it now
  DictionaryStore store = FromIni(ini);
  store.Unreadable = text.Unreadable;
  return store;
}

std::string Quoted(const fs::path& file) { return "\"" + PathForMessage(file) + "\""; }

// Before the file is replaced or deleted: one with lines that could not be
// read goes only when the user agrees, and one that loses lines is kept
// first. Anything but a regular file is left to the write to report.
void GuardRewrite(const fs::path& file, const ConfirmRewrite& confirm) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return;
  const std::optional<std::string> bytes = ReadDictionaryBytes(file);
  if (!bytes) return;
  const DictionaryStore old = FromBytes(*bytes);
  const fs::path backup = DictionaryBackupFile(file);
  if (old.Unreadable > 0) {
    const std::string question =
        "辞書ファイル " + Quoted(file) + " には読み込めない行が " + std::to_string(old.Unreadable) +
        " 行あります。\r書き換えるとその行は失われます（元のファイルは " + Quoted(backup) +
        " に残します）。\r書き換えますか？";
    if (!confirm || !confirm(question)) throw DictionaryNotRewritten(file, old.Unreadable);
  }
  if (old.Unreadable + old.Skipped + old.Unbalanced > 0) WriteFileAtomically(backup, *bytes);
}

}  // namespace

DictionaryNotRewritten::DictionaryNotRewritten(const fs::path& file, int unreadableLines)
    : FileError("辞書ファイル " + Quoted(file) + " は書き換えていません（読み込めない行が " +
                    std::to_string(unreadableLines) + " 行あります）。",
                file, std::make_error_code(std::errc::operation_canceled)) {}

fs::path DictionaryBackupFile(const fs::path& file) {
  fs::path backup = file;
  backup += ".bak";
  return backup;
}

DictionaryStore LoadDictionary(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadDictionaryBytes(file);
  if (!bytes) return {};
  return FromBytes(*bytes);
}

DictionaryStore ReadDictionaryFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadDictionaryBytes(file);
  if (!bytes) throw FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory));
  return FromBytes(*bytes);
}

void SaveDictionary(const std::filesystem::path& file, const Dictionary& list,
                    DictionaryStore& store, const ConfirmRewrite& confirm) {
  // Each word takes the form of the first entry that is the same key.
  std::unordered_map<std::u16string, size_t> firstOfKey;
  DictionaryStore updated;
  for (const DictionaryEntry& entry : list) {
    auto [first, added] = firstOfKey.try_emplace(FoldIniName(entry.Word), updated.DicWord.size());
    updated.DicWord.push_back(entry.Word);
    updated.DicRubi.push_back(added ? entry.Rubi : updated.DicRubi[first->second]);
  }
  updated.DicWordCount = static_cast<int>(updated.DicWord.size());
  store = std::move(updated);

  GuardRewrite(file, confirm);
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
  const DictionaryStore store = ReadDictionaryFile(file);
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
