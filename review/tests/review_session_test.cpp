// The review session over a real pass (MeCab's IPADIC): the doubtful runs
// come from a service that marks chosen words uncertain, so the marks are the
// same whatever other sources the machine has.
#include "review/review_session.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "base/tests/test_files.h"
#include "base/text_lines.h"
#include "base/utf.h"
#include "dictionary/dictionary_store.h"
#include "documents/document_bytes.h"
#include "review/tests/unsure_service.h"
#include "ruby/ruby_text.h"

namespace kanasoe {
namespace {

// Three doubtful runs on two lines: 日本 and 上手 on the first, 今日 on the second.
const std::u16string kText = u"日本の国内最大の会社で彼は上手に歌った。\n今日は寒い。";
// Each second reading differs from the one the pass gives (にほん, じょうず, きょう), so each doubtful run
// has something else to choose.
const std::map<std::u16string, std::u16string> kDoubtful = {
    {u"日本", u"やまと"}, {u"上手", u"うわて"}, {u"今日", u"こんにち"}};

// The members are public because the steps of the cases are lambdas and free functions outside the
// class, which reach into `doc` and `review` through a reference to the fixture.
class ReviewSessionTest : public ::testing::Test {
 public:
  void SetUp() override {
    setenv("KANASOE_EDICT", "", 1);  // the readings of IPADIC alone
    service = test::UnsureMeCab(kDoubtful);
    // The service is null when the MeCab dictionary could not be opened; the message then names
    // the folder that was tried.
    ASSERT_TRUE(service) << "the MeCab dictionary " << DefaultMeCabDictionaryDir();
    ASSERT_EQ(service->Open(), S_OK);
    Annotate();
  }
  // GoogleTest calls this even after a fatal failure in SetUp, when there may be no service to
  // close.
  void TearDown() override {
    if (service) service->Close();
  }
  // Runs a new pass over the same text and takes its marks, which also undoes what an earlier case
  // chose, cleared or edited. A failed assertion here leaves only this helper, not the calling
  // test.
  void Annotate() {
    doc.Annotate(SplitLines(kText), *service);
    ASSERT_EQ(review.Load(), ReviewStatus::Loaded);
  }
  // As the editor holds it: a line break after every line.
  std::u16string Text() const { return JoinLines(doc.Annotation().AfterRubiSL, u"\n"); }
  // Steps name a run by its kanji because indexes change as marks are dropped. The -1 for a
  // missing word is passed on as it is, and Choose answers it with NoSuchMark.
  int Find(std::u16string_view base) const {
    for (int i = 0; i < review.Count(); ++i)
      if (review.Marks()[size_t(i)].Base == base) return i;
    return -1;
  }
  // Every mark's places show its run in the text.
  void ExpectMarksInStep(const std::u16string& text) const {
    for (const ReviewMark& m : review.Marks()) {
      EXPECT_EQ(text.substr(size_t(m.BaseStart), m.Base.size()), m.Base);
      // Expects angle brackets, so it fits only a text in the first bracket style.
      EXPECT_EQ(text.substr(size_t(m.ReadingStart), size_t(m.End - m.ReadingStart)),
                u"<" + m.Reading + u">");
    }
  }

