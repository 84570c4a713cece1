/*
 * Checks the dictionary editor's rules by driving a session directly, without a window. The first
 * tests feed tables of words and forms to the free functions that judge a form or strip its
 * readings. The others fill a session through SetEntries, Load or Register, then compare the
 * returned status with the list, the selected row and the change flag. Several inputs break two
 * rules at once, so the expected status also fixes the order of the checks. Saving is played by
 * small lambdas that record the list, throw or do nothing.
 */
#include "dictionary/dictionary_editor_session.h"

#include <gtest/gtest.h>

#include "base/file_access.h"
#include "base/tests/test_files.h"
#include "ini/ini_text.h"

namespace kanasoe {
namespace {

using test::TempDir;
using test::Utf16LE;
using test::WriteBytes;

// Two entries, so へ行った is grid row 1, 家 is row 2, and row 3 is the first one past the end.
// SetEntries takes its list by value, so tests that change the session leave this constant as it
// is.
const Dictionary kExample = {{u"へ行った", u"へ行<い>った"}, {u"家", u"家<うち>"}};

struct RuleCase {
  std::u16string word, rubi;
  bool holds;
};

TEST(RegisterRule, NeedsBothTextsHalfWidthBracketsAndASharedCharacter) {
  // In the last row, 𠮷 is the pair D842 DFB7 and 𠮟 is D842 DF9F, so D842 alone satisfies the
  // shared-unit condition. A comparison by whole characters would turn that row false.
  const RuleCase cases[] = {
      {u"へ行った", u"へ行<い>った", true},
      {u"家", u"家<うち>", true},
      {u"家", u">うち<家", true},         // any order
      {u"", u"家<うち>", false},
      {u"家", u"", false},
      {u"家", u"家<うち", false},         // no ">"
      {u"家", u"家うち>", false},         // no "<"
      {u"家", u"屋<うち>", false},        // nothing shared
      {u"家", u"家＜うち＞", false},      // full-width brackets do not count
      {u"<", u"<>", true},                // the bracket itself is shared
      // 𠮷 and 𠮟 share their high surrogate: code units are compared.
      {u"𠮷", u"𠮟<しか>", true},
  };
  // All rows share one expectation, so the word and form are printed as UTF-8 to tell which row
  // failed.
  for (const RuleCase& c : cases)
    EXPECT_EQ(RegisterRuleHolds(c.word, c.rubi), c.holds) << ToUtf8(c.word) << " " << ToUtf8(c.rubi);
}

struct FailureCase {
  std::u16string word, rubi;
  RuleFailure failure;
};

TEST(RegisterRule, SaysWhyItFails) {
  // The rows fix which reason is given. A full-width bracket is blamed only while a half-width one
  // is missing: 家＜うち> has its ">" but no "<", whereas 家<うち>＜＞ has both and passes. 屋<うち> has its
  // brackets in order, which leaves the missing shared character as the reason.
  const FailureCase cases[] = {
      {u"家", u"家<うち>", RuleFailure::None},
      {u"", u"家<うち>", RuleFailure::EmptyBox},
      {u"家", u"", RuleFailure::EmptyBox},
      {u"家", u"家＜うち＞", RuleFailure::FullWidthBrackets},
      {u"家", u"家＜うち>", RuleFailure::FullWidthBrackets},  // one of each: still no "<"
      {u"家", u"家<うち＞", RuleFailure::FullWidthBrackets},
      {u"家", u"家(うち)", RuleFailure::NoBrackets},
      {u"家", u"家<うち", RuleFailure::NoBrackets},
      {u"家", u"屋<うち>", RuleFailure::NothingShared},
      // Half-width brackets are enough, whatever full-width ones stand beside them.
      {u"家", u"家<うち>＜＞", RuleFailure::None},
  };
  for (const FailureCase& c : cases)
    EXPECT_EQ(WhyRegisterRuleFails(c.word, c.rubi), c.failure)
        << ToUtf8(c.word) << " " << ToUtf8(c.rubi);
}

struct BaseCase {
  std::u16string rubi, base;
};

TEST(FormWithoutReadings, TakesOutEachBracketedReading) {
  // In 家<う<ち>> the first "<" runs to the nearest ">", so "<う<ち>" is removed as one reading and the
  // second ">" stays, giving 家>.
  const BaseCase cases[] = {
      {u"へ行<い>った", u"へ行った"},
      {u"家<うち>", u"家"},
      {u"美術館<びじゅつかん>", u"美術館"},
      {u"東<ひがし>京<きょう>", u"東京"},
      {u"家<>", u"家"},                // an empty reading is still a bracket pair
      {u"家<うち", u"家<うち"},        // no ">" after the "<": not a reading
      {u">うち<家", u">うち<家"},
      {u"家<う<ち>>", u"家>"},         // brackets do not nest
      {u"家＜うち＞", u"家＜うち＞"},  // full-width brackets are text
      {u"", u""},
  };
  for (const BaseCase& c : cases) EXPECT_EQ(FormWithoutReadings(c.rubi), c.base) << ToUtf8(c.rubi);
}

struct RegisterCase {
  std::u16string word, rubi;
  EditorStatus status;
};

// The pass writes the form in place of the word, so a form that is not the
// word with readings put in would change the user's text: refused.
TEST(DictionaryEditorSession, RegisterRefusesAFormWhoseTextIsNotTheWord) {
  // a<え>=b strips to a=b, the word itself, so only the "=" that the file cannot hold is left to
  // refuse it. 家＜うち＞ would not strip to 家 either, but RuleNotMet is expected, so the register rule
  // must be tested before the text.
  const RegisterCase cases[] = {
      {u"図書館", u"美術館<びじゅつかん>", EditorStatus::FormNotWord},
      {u"図書館", u"図書館<としょかん>", EditorStatus::Added},
      {u"へ行った", u"へ行<い>った", EditorStatus::Added},
      {u"へ行った", u"へ行<い>", EditorStatus::FormNotWord},           // text left out
      {u"へ行った", u"へ行<い>ったよ", EditorStatus::FormNotWord},     // text added
      {u"東京", u"東<ひがし>京<きょう>", EditorStatus::Added},        // a reading per kanji
      {u"家", u">うち<家", EditorStatus::FormNotWord},                 // the rule holds, the text not
      {u"家", u"家<うち>>", EditorStatus::FormNotWord},                // a stray bracket is text
      {u"ABC", u"Abc<えーびーしー>", EditorStatus::FormNotWord},       // letter case counts
      {u"家", u"家＜うち＞", EditorStatus::RuleNotMet},
      {u"a=b", u"a<え>=b", EditorStatus::FileCannotCarry},
  };
  for (const RegisterCase& c : cases) {
    // A new session for each row keeps the change flag meaningful: after one Added row, a shared
    // session would still report a change for the refused rows that follow.
    DictionaryEditorSession session;
    EXPECT_EQ(session.Register(c.word, c.rubi), c.status) << ToUtf8(c.word) << " " << ToUtf8(c.rubi);
    EXPECT_EQ(session.DictionaryChanged(), c.status == EditorStatus::Added) << ToUtf8(c.rubi);
  }
}

TEST(DictionaryEditorSession, AListedWordIsRefusedAnotherTextBeforeTheQuestion) {
  DictionaryEditorSession session;
  session.SetEntries({{u"図書館", u"図書館<としょかん>"}});
  EXPECT_EQ(session.Register(u"図書館", u"美術館<びじゅつかん>"), EditorStatus::FormNotWord);
  // ChangeForm has to test the text by itself, since it can be called without a preceding
  // Register.
  EXPECT_EQ(session.ChangeForm(u"図書館", u"美術館<びじゅつかん>"), EditorStatus::FormNotWord);
  EXPECT_EQ(session.Entries()[0].Rubi, u"図書館<としょかん>");
  EXPECT_FALSE(session.DictionaryChanged());
  // This form strips to 図書館 and differs from the listed one only in how the readings are split, so
  // it gets as far as the question.
  EXPECT_EQ(session.Register(u"図書館", u"図<と>書<しょ>館<かん>"),
            EditorStatus::ChangeNeedsConfirmation);
}

TEST(DictionaryEditorSession, LookupIgnoresLetterCaseAndFindsTheFirst) {
  DictionaryEditorSession session;
  session.SetEntries({{u"ABC", u"A<えー>BC"}, {u"abc", u"a<えー>bc"}, {u"家", u"家<うち>"}});
  // Entry 1 is spelt exactly abc, yet 0 is expected: the first match without regard to case wins
  // over a later exact one.
  EXPECT_EQ(session.Lookup(u"abc"), 0u);
  EXPECT_EQ(session.Lookup(u"Ａｂｃ"), std::nullopt);  // full-width is another word
  EXPECT_EQ(session.Lookup(u"家"), 2u);
  EXPECT_EQ(session.Lookup(u"いえ"), std::nullopt);
}

TEST(DictionaryEditorSession, RegisterAppendsANewWordAndSelectsIt) {
  DictionaryEditorSession session;
  EXPECT_EQ(session.Register(u"家", u"家<うち>"), EditorStatus::Added);
  EXPECT_EQ(session.Register(u"へ行った", u"へ行<い>った"), EditorStatus::Added);
  EXPECT_EQ(session.Entries().size(), 2u);
  EXPECT_EQ(session.Entries()[1].Word, u"へ行った");
  // The new entry has index 1, and the title row takes 0, so its grid row is 2.
  EXPECT_EQ(session.SelectedRowNo(), 2);
  EXPECT_TRUE(session.DictionaryChanged());
}

TEST(DictionaryEditorSession, RegisterRefusesWhatTheRuleOrTheFileCannotTake) {
  DictionaryEditorSession session;
  EXPECT_EQ(session.Register(u"家", u"いえ"), EditorStatus::RuleNotMet);
  EXPECT_EQ(session.Register(u"a=b", u"a<え>=b"), EditorStatus::FileCannotCarry);
  EXPECT_EQ(session.Register(u";家", u";家<うち>"), EditorStatus::FileCannotCarry);
  // The form strips to 家, which is not the word " 家" with its leading space, so FormNotWord would
  // fit as well. Expecting FileCannotCarry fixes the file check ahead of the text check.
  EXPECT_EQ(session.Register(u" 家", u"家<うち>"), EditorStatus::FileCannotCarry);
  EXPECT_TRUE(session.Entries().empty());
  EXPECT_FALSE(session.DictionaryChanged());
}

TEST(DictionaryEditorSession, TheDuplicateTestHeedsLetterCase) {
  DictionaryEditorSession session;
  session.SetEntries({{u"ABC", u"ABC<えーびーしー>"}});
  EXPECT_EQ(session.Register(u"ABC", u"ABC<えーびーしー>"), EditorStatus::AlreadyRegistered);
  // Register only reports that the word has another form; the entry stays as it was until
  // ChangeForm is called, hence the clear change flag below.
  EXPECT_EQ(session.Register(u"ABC", u"ABC<あ>"), EditorStatus::ChangeNeedsConfirmation);
  EXPECT_FALSE(session.DictionaryChanged());
  // The list may hold ABC and abc side by side, although SaveDictionary later writes them as one
  // key.
  EXPECT_EQ(session.Register(u"abc", u"abc<えーびーしー>"), EditorStatus::Added);
  EXPECT_EQ(session.Entries().size(), 2u);
}

TEST(DictionaryEditorSession, ChangeFormKeepsThePlaceAndSelectsTheEntry) {
  DictionaryEditorSession session;
  session.SetEntries(kExample);
  EXPECT_EQ(session.ChangeForm(u"へ行った", u"へ行<ゆ>った"), EditorStatus::Changed);
  EXPECT_EQ(session.Entries()[0].Rubi, u"へ行<ゆ>った");
  EXPECT_EQ(session.SelectedRowNo(), 1);
  EXPECT_TRUE(session.DictionaryChanged());
  // The form shares いえ with the word through its reading, so the register rule holds, but its text
  // is 家. NotListed is therefore expected ahead of FormNotWord.
  EXPECT_EQ(session.ChangeForm(u"いえ", u"家<いえ>"), EditorStatus::NotListed);
  EXPECT_EQ(session.ChangeForm(u"家", u"いえ"), EditorStatus::RuleNotMet);
  // Without its reading the form is 家 plus a line feed, which is not the word either; the line
  // break is reported first because the file check precedes the text check.
  EXPECT_EQ(session.ChangeForm(u"家", u"家<うち>\n"), EditorStatus::FileCannotCarry);
}

TEST(DictionaryEditorSession, SelectRefusesRowsWithoutAnEntry) {
  DictionaryEditorSession session;
  EXPECT_EQ(session.Select(1), EditorStatus::BlankRow);  // the blank row of an empty list
  session.SetEntries(kExample);
  EXPECT_EQ(session.Select(0), EditorStatus::BlankRow);  // the title row
  EXPECT_EQ(session.Select(3), EditorStatus::BlankRow);
  // Refused rows must not disturb the selection, which is still at its initial -1.
  EXPECT_EQ(session.SelectedRowNo(), -1);
  EXPECT_EQ(session.Select(2), EditorStatus::Selected);
  EXPECT_EQ(session.SelectedRowNo(), 2);
}

TEST(DictionaryEditorSession, DeleteKeepsTheRowPositionWithinTheList) {
  DictionaryEditorSession session;
  EXPECT_EQ(session.Delete(), EditorStatus::NothingSelected);
  session.SetEntries({{u"一", u"一<いち>"}, {u"二", u"二<に>"}, {u"三", u"三<さん>"}});
  ASSERT_EQ(session.Select(1), EditorStatus::Selected);
  EXPECT_EQ(session.Delete(), EditorStatus::Deleted);
  // The row number stays while the list shrinks under it: deleting row 1 of 一, 二, 三 leaves 二 in
  // row 1 and 三 in row 2.
  EXPECT_EQ(session.SelectedRowNo(), 1);  // 二 moved up into the row
  EXPECT_EQ(session.Entries()[0].Word, u"二");
  ASSERT_EQ(session.Select(2), EditorStatus::Selected);
  EXPECT_EQ(session.Delete(), EditorStatus::Deleted);
  // Row 2 no longer exists once 三 is gone, so the selection drops to row 1. Repeated Delete calls
  // can thus empty the list without another Select.
  EXPECT_EQ(session.SelectedRowNo(), 1);  // the last went: the new last is selected
  EXPECT_EQ(session.Delete(), EditorStatus::Deleted);
  EXPECT_EQ(session.SelectedRowNo(), -1);
  EXPECT_TRUE(session.Entries().empty());
  EXPECT_EQ(session.Delete(), EditorStatus::NothingSelected);
  EXPECT_TRUE(session.DictionaryChanged());
}

TEST(DictionaryEditorSession, LoadReadsTheFileOrKeepsTheList) {
  TempDir dir;
  const auto file = dir / "Dictionary.ini";
  DictionaryEditorSession session;
  session.SetEntries({{u"残", u"残<のこ>"}});
  ASSERT_EQ(session.Select(1), EditorStatus::Selected);
  EXPECT_EQ(session.Load(file), EditorStatus::NoFile);
  EXPECT_EQ(session.Entries().size(), 1u);  // not touched
  // NoFile keeps the entries but still clears the selection made above.
  EXPECT_EQ(session.SelectedRowNo(), -1);

  // The two bytes in front are the UTF-16 little-endian byte-order mark, from which the loader
  // tells the encoding.
  WriteBytes(file, "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\nへ行った=へ行<い>った\r\n家=家<うち>\r\n\r\n"));
  EXPECT_EQ(session.Load(file), EditorStatus::Loaded);
  ASSERT_EQ(session.Entries().size(), 2u);
  EXPECT_EQ(session.Entries()[1].Rubi, u"家<うち>");
  // Look-up goes through the case-folded copies of the words, so this shows that Load renewed them
  // together with the entries.
  EXPECT_EQ(session.Lookup(u"家"), 1u);
}

TEST(DictionaryEditorSession, LoadReportsAnUnreadableFile) {
  TempDir dir;
  // A directory at the path is neither absent nor readable, so this reaches ReadFailed where a
  // missing file would give NoFile.
  std::filesystem::create_directory(dir / "Dictionary.ini");  // a folder cannot be read
  DictionaryEditorSession session;
  EXPECT_EQ(session.Load(dir / "Dictionary.ini"), EditorStatus::ReadFailed);
  EXPECT_NE(session.LastError().find("Dictionary.ini"), std::string::npos);
}

TEST(DictionaryEditorSession, SaveHandsTheListOverOnlyAfterAChange) {
  DictionaryEditorSession session;
  session.SetEntries(kExample);
  int saves = 0;
  Dictionary saved;
  // The saver counts its calls and copies the list, so the checks below can tell a skipped save
  // from one that handed over wrong entries.
  auto saver = [&](const Dictionary& list) { ++saves, saved = list; };
  EXPECT_EQ(session.SaveIfChanged(saver), EditorStatus::Unchanged);
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(session.Select(2), EditorStatus::Selected);
  ASSERT_EQ(session.Delete(), EditorStatus::Deleted);
  EXPECT_EQ(session.SaveIfChanged(saver), EditorStatus::Saved);
  EXPECT_EQ(saves, 1);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Word, u"へ行った");
  EXPECT_FALSE(session.DictionaryChanged());
  // The successful save cleared the flag, so a second call has nothing to hand over.
  EXPECT_EQ(session.SaveIfChanged(saver), EditorStatus::Unchanged);
}

