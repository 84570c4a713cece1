// Restyling annotated text from the settings menu: brackets and marks
// rewritten in place, the pass run again where marks come or go, the
// exclusion level and the colour applied to the text on show.
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/tests/record_arrays.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

class RestyleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Counts the connections to the reading service: a rewrite in place opens none.
    form->SetReadingService([this] {
      ++passes;
      return MeCabFactory()();
    });
  }
  QByteArray Config() const {
    QFile file(form->DataFolder() + QStringLiteral("Config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
  }
  int passes = 0;
};

TEST_F(RestyleTest, OtherBracketsAreWrittenInPlace) {
  ASSERT_EQ(Annotate(QStringLiteral("漢字を書く龘")), QStringLiteral("漢字<かんじ>を書<か>く龘<?>\n"));
  const AnnotationState before = form->Doc().Annotation();
  const QString failedLines = Child<FailedLinesBox>(*form, "MemoErrLines")->List();

  Item(*form, "MenuRubiChar0")->trigger();  // already chosen: nothing at all
  EXPECT_EQ(Config(), "none");

  Item(*form, "MenuRubiChar1")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字(かんじ)を書(か)く龘(?)\n"));
  const AnnotationState& after = form->Doc().Annotation();
  EXPECT_EQ(testing::ArraysOf(after).RubiPos, testing::ArraysOf(before).RubiPos);
  EXPECT_EQ(testing::RubiOf(after, 0), (std::vector<std::u16string>{u"(かんじ)", u"(か)", u"(?)"}));
  EXPECT_EQ(after.AfterRubiSL, Lines{u"漢字(かんじ)を書(か)く龘(?)"});
  EXPECT_EQ(after.BeforeRubiSL, before.BeforeRubiSL);
  EXPECT_EQ(after.RubiErrCount(), 1);
  EXPECT_EQ(Child<FailedLinesBox>(*form, "MemoErrLines")->List(), failedLines);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Config(), "[RubiChar]\r\nValue=1\r\n");
  // Still the unchanged output of a pass: coloured, and open to further restyles.
  EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));
  EXPECT_EQ(ColourAt(1), QColor(Qt::black));
  EXPECT_FALSE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  EXPECT_FALSE(form->IsBusy());
  EXPECT_TRUE(Editor(*form)->isEnabled());
  EXPECT_TRUE(Editor(*form)->WordWrap());

  Item(*form, "MenuRubiChar3")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字{かんじ}を書{か}く龘{?}\n"));
}

TEST_F(RestyleTest, SwappedMarkLeavesDictionaryAnnotationsAlone) {
  Item(*form, "MenuMarkStar")->trigger();  // nothing annotated yet: only the setting
  UseDictionary({{u"へ行った", u"へ行<い>った"}});
  ASSERT_EQ(Annotate(QStringLiteral("東京へ行った\n漢字")),
            QStringLiteral("★東京<とうきょう>へ行<い>った\n★漢字<かんじ>\n"));
  const auto marks = testing::ArraysOf(form->Doc().Annotation()).KanjiMarkPos;

  Item(*form, "MenuMarkShikaku")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("◆東京<とうきょう>へ行<い>った\n◆漢字<かんじ>\n"));
  EXPECT_EQ(testing::ArraysOf(form->Doc().Annotation()).KanjiMarkPos, marks);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(ColourAt(0), QColor(255, 0, 0));  // marks are coloured like readings
  EXPECT_EQ(Config(), "[KanjiMark]\r\nValue=3\r\n");
}

TEST_F(RestyleTest, MarkSwitchedOnOrOffRunsThePassAgain) {
  struct Case {
    const char* from;
    const char* to;
    QString text;
  };
  const Case cases[] = {
      {"MenuNoMark", "MenuMarkMaru", QStringLiteral("●漢字<かんじ>を●書<か>く\n")},
      {"MenuMarkStar", "MenuNoMark", QStringLiteral("漢字<かんじ>を書<か>く\n")},
  };
  for (const Case& c : cases) {
    Item(*form, c.from)->trigger();
    Annotate(QStringLiteral("漢字を書く"));
    const int before = passes;
    Item(*form, c.to)->trigger();
    EXPECT_EQ(Editor(*form)->Text(), c.text);
    EXPECT_EQ(passes, before + 1);
    EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, Lines{u"漢字を書く"});
    EXPECT_FALSE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  }
}

TEST_F(RestyleTest, AfterAnEditOnlyTheSettingChanges) {
  Annotate(QStringLiteral("漢字"));
  Type(QStringLiteral("漢字を読む"));
  Item(*form, "MenuRubiChar2")->trigger();
  Item(*form, "MenuMarkStar")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字を読む"));
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Config(), "[RubiChar]\r\nValue=2\r\n[KanjiMark]\r\nValue=1\r\n");

  form->Btn1Click();  // the next pass takes the new choices
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("★漢字[かんじ]を★読[よ]む\n"));
}

TEST_F(RestyleTest, NewColourRepaintsTheReadings) {
  Annotate(QStringLiteral("漢字"));
  Item(*form, "MenuRubiColorBlue")->trigger();
  EXPECT_EQ(ColourAt(3), QColor(0, 0, 255));
  EXPECT_EQ(ColourAt(0), QColor(Qt::black));
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Config(), "[RubiColor]\r\nValue=3\r\n");
}

TEST_F(RestyleTest, NewExclusionLevelRunsThePassAgain) {
  ASSERT_EQ(Annotate(QStringLiteral("山と漢字")), QStringLiteral("山<やま>と漢字<かんじ>\n"));
  Item(*form, "MenuExceptRubi1")->trigger();  // 山 is learned in grade 1, 漢 in grade 3
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("山と漢字<かんじ>\n"));
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(form->Doc().Settings().ExceptRubiLevel, 1);
  EXPECT_EQ(Config(), "[ExceptRubi]\r\nValue=1\r\n");

  // A level that leaves the text bare, then one that does not: the readings come back.
  Item(*form, "MenuExceptRubi3")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("山と漢字\n"));
  Item(*form, "MenuAllRubi")->trigger();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("山<やま>と漢字<かんじ>\n"));
  EXPECT_EQ(passes, 4);
}

}  // namespace
}  // namespace kanasoe
