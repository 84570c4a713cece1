#include "ruby/printed_notes.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "ruby/ruby_writers.h"

namespace kanasoe::ruby {
namespace {

// A printed line as text: ruby as base(reading), a page break as "/".
std::string Describe(const RubyLine& line) {
  std::u16string out;
  for (const Segment& s : line) {
    for (char16_t c : s.Base) out += c == kPageBreak ? u'/' : c;
    if (s.IsRuby()) out += u"(" + s.Reading + u")";
  }
  return Utf16ToUtf8(out);
}

struct Case {
  RubyLine Line;
  const char* Printed;
};

TEST(PrintedLine, PrintsCharactersBreaksPagesSetsDotsAndDropsOtherNotes) {
  const Case cases[] = {
      {{{u"彼は※［＃「てへん＋劣」、第3水準1-84-77］く"}}, "彼は挘く"},
      {{{u"※［＃「火＋華」、第3水準1-87-62］子", u"あきこ"}}, "燁子(あきこ)"},
      {{{u"※［＃「土へん＋竒」、U+57FC、278-1］"}}, "埼"},
      {{{u"大※［＃「言＋墟のつくり」、149-15］"}}, "大※"},  // no code: the ※ it is printed as
      {{{u"［＃３字下げ］第一章［＃「第一章」は中見出し］"}}, "第一章"},
      {{{u"前［＃改ページ］後"}}, "前/後"},
      {{{u"［＃改丁］"}}, "/"},
      {{{u"そう云った［＃「云った」に傍点］の"}}, "そう云(﹅)っ(﹅)た(﹅)の"},
      {{{u"白い［＃「白い」に白ゴマ傍点］"}}, "白(﹆)い(﹆)"},
      // A kanji with a reading keeps it; the kana after it get the dots.
      {{{u"町", u"まち"}, {u"には［＃「町には」に傍点］"}}, "町(まち)に(﹅)は(﹅)"},
      // Words the line does not end with get nothing; the note still goes.
      {{{u"そう［＃「云った」に傍点］"}}, "そう"},
      // A note holding kanji and 《》 is not printed.
      {{{u"漢字"}, {u"［＃「漢字《かんじ》」は底本では「感じ」］"}}, "漢字"},
      {{{u"ただの［文字］"}}, "ただの［文字］"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(PrintedLine(c.Line)), c.Printed) << c.Printed;
}

TEST(PrintedLine, ALineWithoutNotesComesBackAsItIs) {
  const RubyLine line = {{u"漢字", u"かんじ"}, {u"を［書く］"}};
  EXPECT_EQ(PrintedLine(line), line);
}

TEST(HtmlPage, EmphasisIsTextEmphasisAndAPageBreakStartsAPage) {
  std::string html;
  AppendHtmlLine(html, {{u"そう云った［＃「云った」に傍点］。［＃改ページ］次"}});
  EXPECT_EQ(html,
            "そう<em style=\"font-style: normal; text-emphasis: sesame; -webkit-text-emphasis: "
            "sesame\">云った</em>。</p>\n<p style=\"break-before: page\">次");
}

TEST(NovelLine, NotesStayAsWritten) {
  const std::u16string note = u"［＃「漢字《かんじ》」は底本では「感じ」］";
  EXPECT_EQ(NovelLine({{note + u"《史記》"}}), note + u"｜《史記》");
}

TEST(RubyRtf, PrintsNotesAndBreaksPages) {
  const std::string rtf = RubyRtf({{{u"前［＃改ページ］※［＃「土へん＋竒」、U+57FC、278-1］"}}}, {});
  EXPECT_NE(rtf.find("\\page "), std::string::npos);
  EXPECT_NE(rtf.find("\\u22524"), std::string::npos);  // 埼
  EXPECT_EQ(rtf.find("\\u65339"), std::string::npos);  // no ［ of a note
}

}  // namespace
}  // namespace kanasoe::ruby
