// The document model's operations: a pass, a failed pass, restyling state,
// the name and saved state, and following typed edits.
#include "documents/document.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "base/tests/test_files.h"
#include "documents/file_names.h"
#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;

// Answers from the table until `failAt` requests were made, then throws.
class FailingService : public FakeReadingService {
 public:
  FailingService(int failAt) : FakeReadingService({{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}}), failAt_(failAt) {}
  HRESULT GetPhonetic(const std::u16string& text, int start, int length, std::u16string& reading) override {
    if (int(requests.size()) >= failAt_) throw std::runtime_error("service failed");
    return FakeReadingService::GetPhonetic(text, start, length, reading);
  }

 private:
  int failAt_;
};

TEST(Document, APassRecordsItsInputAndResult) {
  Document doc;
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  EXPECT_EQ(doc.Annotate({u"漢字"}, service), Lines{u"漢字<かんじ>"});
  EXPECT_TRUE(doc.IsAnnotated());
  EXPECT_TRUE(doc.Annotation().RubiComplete);
  EXPECT_EQ(doc.TextBeforePass(), Lines{u"漢字"});
  EXPECT_EQ(doc.Annotation().AfterRubiSL, Lines{u"漢字<かんじ>"});
}

// A reading the user chose in the review is evidence for every later pass
// over the same document, handed over before its first run is read; another
// file starts afresh.
TEST(Document, TheUsersChoicesReachEveryLaterPassUntilAnotherFileIsOpened) {
  Document doc;
  doc.NoteUserChoice(u"人気", u"ひとけ");
  doc.NoteUserChoice(u"", u"から");  // nothing to note
  doc.NoteUserChoice(u"今日", u"こんにち");
  for (int pass = 0; pass < 2; ++pass) {
    FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
    doc.Annotate({u"漢字"}, service);
    EXPECT_EQ(service.userChoices, (std::vector<std::u16string>{u"人気=ひとけ", u"今日=こんにち"}));
  }
  doc.Opened("other.txt");
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  doc.Annotate({u"漢字"}, service);
  EXPECT_TRUE(service.userChoices.empty());
}

// A pass that throws halfway leaves no half-made record behind: the
// document is not annotated (so nothing restyles or saves the record), and
// the text before the pass is kept for running it again.
TEST(Document, AFailedPassLeavesAConsistentState) {
  Document doc;
  FakeReadingService good({{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}});
  doc.Annotate({u"東京"}, good);
  ASSERT_TRUE(doc.IsAnnotated());

  FailingService failing(1);
  const Lines text{u"漢字", u"東京"};
  EXPECT_THROW(doc.Annotate(text, failing), std::runtime_error);
  EXPECT_FALSE(doc.IsAnnotated());
  EXPECT_FALSE(doc.Annotation().RubiComplete);
  EXPECT_EQ(doc.TextBeforePass(), text);
  EXPECT_EQ(doc.Annotation().LineCount(), 0u);
  EXPECT_TRUE(doc.Annotation().AfterRubiSL.empty());
  EXPECT_EQ(doc.ChangeBrackets(1), std::nullopt);  // nothing to restyle
  EXPECT_EQ(doc.ChangeMark(1), MarkChange::NeedsPass);

  // Run again, it annotates the same text.
  EXPECT_EQ(doc.Annotate(doc.TextBeforePass(), good), (Lines{u"★漢字(かんじ)", u"★東京(とうきょう)"}));
}

TEST(Document, NameAndSavedState) {
  Document doc;
  EXPECT_TRUE(doc.IsSaved());
  doc.Opened("/a/b.txt");
  EXPECT_EQ(doc.CurrentFileName(), std::filesystem::path("/a/b.txt"));
  doc.Edited();
  EXPECT_FALSE(doc.IsSaved());
  doc.SavedAs("/a/c.rtf");
  EXPECT_TRUE(doc.IsSaved());
  EXPECT_EQ(doc.CurrentFileName(), std::filesystem::path("/a/c.rtf"));
  doc.Rewritten();
  EXPECT_FALSE(doc.IsSaved());
  doc.Saved();
  EXPECT_TRUE(doc.IsSaved());
  doc.BecameUnnamed();
  EXPECT_TRUE(doc.CurrentFileName().empty());
}

