// What real passes leave behind reads the same from the text as from the
// annotation state: the window may take either.
#include <gtest/gtest.h>

#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "ruby/ruby_text.h"
#include "ruby/tests/ruby_notation.h"

namespace kanasoe::ruby {
namespace {

// Everyday text with the awkward parts: runs at both ends, numbers, a kanji
// MeCab does not know (𠮷), brackets of every style already in the text,
// marks typed by hand, Latin and empty lines. Readings the user bracketed
// by hand are left out: only the text can see them.
const Lines kText = {
    u"吾輩は猫である。名前はまだ無い。",
    u"どこで生れたかとんと見当がつかぬ。",
    u"",
    u"東京（とうきょう）へ行った。二〇二四年の春、3月14日に桜を見た。",
    u"\xD842\xDFB7野家で牛丼<大盛>を食べた[注]。{会議}は午後",
    u"★印と●印と◆印の説明。学校で漢字を習う",
    u"ABC 漢字 a<b> & \"引用\" 終",
    u"行った先で見た景色は美しかった",
};

struct Variant {
  std::u16string brackets;
  std::u16string mark;
  int exceptLevel;
  bool dictionary;
};

TEST(RubyAgreement, BracketReaderMatchesTheStateOnRealPasses) {
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  ASSERT_TRUE(service);
  ASSERT_EQ(service->Open(), S_OK);
  const Variant variants[] = {
      {u"<>", u"", 0, false},   {u"()", u"", 0, false}, {u"[]", u"★", 0, false},
      {u"{}", u"●", 2, false},  {u"<>", u"◆", 0, true}, {u"()", u"", 6, true},
  };
  for (const auto& v : variants) {
    AnnotationSettings settings;
    settings.RubiChar = v.brackets;
    settings.KanjiMark = v.mark;
    settings.ExceptRubiLevel = v.exceptLevel;
    if (v.dictionary) settings.Dic = {{u"行った", u"行<い>った"}, {u"景色", u"景色<けしき>"}};
    Lines lines = kText;
    AnnotationState state;
    AnnotateLines(lines, settings, *service, state);

    const RubyText fromState = FromAnnotationState(lines, state);
    const RubyText fromText = FromBrackets(lines, v.brackets, v.mark);
    ASSERT_EQ(fromState.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(fromText[i], fromState[i])
          << Utf16ToUtf8(v.brackets) << " " << Utf16ToUtf8(v.mark) << " level " << v.exceptLevel
          << "\n  line: " << Utf16ToUtf8(lines[i]) << "\n  text: " << testing::Show(fromText[i])
          << "\n state: " << testing::Show(fromState[i]);
    }
    // Every annotation but the failed ones became ruby.
    size_t readings = 0;
    for (size_t i = 0; i < state.LineCount(); ++i)
      for (const RunRecord& run : state.Runs(i)) readings += run.Reading() != u"?";
    EXPECT_EQ(RubyCount(fromState), readings);
    EXPECT_GT(readings, 3u);
  }
  service->Close();
}

TEST(RubyAgreement, TheFirstLineReadsAsExpected) {
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  ASSERT_TRUE(service);
  ASSERT_EQ(service->Open(), S_OK);
  Lines lines = {u"★印の吾輩は猫である。\xD842\xDFB7野"};
  AnnotationState state;
  AnnotationSettings settings;
  settings.KanjiMark = u"★";
  AnnotateLines(lines, settings, *service, state);
  EXPECT_EQ(FromAnnotationState(lines, state)[0],
            testing::Notation(u"★【印|しるし】の【吾輩|わがはい】は【猫|ねこ】である。\xD842\xDFB7野"))
      << Utf16ToUtf8(lines[0]);
  service->Close();
}

}  // namespace
}  // namespace kanasoe::ruby
