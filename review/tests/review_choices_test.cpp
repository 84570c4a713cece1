// A reading chosen once for the whole text, taken back and made again, and
// the review's progress, over a real pass (MeCab's IPADIC) where every run
// of 上手 and 生 is doubtful.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "base/text_lines.h"
#include "review/review_session.h"
#include "review/tests/unsure_service.h"

namespace kanasoe {
namespace {

// 上手 five times: read by the sources three times (one on each line and
// one more), once in the text's own ruby and once in a word of the user
// dictionary; 生 read い before き and before け, and う.
const std::u16string kText =
    u"上手に歌った。上手な人だ。\n"
    u"彼は上手<かみて>から出た。上手投げで勝つ。\n"
    u"生きる。上手に書く。生ける。生まれる。";
// The pass's lines start at 0, 34 and 75 here, and the readings じょうず at 3, 20 and 85. The text
// ends in a line break that the input does not have.
const std::u16string kAnnotated =
    u"上手<じょうず>に歌<うた>った。上手<じょうず>な人<ひと>だ。\n"
    u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
    u"生<い>きる。上手<じょうず>に書<か>く。生<い>ける。生<う>まれる。\n";

// The members are public because the cases are lambdas that reach them through a reference to the
// fixture.
class ReviewChoicesTest : public ::testing::Test {
 public:
  void SetUp() override {
    setenv("KANASOE_EDICT", "", 1);  // the readings of IPADIC alone
    service = test::UnsureMeCab({{u"上手", u"うわて"}, {u"生", u"なま"}});
    // A failed assertion ends SetUp with no service, which is why TearDown checks the pointer.
    ASSERT_TRUE(service) << "the MeCab dictionary " << DefaultMeCabDictionaryDir();
    ASSERT_EQ(service->Open(), S_OK);
    DocumentSettings settings;
    // The 上手 in this word gets its reading from the user dictionary, so choosing everywhere has to
    // leave it alone, although it is read うわて too.
    settings.Dic = {{u"上手投げ", u"上手<うわて>投<な>げ"}};
    doc.SetSettings(settings);
    Annotate();
  }
  void TearDown() override {
    if (service) service->Close();
  }
  // Runs a new pass and loads it, which also clears marks, counts and undo steps. The cases call
  // it to start from the same state.
  void Annotate() {
    doc.Annotate(SplitLines(kText), *service);
    ASSERT_EQ(review.Load(), ReviewStatus::Loaded);
  }
  // This is the document's own state, not an editor's text. The cases keep a separate copy for
  // that and compare the two.
  std::u16string Text() const { return JoinLines(doc.Annotation().AfterRubiSL, u"\n"); }
  // `nth` counts from 0 and goes down only on a matching base. In a fresh pass the marks of 生 have
  // the indexes 2, 4 and 5, so asking for the third gives 5.
  int Find(std::u16string_view base, int nth = 0) const {
    for (int i = 0; i < review.Count(); ++i)
      if (review.Marks()[size_t(i)].Base == base && nth-- == 0) return i;
    return -1;
  }
  std::vector<std::u16string> MarkedBases() const {
    std::vector<std::u16string> bases;
    for (const ReviewMark& m : review.Marks()) bases.push_back(m.Base);
    return bases;
  }
  // The editor's text, changed as the session says (from the last change).
  static void ApplyTo(std::u16string& text, const std::vector<ReviewChange>& changes) {
    // The ranges are all measured in the text before any change, so the last is made first.
    // Starting with the one at 3 would displace those at 20 and 85.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      text.replace(size_t(it->Start), size_t(it->End - it->Start), it->Text);
  }
  // Checks the places against the text given, which must use the < and > brackets.
  void ExpectMarksInStep(const std::u16string& text) const {
    for (const ReviewMark& m : review.Marks()) {
      EXPECT_EQ(text.substr(size_t(m.BaseStart), m.Base.size()), m.Base);
      EXPECT_EQ(text.substr(size_t(m.ReadingStart), size_t(m.End - m.ReadingStart)), u"<" + m.Reading + u">");
    }
  }
  // Every change in the list is what the text holds.
  static bool Holds(const std::u16string& text, const std::vector<ReviewChange>& held) {
    // An empty list holds for any text, so the cases also check that a list is not held before the
    // redo.
    for (const ReviewChange& c : held)
      if (text.compare(size_t(c.Start), size_t(c.End - c.Start), c.Text) != 0) return false;
    return true;
  }

