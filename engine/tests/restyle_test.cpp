#include "engine/restyle.h"

#include <gtest/gtest.h>

#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

struct Annotated {
  Lines lines;
  AnnotationState state;
};

Annotated Annotate(Lines lines, AnnotationSettings settings) {
  testing::FakeReadingService service(
      {{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}, {u"東京へ", u"とうきょうへ"}});
  Annotated a{std::move(lines), {}};
  AnnotateLines(a.lines, settings, service, a.state);
  return a;
}

TEST(RewriteBrackets, ChangesOnlyTheRecordedBrackets) {
  AnnotationSettings settings;
  settings.Dic = {{u"行った", u"行<い>った<x>"}};
  Annotated a = Annotate({u"漢字", u"未知", u"東京", u"行った"}, settings);
  ASSERT_EQ(a.lines, (Lines{u"漢字<かんじ>", u"未知<?>", u"東京<とうきょう>", u"行<い>った<x>"}));
  RewriteBrackets(a.state, a.lines, u"()");
  EXPECT_EQ(a.lines, (Lines{u"漢字(かんじ)", u"未知(?)", u"東京(とうきょう)", u"行(い)った<x>"}));
  EXPECT_EQ(a.state.Rubi(0, 0), u"(かんじ)");
  EXPECT_EQ(a.state.RubiPos(0, 0), 2);
}

TEST(SwapMarks, LeavesDictionaryAnnotationsAlone) {
  AnnotationSettings settings;
  settings.KanjiMark = u"★";
  settings.Dic = {{u"行った", u"行<い>った"}};
  Annotated a = Annotate({u"東京へ行った漢字"}, settings);
  ASSERT_EQ(a.lines[0], u"★東京<とうきょう>へ行<い>った★漢字<かんじ>");
  SwapMarks(a.state, a.lines, u'◆');
  EXPECT_EQ(a.lines[0], u"◆東京<とうきょう>へ行<い>った◆漢字<かんじ>");
}

}  // namespace
}  // namespace kanasoe
