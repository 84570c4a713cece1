#include "dictionary/dictionary_editor_session.h"

#include <exception>

#include "ini/ini_text.h"

namespace kanasoe {

bool RegisterRuleHolds(std::u16string_view word, std::u16string_view rubi) {
  return WhyRegisterRuleFails(word, rubi) == RuleFailure::None;
}

RuleFailure WhyRegisterRuleFails(std::u16string_view word, std::u16string_view rubi) {
  if (word.empty() || rubi.empty()) return RuleFailure::EmptyBox;
  if (rubi.find(u'<') == rubi.npos || rubi.find(u'>') == rubi.npos) {
    const bool fullWidth = rubi.find(u'＜') != rubi.npos || rubi.find(u'＞') != rubi.npos;
    return fullWidth ? RuleFailure::FullWidthBrackets : RuleFailure::NoBrackets;
  }
  for (char16_t unit : word)
    if (rubi.find(unit) != rubi.npos) return RuleFailure::None;
  return RuleFailure::NothingShared;
}

std::u16string FormWithoutReadings(std::u16string_view rubi) {
  std::u16string base;
  base.reserve(rubi.size());
  size_t at = 0;
  while (at < rubi.size()) {
    const size_t open = rubi.find(u'<', at);
    const size_t close = open == rubi.npos ? rubi.npos : rubi.find(u'>', open + 1);
    if (close == rubi.npos) {
      base.append(rubi.substr(at));
      break;
    }
    base.append(rubi.substr(at, open - at));
    at = close + 1;
  }
  return base;
}

namespace {

// What would keep the entry out of the list, whether new or changed.
std::optional<EditorStatus> RefuseEntry(const DictionaryEntry& entry) {
  if (!RegisterRuleHolds(entry.Word, entry.Rubi)) return EditorStatus::RuleNotMet;
  if (CheckDictionaryEntry(entry) != DictionaryEntryProblem::None)
    return EditorStatus::FileCannotCarry;
  if (FormWithoutReadings(entry.Rubi) != entry.Word) return EditorStatus::FormNotWord;
  return std::nullopt;
}

}  // namespace

// Scans the folded words from the front; the index found is valid for entries_ too.
std::optional<std::size_t> DictionaryEditorSession::Lookup(std::u16string_view word) const {
  const std::u16string folded = FoldIniName(word);
  for (std::size_t i = 0; i < folded_.size(); ++i)
    if (folded_[i] == folded) return i;
  return std::nullopt;
}

std::optional<std::size_t> DictionaryEditorSession::FindExact(std::u16string_view word) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Word == word) return i;
  return std::nullopt;
}

void DictionaryEditorSession::Push(DictionaryEntry entry) {
  // The word is folded before the entry is moved from on the next line.
  folded_.push_back(FoldIniName(entry.Word));
  entries_.push_back(std::move(entry));
}

void DictionaryEditorSession::SetEntries(Dictionary entries) {
  entries_.clear();
  folded_.clear();
  entries_.reserve(entries.size());
  folded_.reserve(entries.size());
  for (DictionaryEntry& entry : entries) Push(std::move(entry));
  selectedRowNo_ = -1;
}

EditorStatus DictionaryEditorSession::Select(int row) {
  // The range is tested first, so entries_[row - 1] is read only for rows 1 to n.
  if (row < 1 || row > static_cast<int>(entries_.size()) || entries_[row - 1].Word.empty())
    return EditorStatus::BlankRow;
  selectedRowNo_ = row;
  return EditorStatus::Selected;
}

EditorStatus DictionaryEditorSession::Register(std::u16string_view word,
                                               std::u16string_view rubi) {
  DictionaryEntry entry{std::u16string(word), std::u16string(rubi)};
  // Refused before the question whether to change a listed entry, not after.
  if (std::optional<EditorStatus> refusal = RefuseEntry(entry)) return *refusal;
  // The duplicate test heeds letter case: abc is new beside ABC.
  if (std::optional<std::size_t> at = FindExact(word)) {
    return entries_[*at].Rubi == rubi ? EditorStatus::AlreadyRegistered
                                      : EditorStatus::ChangeNeedsConfirmation;
  }
  Push(std::move(entry));
  selectedRowNo_ = static_cast<int>(entries_.size());
  changed_ = true;
  return EditorStatus::Added;
}

EditorStatus DictionaryEditorSession::ChangeForm(std::u16string_view word,
                                                 std::u16string_view rubi) {
  std::optional<std::size_t> at = FindExact(word);
  if (!at) return EditorStatus::NotListed;
  DictionaryEntry entry{std::u16string(word), std::u16string(rubi)};
  if (std::optional<EditorStatus> refusal = RefuseEntry(entry)) return *refusal;
  entries_[*at].Rubi = std::move(entry.Rubi);
  selectedRowNo_ = static_cast<int>(*at) + 1;
  changed_ = true;
  return EditorStatus::Changed;
}

EditorStatus DictionaryEditorSession::Delete() {
  if (selectedRowNo_ < 1 || selectedRowNo_ > static_cast<int>(entries_.size()))
    return EditorStatus::NothingSelected;
  const std::size_t at = static_cast<std::size_t>(selectedRowNo_ - 1);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  folded_.erase(folded_.begin() + static_cast<std::ptrdiff_t>(at));
  // The row position stays selected; past the end it moves up to the new last
  // entry, and an empty list has none.
  if (selectedRowNo_ > static_cast<int>(entries_.size()))
    selectedRowNo_ = entries_.empty() ? -1 : static_cast<int>(entries_.size());
  changed_ = true;
  return EditorStatus::Deleted;
}

EditorStatus DictionaryEditorSession::Load(const std::filesystem::path& file) {
  // Cleared before the early returns, so no row is selected after Load, even when the old list is
  // kept.
  selectedRowNo_ = -1;
  // After a failed save the list is the user's only copy of the changes.
  if (changed_) return EditorStatus::KeptUnsavedList;
  try {
    std::error_code ignored;
    // With the error_code overload a failing existence test does not throw; it returns false and
    // ends as NoFile.
    if (!std::filesystem::exists(file, ignored)) return EditorStatus::NoFile;
    DictionaryStore store = LoadDictionary(file);
    // The new list is built completely before SetEntries replaces the old one, so a failed read
    // leaves the old list in place.
    Dictionary entries;
    entries.reserve(store.DicWord.size());
    for (std::size_t i = 0; i < store.DicWord.size(); ++i)
      entries.push_back({std::move(store.DicWord[i]), std::move(store.DicRubi[i])});
    SetEntries(std::move(entries));
    return EditorStatus::Loaded;
  } catch (const std::exception& error) {
    lastError_ = error.what();
    return EditorStatus::ReadFailed;
  }
}

EditorStatus DictionaryEditorSession::SaveIfChanged(const Saver& save) {
  if (!changed_) return EditorStatus::Unchanged;
  try {
    // Calling an empty std::function would throw std::bad_function_call and end as SaveFailed, so
    // the saver is tested first.
    if (save) save(entries_);
  } catch (const std::exception& error) {
    lastError_ = error.what();
    return EditorStatus::SaveFailed;  // still changed: the next close tries again
  }
  changed_ = false;
  return EditorStatus::Saved;
}

}  // namespace kanasoe
