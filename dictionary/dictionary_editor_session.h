// The work of the dictionary editor without its window: the list of entries
// the dialog shows, the selected entry, the register rule, the look-up while
// typing, registering, deleting, loading and saving. Every call returns what
// it did; the window only moves texts between its controls and this session
// and shows the boxes the statuses ask for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_store.h"
#include "engine/annotation.h"

namespace kanasoe {

enum class EditorStatus {
  Selected,           // Select: the entry is now the selected one
  BlankRow,           // Select: the row holds no entry; nothing changed
  Added,              // Register: appended at the end and selected
  AlreadyRegistered,  // Register: the same word with the same form is listed
  ChangeNeedsConfirmation,  // Register: the word is listed with another form
  Changed,            // ChangeForm: replaced in place and selected
  NotListed,          // ChangeForm: the word is not listed (letter case included)
  RuleNotMet,         // Register: the register rule does not hold
  FormNotWord,        // Register: the form without its readings is not the word
  FileCannotCarry,    // Register: the file would drop or change the entry
  Deleted,            // Delete: the selected entry is gone
  NothingSelected,    // Delete: no entry is selected
  Loaded,             // Load: the list is the file's
  NoFile,             // Load: no file; the list is kept
  KeptUnsavedList,    // Load: a save failed before; the unsaved list is kept
  Saved,              // SaveIfChanged: the list went to the saver
  Unchanged,          // SaveIfChanged: nothing to save; nothing written
  ReadFailed,         // Load: the file could not be read (LastError says why)
  SaveFailed,         // SaveIfChanged: the saver failed (LastError says why)
};

// 登録 is allowed when both texts are non-empty, the annotated form holds the
// half-width "<" and ">" (anywhere, in any order) and shares at least one
// UTF-16 code unit with the word.
bool RegisterRuleHolds(std::u16string_view word, std::u16string_view rubi);

// Why the register rule fails, for the dialog to say beside the greyed 登録.
enum class RuleFailure {
  None,               // the rule holds
  EmptyBox,           // a box is empty: nothing to explain
  FullWidthBrackets,  // "＜" or "＞" typed where "<" and ">" are needed
  NoBrackets,         // "<" or ">" missing
  NothingShared,      // no character of the word in the form
};
RuleFailure WhyRegisterRuleFails(std::u16string_view word, std::u16string_view rubi);

// The annotated form with every bracketed reading ("<" up to the next ">")
// taken out: へ行<い>った gives へ行った. A "<" without a ">" after it, and a
// ">" without a "<" before it, stay. The pass writes the form in place of the
// word, so anything but the word itself here would change the user's text.
std::u16string FormWithoutReadings(std::u16string_view rubi);

class DictionaryEditorSession {
 public:
  // Hands the list to the dictionary (in memory and on disk); throws on failure.
  using Saver = std::function<void(const Dictionary&)>;

  const Dictionary& Entries() const { return entries_; }
  // The grid's row of the selected entry: the title row is 0, so entries are
  // rows 1 to n; -1 when none is selected.
  int SelectedRowNo() const { return selectedRowNo_; }
  bool DictionaryChanged() const { return changed_; }
  // The message of the last ReadFailed or SaveFailed.
  const std::string& LastError() const { return lastError_; }

  // The first entry whose word matches without regard to letter case.
  std::optional<std::size_t> Lookup(std::u16string_view word) const;

  // Selects grid row `row` (1 to n); rows without an entry are refused.
  EditorStatus Select(int row);
  EditorStatus Register(std::u16string_view word, std::u16string_view rubi);
  // After ChangeNeedsConfirmation was answered Yes.
  EditorStatus ChangeForm(std::u16string_view word, std::u16string_view rubi);
  EditorStatus Delete();
  // Clears the selection and replaces the list by the file's entries.
  EditorStatus Load(const std::filesystem::path& file);
  EditorStatus SaveIfChanged(const Saver& save);

  // For tests and benchmarks: the list as it stands, not changed.
  void SetEntries(Dictionary entries);

 private:
  std::optional<std::size_t> FindExact(std::u16string_view word) const;
  void Push(DictionaryEntry entry);

  Dictionary entries_;
  std::vector<std::u16string> folded_;  // entries' words, case-folded, for Lookup
  int selectedRowNo_ = -1;
  bool changed_ = false;
  std::string lastError_;
};

}  // namespace kanasoe