// Typing follows the edit in the text before the pass, line by line, as
// long as the lines are the editor's; otherwise the whole text is taken.
TEST(EditTracker, EditsAreFollowedOnlyWhileInStep) {
  struct Case {
    const char* name;
    Lines before;
    bool lastBlockEmptyBefore;
    LineEdit edit;
    bool lastBlockEmpty;
    int lineCount;
    bool followed;
    Lines after;
  } cases[] = {
      {"one line changed", {u"a", u"b", u"c"}, false, {1, 1, {u"bx"}}, false, 3, true, {u"a", u"bx", u"c"}},
      {"a line split", {u"a", u"b"}, false, {0, 1, {u"a", u"z"}}, false, 3, true, {u"a", u"z", u"b"}},
      {"lines joined", {u"a", u"b", u"c"}, false, {0, 2, {u"ab"}}, false, 2, true, {u"ab", u"c"}},
      {"a new empty last block", {u"a"}, false, {0, 1, {u"a", u""}}, true, 1, true, {u"a"}},
      {"typing into the empty last block", {u"a"}, true, {1, 1, {u"b"}}, false, 2, true, {u"a", u"b"}},
      {"past the end", {u"a"}, false, {1, 2, {u"b"}}, false, 2, false, {u"a"}},
      {"a line break inside a line", {u"a"}, false, {0, 1, {u"a\nb"}}, false, 2, false, {u"a"}},
      {"a count the editor does not have", {u"a", u"b"}, false, {0, 1, {u"x"}}, false, 5, false, {u"x", u"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditTracker tracker;
    Lines lines;
    const int count = int(c.before.size());
    tracker.Replace(lines, c.before, c.lastBlockEmptyBefore, count);
    ASSERT_TRUE(tracker.LinesInStep());
    EXPECT_EQ(tracker.Apply(lines, c.edit, c.lastBlockEmpty, c.lineCount), c.followed);
    EXPECT_EQ(lines, c.after);
  }
  // Rewritten whole (a pass, a load), nothing is followed until the whole
  // text is taken again.
  EditTracker tracker;
  Lines lines;
  tracker.Replace(lines, {u"a"}, false, 1);
  tracker.Rewritten();
  EXPECT_FALSE(tracker.Apply(lines, {0, 1, {u"b"}}, false, 1));
  EXPECT_EQ(lines, Lines{u"a"});
}

TEST(EditTracker, FailedLinesFollowTheEdit) {
  EditTracker tracker;
  EXPECT_FALSE(tracker.FollowFailures(LineEdit{0, 1, {u"x"}}, 1, u"<>"));  // never searched
  tracker.FindFailures(u"a\n龘<?>\nb\n鬱<?>", u"<>");
  EXPECT_EQ(tracker.FailedLines(), (std::vector<int>{1, 3}));
  // A line inserted before both moves them down; the new line fails too.
  ASSERT_TRUE(tracker.FollowFailures(LineEdit{0, 1, {u"a", u"x<?>"}}, 5, u"<>"));
  EXPECT_EQ(tracker.FailedLines(), (std::vector<int>{1, 2, 4}));
  // Lines past the text's end hold no failure.
  ASSERT_TRUE(tracker.FollowFailures(LineEdit{0, 0, {}}, 3, u"<>"));
  EXPECT_EQ(tracker.FailedLines(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(tracker.FollowFailures(std::nullopt, 3, u"<>"));  // an edit not followed
  tracker.NoFailures();
  EXPECT_TRUE(tracker.FailedLines().empty());
}


// A batch that keeps no result writes, line by line, the bytes the document
// would have saved, and asks the same questions with the same count.
TEST(Document, ABatchWrittenAsItGoesSavesWhatTheDocumentSaves) {
  test::TempDir dir;
  const std::u16string text = u"漢字と東京\r\n\r\n謎の漢字\n東京\n\n";
  struct Case {
    const char* source;
    std::string bytes;
  } cases[] = {
      {"a.txt", std::string(test::kMarkUtf16LE) + test::Utf16LE(text)},
      {"b.txt", test::Utf8(u8"漢字\r東京")},
      {"c.rtf",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\u28450?\\u23383?\\par \\u26481?\\u20140?}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    test::WriteBytes(dir / c.source, c.bytes);
    std::map<bool, std::string> written;
    std::map<bool, std::vector<int>> asked;
    for (bool keep : {true, false}) {
      Document doc;
      FakeReadingService service({{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}});
      BatchQuestions questions;
      questions.KeepResult = keep;
      questions.SaveWithErrors = [&asked, keep](int errors) {
        asked[keep].push_back(errors);
        return true;
      };
      ASSERT_EQ(MakeRubiFile(doc, dir / c.source, service, questions), BatchStep::Written);
      const auto output = RubiOutputName(dir / c.source);
      written[keep] = test::ReadBytes(output);
      std::filesystem::remove(output);
      EXPECT_EQ(doc.IsAnnotated(), keep);
      EXPECT_EQ(doc.CurrentFileName(), dir / c.source);
    }
    EXPECT_EQ(written[false], written[true]);
    EXPECT_EQ(asked[false], asked[true]);
    EXPECT_EQ(asked[true].empty(), std::string(c.source) != "a.txt");  // 謎 has no reading
    EXPECT_GT(written[true].size(), 8u);
  }
  // Refused for its failures, it writes nothing.
  Document doc;
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  BatchQuestions questions;
  questions.KeepResult = false;
  questions.SaveWithErrors = [](int) { return false; };
  EXPECT_EQ(MakeRubiFile(doc, dir / "a.txt", service, questions), BatchStep::Stopped);
  EXPECT_FALSE(std::filesystem::exists(RubiOutputName(dir / "a.txt")));
}

}  // namespace
}  // namespace kanasoe