  std::unique_ptr<IFELanguage> service;
  Document doc;
  // Declared after `doc`, since the session keeps a reference to it from its construction on.
  ReviewSession review{doc};
};

// Checks the starting point the other cases build on: if the dictionary read the text differently,
// this fails first.
TEST_F(ReviewChoicesTest, ThePassAsTheCasesExpectIt) {
  ASSERT_EQ(Text(), kAnnotated);
  EXPECT_EQ(MarkedBases(), (std::vector<std::u16string>{u"上手", u"上手", u"生", u"上手", u"生", u"生"}));
  EXPECT_EQ(review.Checked(), 0);
}

struct Case {
  const char* name;
  std::function<void(ReviewChoicesTest&)> act;
  // Compared with the document's state. In the case that is out of step, the editor's text differs
  // from it and is checked inside the case.
  std::u16string text;                // the pass's result afterwards (the editor's too)
  std::vector<std::u16string> marks;  // the kanji still marked
  int checked;
  int changed;                        // LastChanged
};

// Applies the changes to `editor` when one is given; nullptr is for cases that look at the
// document alone.
ReviewStatus Everywhere(ReviewChoicesTest& t, int mark, std::u16string_view reading,
                        std::u16string* editor) {
  std::vector<ReviewChange> changes;
  const ReviewStatus status = t.review.ChooseEverywhere(mark, reading, &changes);
  if (editor) ReviewChoicesTest::ApplyTo(*editor, changes);
  return status;
}

TEST_F(ReviewChoicesTest, Cases) {
  using S = ReviewStatus;
  const std::vector<Case> cases = {
      {"every run of the word read as this one, in one step; the text's ruby and the dictionary's stand",
       [](auto& t) {
         // The editor's copy is changed only through the returned list, so its equality with the
         // document shows that the list and the recorded choice agree.
         std::u16string editor = t.Text();
         EXPECT_EQ(Everywhere(t, t.Find(u"上手", 1), u"うわて", &editor), S::ChosenEverywhere);
         EXPECT_EQ(editor, t.Text());
       },
       u"上手<うわて>に歌<うた>った。上手<うわて>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<い>きる。上手<うわて>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"生", u"生", u"生"}, 3, 3},
      {"a run chosen one by one keeps its choice",
       [](auto& t) {
         ReviewChange c;
         // The third 上手 is settled by itself first, so the wider choice then changes two runs,
         // while three count as checked.
         EXPECT_EQ(t.review.Choose(t.Find(u"上手", 2), u"かみて", &c), S::Chosen);
         EXPECT_EQ(Everywhere(t, t.Find(u"上手"), u"うわて", nullptr), S::ChosenEverywhere);
       },
       u"上手<うわて>に歌<うた>った。上手<うわて>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<い>きる。上手<かみて>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"生", u"生", u"生"}, 3, 2},
      {"a single kanji: only before the same kana, and only where read the same",
       [](auto& t) { EXPECT_EQ(Everywhere(t, t.Find(u"生"), u"いき", nullptr), S::ChosenEverywhere); },
       u"上手<じょうず>に歌<うた>った。上手<じょうず>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<いき>きる。上手<じょうず>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"上手", u"上手", u"上手", u"生", u"生"}, 1, 1},
      {"the reading it has already: marks go, nothing changes",
       [](auto& t) { EXPECT_EQ(Everywhere(t, t.Find(u"上手"), u"じょうず", nullptr), S::ChosenEverywhere); },
       kAnnotated, {u"生", u"生", u"生"}, 3, 0},
      {"undo brings every run and mark back; redo makes it again",
       [](auto& t) {
         std::u16string editor = t.Text();
         ASSERT_EQ(Everywhere(t, t.Find(u"上手"), u"うわて", &editor), S::ChosenEverywhere);
         const std::u16string after = editor;
         // Taken before the undo, because the list describes the step at the back of the undo
         // list, and Undo removes it.
         const std::vector<ReviewChange> before = t.review.TextAfterUndo();
         std::vector<ReviewChange> changes;
         EXPECT_EQ(t.review.Undo(&changes), S::Undone);
         ApplyTo(editor, changes);
         EXPECT_EQ(editor, kAnnotated);
         EXPECT_EQ(t.Text(), kAnnotated);
         EXPECT_TRUE(Holds(editor, before));
         // The three settled marks are back beside the three of 生 that were left, and the checked
         // count has gone back to 0.
         EXPECT_EQ(t.review.Count(), 6);
         EXPECT_EQ(t.review.Checked(), 0);
         t.ExpectMarksInStep(editor);
         EXPECT_EQ(t.review.Undo(&changes), S::NothingToUndo);
         const std::vector<ReviewChange> redone = t.review.TextAfterRedo();
         // Before the redo the text still has じょうず where the step would put うわて, so the check must
         // fail here and pass after it.
         EXPECT_FALSE(Holds(editor, redone));
         EXPECT_EQ(t.review.Redo(&changes), S::Redone);
         ApplyTo(editor, changes);
         // The redo has to give the same text as the first time, through changes worked out anew.
         EXPECT_EQ(editor, after);
         EXPECT_TRUE(Holds(editor, redone));
         EXPECT_EQ(t.review.Redo(&changes), S::NothingToUndo);
       },
       u"上手<うわて>に歌<うた>った。上手<うわて>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<い>きる。上手<うわて>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"生", u"生", u"生"}, 3, 3},
      {"undo of single choices, last first, and the text holds what they say",
       [](auto& t) {
         std::u16string editor = t.Text();
         ReviewChange c;
         // The later run is chosen first, so the next choice shortens the text before it. The
         // second change is applied to a text that already holds the first.
         ASSERT_EQ(t.review.Choose(t.Find(u"生"), u"なま", &c), S::Chosen);
         ApplyTo(editor, {c});
         ASSERT_EQ(t.review.Choose(t.Find(u"上手"), u"うわて", &c), S::Chosen);
         ApplyTo(editor, {c});
         EXPECT_EQ(t.review.Checked(), 2);
         std::vector<ReviewChange> changes;
         const std::vector<ReviewChange> held = t.review.TextAfterUndo();
         // Only the choice for 上手 is taken back; 生 keeps なま and one run stays checked.
         ASSERT_EQ(t.review.Undo(&changes), S::Undone);
         ApplyTo(editor, changes);
         EXPECT_TRUE(Holds(editor, held));
         EXPECT_EQ(t.review.Checked(), 1);
         EXPECT_EQ(editor, t.Text());
         t.ExpectMarksInStep(editor);
       },
       u"上手<じょうず>に歌<うた>った。上手<じょうず>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<なま>きる。上手<じょうず>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"上手", u"上手", u"上手", u"生", u"生"}, 1, 0},
      {"F8 goes past the runs checked",
       [](auto& t) {
         ASSERT_EQ(Everywhere(t, t.Find(u"上手"), u"うわて", nullptr), S::ChosenEverywhere);
         // Starting from -1 would also find a mark at 0, so reaching 生 shows that the marks of 上手
         // are gone.
         ASSERT_EQ(t.review.Next(-1), S::Moved);
         EXPECT_EQ(t.review.Marks()[size_t(t.review.Current())].Base, u"生");
         // Next looks strictly after the place, so passing the current mark's own start moves to
         // the following mark.
         ASSERT_EQ(t.review.Next(t.review.Marks()[size_t(t.review.Current())].Start), S::Moved);
         EXPECT_EQ(t.review.Current(), 1);
         // The second 生 stands after the last 上手: nothing checked was stopped at.
         EXPECT_GT(t.review.Marks()[1].Start, int(t.Text().find(u"上手<うわて>に書")));
       },
       u"上手<うわて>に歌<うた>った。上手<うわて>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<い>きる。上手<うわて>に書<か>く。生<い>ける。生<う>まれる。\n",
       {u"生", u"生", u"生"}, 3, 3},
      {"progress: a typed edit in a mark and all checked count; a restyle keeps the count",
       [](auto& t) {
         ReviewChange c;
         ASSERT_EQ(t.review.Choose(t.Find(u"生", 2), u"うま", &c), S::Chosen);
         // Load after a change of brackets sets the count anew from the runs' records, so the 1
         // shows that the choice was kept there.
         t.doc.ChangeBrackets(1);
         ASSERT_EQ(t.review.Load(), S::Loaded);
         EXPECT_EQ(t.review.Checked(), 1);
         EXPECT_EQ(t.review.ClearAll(), S::AllChecked);
         // One run was chosen and five marks were left, which makes 6.
         EXPECT_EQ(t.review.Checked(), 6);
         // Goes back to the first bracket style, so that the text can be compared with the
         // expected one written with < and >.
         t.doc.ChangeBrackets(0);
         ASSERT_EQ(t.review.Load(), S::Loaded);
         EXPECT_EQ(t.review.Checked(), 6);
       },
       u"上手<じょうず>に歌<うた>った。上手<じょうず>な人<ひと>だ。\n"
       u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
       u"生<い>きる。上手<じょうず>に書<か>く。生<い>ける。生<うま>まれる。\n",
       {}, 6, 0},
      {"out of step with the pass: the marked runs of the word only, in the text",
       [](auto& t) {
         t.doc.Edited();
         // An edit of no units moves no mark, yet it puts the session out of step, which is what
         // this case needs.
         EXPECT_EQ(t.review.Edited(0, 0, 0, 0), S::Untouched);
         std::u16string editor = t.Text();
         EXPECT_EQ(Everywhere(t, t.Find(u"上手"), u"うわて", &editor), S::ChosenInText);
         EXPECT_EQ(t.Text(), kAnnotated);  // the pass's state is no longer the text's
         EXPECT_EQ(editor, u"上手<うわて>に歌<うた>った。上手<うわて>な人<ひと>だ。\n"
                           u"彼<かれ>は上手<かみて>から出<で>た。上手<うわて>投<な>げで勝<か>つ。\n"
                           u"生<い>きる。上手<うわて>に書<か>く。生<い>ける。生<う>まれる。\n");
         // The marks are checked against the editor's copy, as the document's text was not
         // changed.
         t.ExpectMarksInStep(editor);
       },
       kAnnotated, {u"生", u"生", u"生"}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new pass, so no choice or undo step carries over from the one before.
    Annotate();
    c.act(*this);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(MarkedBases(), c.marks);
    EXPECT_EQ(review.Checked(), c.checked);
    EXPECT_EQ(review.LastChanged(), c.changed);
    // Skipped when the document is no longer annotated: the marks then fit the edited text and not
    // the pass's.
    if (doc.IsAnnotated()) ExpectMarksInStep(Text());
  }
}

TEST_F(ReviewChoicesTest, RefusedAsAChoiceIs) {
  std::vector<ReviewChange> changes;
  // Six marks are loaded, so 99 is out of range. The next call has a valid mark but a reading with
  // a bracket.
  EXPECT_EQ(review.ChooseEverywhere(99, u"うわて", &changes), ReviewStatus::NoSuchMark);
  EXPECT_EQ(review.ChooseEverywhere(0, u"う<", &changes), ReviewStatus::InvalidReading);
  EXPECT_EQ(Text(), kAnnotated);
  // A refused choice must leave no step behind, or an undo would take back something that was not
  // done.
  EXPECT_EQ(review.Undo(&changes), ReviewStatus::NothingToUndo);
}

}  // namespace
}  // namespace kanasoe