  // `review` keeps a reference to `doc`, so `doc` is declared before it and outlives it.
  std::unique_ptr<IFELanguage> service;
  Document doc;
  ReviewSession review{doc};
};

TEST_F(ReviewSessionTest, LoadsTheUncertainRuns) {
  // The text has other annotated runs, such as 会社 and 寒; only the three chosen words may be
  // marked.
  ASSERT_EQ(review.Count(), 3);
  EXPECT_EQ(review.Marks()[0].Base, u"日本");
  EXPECT_EQ(review.Marks()[1].Base, u"上手");
  EXPECT_EQ(review.Marks()[2].Base, u"今日");
  // Two marks share the first line, which is still listed once.
  EXPECT_EQ(review.MarkedLines(), (std::vector<int>{0, 1}));
  ExpectMarksInStep(Text());
  // The list: the pass's reading first and checked, the other offered with its source.
  const std::vector<ReviewOption> options = review.Options(1);
  // Fatal, because the lines below index the list. The dictionary may offer further readings, so
  // only a minimum is asked for.
  ASSERT_GE(options.size(), 2u);
  EXPECT_TRUE(options[0].Current);
  EXPECT_EQ(options[0].Reading, u"じょうず");
  // UnsureService appends the second reading behind those already there and names EDICT as its
  // source, whether or not EDICT is installed.
  EXPECT_EQ(options.back().Reading, u"うわて");
  EXPECT_FALSE(options.back().Current);
  EXPECT_EQ(options.back().Sources, (std::vector<std::string_view>{"EDICT"}));
  const ReviewMark& m = review.Marks()[1];
  EXPECT_EQ(review.MarkAt(m.BaseStart), 1);
  EXPECT_EQ(review.MarkAt(m.End - 1), 1);
  // A run is half-open: its closing bracket belongs to it, the unit after it does not.
  EXPECT_EQ(review.MarkAt(m.End), -1);
  // The first mark of the second line is the third of all. A line without marks gives -1.
  EXPECT_EQ(review.JumpToLine(1), 2);
  EXPECT_EQ(review.JumpToLine(5), -1);
}

// One step of a case: what it does, and the status it must return.
struct Step {
  // Takes the fixture when it runs, so places are worked out from the marks as the earlier steps
  // left them.
  std::function<ReviewStatus(ReviewSessionTest&)> act;
  ReviewStatus status;
};
struct Case {
  const char* name;
  std::vector<Step> steps;
  // This is the document's own text. Edits reported to the session alone do not appear in it, so
  // the editing cases still expect the pass's result.
  std::u16string text;  // the pass's result afterwards
  int marks;            // marks left
  int current;          // the current mark afterwards
};

ReviewStatus ChooseFor(ReviewSessionTest& t, std::u16string_view base, std::u16string_view reading) {
  ReviewChange change;
  return t.review.Choose(t.Find(base), reading, &change);
}

// Takes the option after the checked one; `at` throws if there is no second. The reading is a view
// into the temporary list, which lives until the whole return expression, including the call, is
// done.
ReviewStatus ChooseSecond(ReviewSessionTest& t, std::u16string_view base) {
  const int i = t.Find(base);
  return ChooseFor(t, base, t.review.Options(i).at(1).Reading);
}

// The place after the final line break, behind every run.
int End(const ReviewSessionTest& t) { return int(t.Text().size()); }
// Passing a mark's own start to Next or Previous leads to its neighbour, as neither counts a mark
// starting exactly there.
int StartOf(const ReviewSessionTest& t, int i) { return t.review.Marks()[size_t(i)].Start; }

// Ends in a line break because Text() puts one after each line, the last included.
const std::u16string kAnnotated = u"日本<にほん>の国内最大<こくないさいだい>の会社<かいしゃ>で彼<かれ>は上手<じょうず>に歌<うた>った。\n今日<きょう>は寒<さむ>い。\n";

TEST_F(ReviewSessionTest, Cases) {
  // Checked before the cases, so that a different dictionary result shows up here and not as a
  // failure of each case.
  ASSERT_EQ(Text(), kAnnotated);
  using S = ReviewStatus;
  // In the typing case, an insertion within 上手 drops it, leaving 今日 as mark 1. A new line at the
  // very start then moves both remaining marks, and typing right behind 今日 moves nothing. Choosing
  // for 今日 reports ChosenInText because the text was edited, and 日本 is the one mark left. In the
  // case of going back, the start of 上手 plus 2 lies inside that run, so Previous goes to 日本 and
  // not to 上手.
  const std::vector<Case> cases = {
      {"choose the second alternative",
       {{[](auto& t) { return ChooseSecond(t, u"上手"); }, S::Chosen}},
       u"日本<にほん>の国内最大<こくないさいだい>の会社<かいしゃ>で彼<かれ>は上手<うわて>に歌<うた>った。\n今日<きょう>は寒<さむ>い。\n",
       2, -1},
      {"type another, longer reading",
       {{[](auto& t) { return ChooseFor(t, u"日本", u"ひのもと"); }, S::Chosen}},
       u"日本<ひのもと>の国内最大<こくないさいだい>の会社<かいしゃ>で彼<かれ>は上手<じょうず>に歌<うた>った。\n今日<きょう>は寒<さむ>い。\n",
       2, -1},
      {"a typed reading may hold no bracket and may not be empty",
       {{[](auto& t) { return ChooseFor(t, u"日本", u"に<"); }, S::InvalidReading},
        {[](auto& t) { return ChooseFor(t, u"日本", u""); }, S::InvalidReading},
        {[](auto& t) { return ChooseFor(t, u"日本", u"に\nほん"); }, S::InvalidReading},
        {[](auto& t) { ReviewChange c; return t.review.Choose(7, u"か", &c); }, S::NoSuchMark}},
       kAnnotated, 3, -1},
      {"next from the start, then past the last",
       {{[](auto& t) { return t.review.Next(-1); }, S::Moved},
        {[](auto& t) { return t.review.Next(StartOf(t, 0)); }, S::Moved},
        {[](auto& t) { return t.review.Next(StartOf(t, 1)); }, S::Moved},
        {[](auto& t) { return t.review.Next(StartOf(t, 2)); }, S::AtLast}},
       kAnnotated, 3, 2},
      {"previous from the end, then before the first",
       {{[](auto& t) { return t.review.Previous(End(t)); }, S::Moved},
        {[](auto& t) { return t.review.Previous(StartOf(t, 2)); }, S::Moved},
        {[](auto& t) { return t.review.Previous(StartOf(t, 1) + 2); }, S::Moved},
        {[](auto& t) { return t.review.Previous(StartOf(t, 0)); }, S::AtFirst}},
       kAnnotated, 3, 0},
      {"nothing marked: nowhere to go",
       {{[](auto& t) { return t.review.ClearAll(); }, S::AllChecked},
        {[](auto& t) { return t.review.Next(0); }, S::NoMarks},
        {[](auto& t) { return t.review.Previous(0); }, S::NoMarks},
        {[](auto& t) { return t.review.Load(); }, S::Loaded}},
       kAnnotated, 0, -1},
      {"typing inside a run drops its mark; later ones move",
       {{[](auto& t) { t.doc.Edited(); const auto& m = t.review.Marks()[1]; return t.review.Edited(m.BaseStart + 1, 0, 2, 0); }, S::MarkDropped},
        {[](auto& t) { return t.review.Edited(0, 0, 1, 1); }, S::MarksMoved},
        {[](auto& t) { const auto& m = t.review.Marks()[1]; return t.review.Edited(m.End, 0, 1, 0); }, S::Untouched},
        {[](auto& t) { return ChooseFor(t, u"今日", u"こんにち"); }, S::ChosenInText}},
       kAnnotated, 1, -1},
      {"a deletion over a run's bracket drops its mark",
       {{[](auto& t) { t.doc.Edited(); const auto& m = t.review.Marks()[0]; return t.review.Edited(m.End - 1, 3, 0, 0); }, S::MarkDropped}},
       kAnnotated, 2, -1},
      {"restyled after a choice: the choice and its checked state stay",
       {{[](auto& t) { return ChooseSecond(t, u"今日"); }, S::Chosen},
        {[](auto& t) { t.doc.ChangeBrackets(1); return t.review.Load(); }, S::Loaded}},
       u"日本(にほん)の国内最大(こくないさいだい)の会社(かいしゃ)で彼(かれ)は上手(じょうず)に歌(うた)った。\n今日(こんにち)は寒(さむ)い。\n",
       2, -1},
      {"all checked, and a new load finds none",
       {{[](auto& t) { return t.review.ClearAll(); }, S::AllChecked},
        {[](auto& t) { return t.review.Load(); }, S::Loaded}},
       kAnnotated, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one document and session, so each begins with a pass of its own.
    Annotate();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.steps[i].act(*this), c.steps[i].status);
    }
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(review.Count(), c.marks);
    EXPECT_EQ(review.Current(), c.current);
    // Marks are compared with the pass's text only while the document still counts as annotated
    // and has the angle brackets the check looks for.
    if (doc.IsAnnotated() && doc.Settings().RubiCharIndex == 0) ExpectMarksInStep(Text());
    // The restyling case leaves round brackets behind; the next case expects angle ones again.
    doc.ChangeBrackets(0);
  }
}

// Keeps a copy of the text as an editor would and changes it only by what Choose reports. It must
// stay equal to the document's text, and the remaining marks must fit it.
TEST_F(ReviewSessionTest, TheChangeIsWhatTheEditorMustDo) {
  std::u16string editor = Text();
  // One shorter and one longer reading: うわて for じょうず shifts what follows by -1, ひのもと for にほん by
  // +1. Both shifts reach 今日.
  for (const auto& [base, reading] : {std::pair{u"上手", u"うわて"}, {u"日本", u"ひのもと"}}) {
    ReviewChange change;
    ASSERT_EQ(review.Choose(Find(base), reading, &change), ReviewStatus::Chosen);
    // The places refer to the text before this change, so each change must be applied before the
    // next choice.
    editor.replace(size_t(change.Start), size_t(change.End - change.Start), change.Text);
    EXPECT_EQ(editor, Text());
    ExpectMarksInStep(editor);
  }
}

TEST_F(ReviewSessionTest, SaveAndExportTakeTheChoice) {
  ASSERT_EQ(ChooseSecond(*this, u"上手"), ReviewStatus::Chosen);
  test::TempDir dir;
  // The same document is written under two file extensions and decoded again, so the choice must
  // survive the way out and back in both.
  const std::string bytes = doc.FileBytes(dir / "out.txt");
  EXPECT_NE(DocumentText(DecodeDocument(bytes)).find(u"上手<うわて>に"), std::u16string::npos);
  const std::string rtf = doc.FileBytes(dir / "out.rtf");
  EXPECT_NE(DocumentText(DecodeDocument(rtf)).find(u"上手<うわて>に"), std::u16string::npos);
  // The ruby export cuts its segments by the places in the state, not by searching the text, so it
  // shows whether the choice updated those too.
  const ruby::RubyText ruby = ruby::FromAnnotationState(doc.Annotation().AfterRubiSL, doc.Annotation());
  bool found = false;
  for (const ruby::Segment& s : ruby.at(0)) found |= s.Base == u"上手" && s.Reading == u"うわて";
  EXPECT_TRUE(found);
  // The readings after the choice are where the state says.
  for (const ruby::Segment& s : ruby.at(0)) EXPECT_NE(s.Reading, u"じょうず");
  // 歌 stands behind 上手 on the same line and moved by one unit with the shorter reading. With its
  // old place it would be cut wrongly.
  EXPECT_TRUE(std::any_of(ruby.at(0).begin(), ruby.at(0).end(),
                          [](const ruby::Segment& s) { return s.Base == u"歌" && s.Reading == u"うた"; }));
}

TEST_F(ReviewSessionTest, RegisterGoesThroughTheDictionaryAndTheNextPassUsesIt) {
  test::TempDir dir;
  const auto file = dir / "Dictionary.ini";
  DictionaryStore store;
  auto save = [&](const Dictionary& list) { SaveDictionary(file, list, store); };
  DictionaryEditorSession dictionary;
  // Found once and used for all four calls, because registering a word neither drops nor moves a
  // mark.
  const int i = Find(u"上手");
  // Refused before the dictionary is loaded, so the file does not exist yet when the next call
  // adds the word.
  EXPECT_EQ(review.Register(i, u"う<", dictionary, file, save), ReviewStatus::InvalidReading);
  EXPECT_EQ(review.Register(i, u"うわて", dictionary, file, save), ReviewStatus::Registered);
  EXPECT_EQ(review.Register(i, u"うわて", dictionary, file, save), ReviewStatus::AlreadyRegistered);
  // The word is there with another form. The entry must stay as it was, which the list read back
  // from the file confirms below.
  EXPECT_EQ(review.Register(i, u"かみて", dictionary, file, save), ReviewStatus::RegisteredOtherwise);
  const Dictionary written = LoadDictionaryFile(file);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Word, u"上手");
  EXPECT_EQ(written[0].Rubi, u"上手<うわて>");
  // The next pass reads the word as registered, and it is no longer doubtful.
  doc.SetDictionary(written);
  // The registered word takes effect only with a new pass, after the document has been given the
  // list.
  Annotate();
  EXPECT_NE(Text().find(u"上手<うわて>に"), std::u16string::npos);
  EXPECT_EQ(Find(u"上手"), -1);
  // A file that cannot be read is said, not overwritten.
  const auto folder = dir / "folder.ini";
  // A folder in the file's place makes reading fail.
  std::filesystem::create_directory(folder);
  // 日本 was not registered, so it is still marked after the new pass and gives a valid index.
  EXPECT_EQ(review.Register(Find(u"日本"), u"やまと", dictionary, folder, save),
            ReviewStatus::DictionaryFailed);
  EXPECT_FALSE(review.LastError().empty());
}

// Without a pass the session stays usable: its list is empty, so moving finds nothing and index 0
// is out of range for Choose and Options alike.
TEST_F(ReviewSessionTest, NothingToReviewWithoutAPass) {
  Document fresh;
  ReviewSession none(fresh);
  EXPECT_EQ(none.Load(), ReviewStatus::NotAnnotated);
  EXPECT_EQ(none.Next(0), ReviewStatus::NoMarks);
  ReviewChange change;
  EXPECT_EQ(none.Choose(0, u"か", &change), ReviewStatus::NoSuchMark);
  EXPECT_TRUE(none.Options(0).empty());
}

}  // namespace
}  // namespace kanasoe
