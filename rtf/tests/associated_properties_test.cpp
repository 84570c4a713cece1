// Associated character properties (\ab, \ai, \afs, \af) and the font classes
// they belong to (\loch, \hich, \dbch), with the files LibreOffice writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rtf/rtf_reader.h"

namespace kanasoe::rtf {
namespace {

// Size and weight of a character, as the reader formats it.
struct Look {
  double points;
  bool bold;
  bool italic;
  friend bool operator==(const Look&, const Look&) = default;
};

std::ostream& operator<<(std::ostream& os, const Look& look) {
  return os << look.points << " pt" << (look.bold ? " bold" : "") << (look.italic ? " italic" : "");
}

// The look of the run holding `c`.
Look LookOf(const Document& document, char16_t c) {
  for (const Paragraph& paragraph : document.paragraphs)
    for (const Run& run : paragraph.runs)
      if (run.text.find(c) != std::u16string::npos)
        return {run.format.pointSize, run.format.bold, run.format.italic};
  ADD_FAILURE() << "no run holds the character";
  return {};
}

const Look kPlain{12, false, false};
const Look kBold20{20, true, false};

struct ClassCase {
  const char* name;
  std::string group;  // one group holding 漢 and x
  Look kanji, latin;
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class FontClasses : public testing::TestWithParam<ClassCase> {};

TEST_P(FontClasses, GiveTheTextThePropertiesOfTheClassInForce) {
  const Document document = ReadRtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times;}})" +
                                    GetParam().group + R"(\par})");
  EXPECT_EQ(LookOf(document, u'漢'), GetParam().kanji);
  EXPECT_EQ(LookOf(document, u'x'), GetParam().latin);
}

// LibreOffice reads every case where the class the properties were given in
// is the class the text stands in as this reader does.
INSTANTIATE_TEST_SUITE_P(
    Rules, FontClasses,
    testing::Values(
        // As LibreOffice writes bold 20 pt Japanese.
        ClassCase{"DoubleByte", R"({\dbch\afs40\ab\dbch \u28450?x})", kBold20, kBold20},
        ClassCase{"LowAnsiBeforeAnyClassIsNamed", R"({\afs40\ab \u28450?x})", kBold20, kBold20},
        ClassCase{"LowAnsi", R"({\loch\afs40\ab\loch \u28450?x})", kBold20, kBold20},
        ClassCase{"HighAnsi", R"({\hich\ai\afs40\hich \u28450?x})", {20, false, true},
                  {20, false, true}},
        ClassCase{"ItalicUnderDoubleByte", R"({\dbch\ai\dbch \u28450?x})", {12, false, true},
                  {12, false, true}},
        // Given for another class than the one the text stands in.
        ClassCase{"LowAnsiPropertiesLeaveDoubleByteText", R"({\loch\afs40\ab\dbch \u28450?x})",
                  kPlain, kPlain},
        ClassCase{"EachClassKeepsItsOwn",
                  R"({\loch\afs40\ab\dbch\ai \u28450?{\loch x}})", {12, false, true}, kBold20},
        // The one given last counts.
        ClassCase{"PlainAfterAssociated", R"({\dbch\afs40\ab \b0\fs24 \u28450?x})", kPlain, kPlain},
        ClassCase{"AssociatedAfterPlain", R"({\b\fs40\dbch\ab0\afs24 \u28450?x})", kPlain, kPlain},
        ClassCase{"PlainStillCountsForTheOtherClasses",
                  R"({\b\fs40\dbch\ab0\afs24 \u28450?{\loch x}})", kPlain, kBold20},
        // For right-to-left and complex-script text only: not this text's.
        ClassCase{"RightToLeft", R"({\rtlch\ab\afs40 \ltrch \u28450?x})", kPlain, kPlain},
        ClassCase{"ComplexScript", R"({\fcs1\ab\afs40 \fcs0 \u28450?x})", kPlain, kPlain},
        // Groups keep their own; \plain resets them.
        ClassCase{"GroupEnds", R"({{\dbch\afs40\ab\dbch}\dbch \u28450?x})", kPlain, kPlain},
        ClassCase{"PlainResets", R"({\dbch\afs40\ab\dbch\plain\dbch \u28450?x})", kPlain, kPlain},
        ClassCase{"InnerGroupInherits", R"({\dbch\afs40\ab\dbch{\u28450?x}})", kBold20, kBold20}));

TEST(AssociatedFont, NamesTheFontAndCodePageOfTheClassInForce) {
  const std::string fonts =
      R"({\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 MS Mincho;}{\f2\fcharset2 Symbol;}})";
  // Word: the associated fonts of the other classes, then the class of the
  // text with its plain font.
  Document document = ReadRtf(R"({\rtf1\ansi\deff0)" + fonts +
                              R"(\loch\af0\hich\af0\dbch\af1 \'82\'a0{\loch\af0\dbch\af1\hich\f2 \'b7}})");
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const std::vector<rtf::Run>& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, u"あ");  // Shift_JIS, by the double-byte class's font
  EXPECT_EQ(runs[0].format.fontFamily, u"MS Mincho");
  EXPECT_EQ(runs[1].text, u"•");  // the Symbol font's bullet: the plain font counts
  EXPECT_EQ(runs[1].format.fontFamily, u"Symbol");
}

std::string Fixture(const char* name) {
  std::ifstream in(std::string(KANASOE_RTF_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Files LibreOffice wrote from documents with bold 20 pt Japanese; it reads
// them back as the expected .format files beside them say.
TEST(LibreOfficeFiles, KeepBoldAndSizeOnJapaneseText) {
  const Document bold20 = ReadRtf(Fixture("lo_ja_bold20.rtf"));
  ASSERT_FALSE(bold20.paragraphs.empty());
  ASSERT_FALSE(bold20.paragraphs[0].runs.empty());
  EXPECT_EQ(bold20.paragraphs[0].runs[0].text, u"漢字を書く");
  EXPECT_EQ(LookOf(bold20, u'漢'), kBold20);
  EXPECT_EQ(LookOf(bold20, u'普'), kPlain);
  EXPECT_EQ(LookOf(bold20, u'斜'), (Look{12, false, true}));
  EXPECT_EQ(LookOf(bold20, u'四'), (Look{14, false, false}));

  // Asian and Western properties apart: LibreOffice writes each script's run
  // in its own class.
  const Document byScript = ReadRtf(Fixture("lo_ja_by_script.rtf"));
  EXPECT_EQ(LookOf(byScript, u'漢'), kBold20);     // \dbch\afs40\ab
  EXPECT_EQ(LookOf(byScript, u'L'), kPlain);       // its Western half is plain
  EXPECT_EQ(LookOf(byScript, u'欧'), kPlain);      // and the other way round
  EXPECT_EQ(LookOf(byScript, u'B'), (Look{16, true, false}));
  EXPECT_EQ(LookOf(byScript, u'両'), (Look{12, true, true}));  // \dbch\i\ab
}

}  // namespace
}  // namespace kanasoe::rtf