TEST(DictionaryEditorSession, AFailedSaveKeepsTheUnsavedListForTheNextClose) {
  TempDir dir;
  const auto file = dir / "Dictionary.ini";
  WriteBytes(file, "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\n家=家<うち>\r\n\r\n"));
  DictionaryEditorSession session;
  ASSERT_EQ(session.Load(file), EditorStatus::Loaded);
  ASSERT_EQ(session.Register(u"山", u"山<やま>"), EditorStatus::Added);
  // The session has to catch this exception and turn it into SaveFailed with the message in
  // LastError.
  auto failing = [&](const Dictionary&) {
    throw FileWriteError(file, std::make_error_code(std::errc::read_only_file_system));
  };
  EXPECT_EQ(session.SaveIfChanged(failing), EditorStatus::SaveFailed);
  EXPECT_NE(session.LastError().find("Dictionary.ini"), std::string::npos);
  EXPECT_TRUE(session.DictionaryChanged());
  // Opening again must not throw the unsaved entry away by reading the old file.
  EXPECT_EQ(session.Load(file), EditorStatus::KeptUnsavedList);
  // Two entries prove that 山 survived; reading the file again would have left just 家.
  EXPECT_EQ(session.Entries().size(), 2u);
  // A saver that returns without throwing counts as success, so the kept list can still be saved
  // after the earlier failure.
  EXPECT_EQ(session.SaveIfChanged([](const Dictionary&) {}), EditorStatus::Saved);
}

}  // namespace
}  // namespace kanasoe
