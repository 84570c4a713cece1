/*
 * Pins down the encoding detector at three levels: the final answer for a sample in memory, the
 * verdict and score of the single tests, and how much of a stream or file is sampled. The first
 * two run from tables whose rows carry raw bytes and the expected result. Many expected answers
 * follow from comparing scores, so a change to what one test adds can alter the answer for text in
 * another encoding.
 */
#include "encoding/encode_detect.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "encoding/tests/test_bytes.h"

namespace kanasoe {
namespace {

using test::Bytes;

// 日本語 in each encoding.
constexpr std::string_view kNihongoSJIS = "\x93\xFA\x96\x7B\x8C\xEA";
// These bytes also pass as Shift_JIS, where 0xFC 0xCB is the one double-byte character and scores
// 2 against 6 for EUC-JP. Cases that skip the EUC test rely on this.
constexpr std::string_view kNihongoEUC = "\xC6\xFC\xCB\xDC\xB8\xEC";
// Read as Shift_JIS this scores 6, from three pairs with half-width katakana between them, against
// 9 as UTF-8.
constexpr std::string_view kNihongoUTF8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// `expected` is written as the number of the encoding code, with -1 for undecided.
struct DetectCase {
  const char* name;
  std::string bytes;
  TEncodeSkip skip;
  int32_t expected;
};

void PrintTo(const DetectCase& c, std::ostream* out) { *out << test::BytesForName(c.bytes); }

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

class DetectBufferEncodingTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectBufferEncodingTest, NamesTheEncoding) {
  const DetectCase& c = GetParam();
  const auto bytes = Bytes(c.bytes);
  EXPECT_EQ(DetectBufferEncoding(bytes, c.skip), c.expected) << test::Hex(bytes);
}

// Samples with zero bytes pass an explicit length, as a plain literal would stop at the first one.
// Equal best scores give -1: eight bytes of the UTF-8 sample score 6 both as UTF-8, whose third
// character is cut, and as Shift_JIS. A failed test still competes with the score it had reached:
// "C++ " leaves 4 for UTF-7, which beats a Shift_JIS score of 2, ties with 4 and loses to 6. Bytes
// 0xB1 0xB2 0xB3 go to EUC-JP because half-width katakana scores nothing in Shift_JIS, while the
// first two make an EUC pair.
INSTANTIATE_TEST_SUITE_P(
    Samples, DetectBufferEncodingTest,
    testing::Values(
        DetectCase{"Empty", "", 0, -1},
        DetectCase{"SevenBitTextIsUndecided", "Hello, world.\r\n", 0, -1},
        // Marks
        DetectCase{"UTF32LEMarkBeatsUTF16", std::string("\xFF\xFE\x00\x00", 4), 0, 7},
        DetectCase{"UTF32BEMark", std::string("\x00\x00\xFE\xFF\x00\x00\x00\x41", 8), 0, 8},
        DetectCase{"UTF16LEMark", std::string("\xFF\xFE\x41\x00", 4), 0, 3},
        DetectCase{"UTF16LEMarkAlone", "\xFF\xFE", 0, 3},
        DetectCase{"UTF16LEMarkThreeBytes", std::string("\xFF\xFE\x00", 3), 0, 3},
        DetectCase{"UTF16BEMark", std::string("\xFE\xFF\x00\x41", 4), 0, 4},
        DetectCase{"UTF8MarkAlone", "\xEF\xBB\xBF", 0, 6},
        DetectCase{"UTF8MarkCutShort", "\xEF\xBB", 0, -1},  // Shift_JIS and EUC-JP both score 2
        DetectCase{"UTF8MarkBeforeShiftJIS", Cat("\xEF\xBB\xBF", kNihongoSJIS), 0, 6},
        DetectCase{"MarkIgnoredWhenSkipped", std::string("\xFF\xFE\x41\x00", 4), esBOM, -1},
        // ISO-2022-JP escapes
        DetectCase{"JISKanjiIn", "\x1B$B$3$s\x1B(B", 0, 2},
        DetectCase{"JISAsciiIn", "abc\x1B(B", 0, 2},
        DetectCase{"JISRomanIn", "\x1B(Jabc", 0, 2},
        DetectCase{"JISKatakanaIn", "\x1B(I12", 0, 2},
        DetectCase{"JISOldKanjiIn", "\x1B$@$3", 0, 2},
        DetectCase{"JISSupplementIn", "\x1B$(D01", 0, 2},
        DetectCase{"JIS1990KanjiIn", "\x1B&@\x1B$B", 0, 2},
        DetectCase{"JISEscapeCutByTheSample", "abc\x1B$", 0, -1},
        DetectCase{"JISEscapeBehindEightBitByte", Cat("\x82\xA0", "\x1B$B$3\x1B(B"), 0, 0},
        DetectCase{"JISSkipped", "\x1B$B$3$s\x1B(B", esJIS, -1},
        // Scored tests
        DetectCase{"ShiftJIS", std::string(kNihongoSJIS), 0, 0},
        DetectCase{"ShiftJISHalfWidthKatakanaReadsAsEUC", "\xB1\xB2\xB3", 0, 1},
        DetectCase{"ShiftJISStrayA0", "\x93\xFA\xA0\x96\x7B", 0, -1},
        DetectCase{"ShiftJISSkipped", std::string(kNihongoSJIS), esSJIS, -1},
        DetectCase{"EUC", std::string(kNihongoEUC), 0, 1},
        DetectCase{"EUCThreeByte", "\x8F\xB0\xA1", 0, 1},
        DetectCase{"EUCSkippedLeavesShiftJIS", std::string(kNihongoEUC), esEUC, 0},
        DetectCase{"UTF8", std::string(kNihongoUTF8), 0, 5},
        DetectCase{"UTF8CutCharacterTiesWithShiftJIS", std::string(kNihongoUTF8.substr(0, 8)), 0,
                   -1},
        DetectCase{"UTF8SkippedLeavesShiftJIS", std::string(kNihongoUTF8), esUTF8, 0},
        DetectCase{"UTF7", "a+bcd-e", 0, 9},
        DetectCase{"UTF7OpenShiftAtEnd", "a+bc", 0, 9},
        DetectCase{"UTF7ExcludedCharacterAnywhere", "a+bcd-e!", 0, -1},
        DetectCase{"UTF7Skipped", "a+bcd-e", esUTF7, -1},
        DetectCase{"UTF7PartialScoreTiesShiftJIS", Cat("C++ ", "\x93\xFA\x96\x7B"), 0, -1},
        DetectCase{"UTF7PartialScoreBeatsShiftJIS", Cat("C++ ", "\x93\xFA"), 0, -1},
        DetectCase{"ShiftJISBeatsUTF7PartialScore", Cat("C++ ", kNihongoSJIS), 0, 0}),
    [](const testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

TEST(DetectBufferEncodingTest, NoSampleYieldsShiftJISWhenItIsSkipped) {
  // Shift_JIS has code 0, so a result that was merely left at zero would pass for a detection; the
  // skipped test must not win that way.
  for (const std::string_view sample : {kNihongoSJIS, std::string_view("\x82\xA0\x82\xA2"),
                                        std::string_view("\x81\x40\xB1")}) {
    const auto bytes = Bytes(sample);
    EXPECT_NE(DetectBufferEncoding(bytes, esSJIS), kEncodingSJIS) << test::Hex(bytes);
  }
}

TEST(DetectBufferEncodingTest, NegativeLengthIsUndecided) {
  const uint8_t bytes[] = {0xEF, 0xBB, 0xBF};
  // The bytes form a complete UTF-8 mark, so an answer of 6 would mean the negative length had
  // been ignored.
  EXPECT_EQ(DetectBufferEncoding(bytes, -3), -1);
}

// The single tests, with what each leaves in its score.
enum class Scored { SJIS, EUC, UTF8, UTF7 };

// `score` is expected even where `valid` is false, since a failing test does not take back its
// points.
struct ScoredCase {
  const char* name;
  Scored test;
  std::string bytes;
  bool valid;
  int32_t score;
};

void PrintTo(const ScoredCase& c, std::ostream* out) { *out << test::BytesForName(c.bytes); }

class ScoredTest : public testing::TestWithParam<ScoredCase> {};

TEST_P(ScoredTest, ValidatesAndScores) {
  const ScoredCase& c = GetParam();
  const auto bytes = Bytes(c.bytes);
  const int32_t n = static_cast<int32_t>(bytes.size());
  // Starting from 0 makes the final value exactly what this one test added.
  int32_t score = 0;
  bool valid = false;
  switch (c.test) {
    case Scored::SJIS: valid = IsSJIS(bytes.data(), n, 0, score); break;
    case Scored::EUC: valid = IsEUC(bytes.data(), n, 0, score); break;
    case Scored::UTF8: valid = IsUTF8(bytes.data(), n, 0, score); break;
    case Scored::UTF7: valid = IsUTF7(bytes.data(), n, 0, score); break;
  }
  EXPECT_EQ(valid, c.valid) << test::Hex(bytes);
  EXPECT_EQ(score, c.score) << test::Hex(bytes);
}

// A multi-byte character scores its length in bytes: 0x8F 0xA1 0xA1 gives 3 in EUC-JP. One cut off
// by the end of the sample is accepted but adds nothing, though the bytes present must still fit,
// so 0xE3 0x41 fails as UTF-8. The UTF-8 test looks at the byte pattern alone and accepts overlong
// forms and surrogates, unlike the strict IsMultiByteUtf8. UTF-7 scores 2 for the plus and for
// each character of the shift, but not for the closing minus: "+bcd" gives 8.
INSTANTIATE_TEST_SUITE_P(
    Samples, ScoredTest,
    testing::Values(
        ScoredCase{"SJISCutDoubleByte", Scored::SJIS, "\x82\xA0\x82", true, 2},
        ScoredCase{"SJISTrailBelowRange", Scored::SJIS, "\x82\x3F", false, 0},
        ScoredCase{"SJISTrail7F", Scored::SJIS, "\x82\x7F", false, 0},
        ScoredCase{"SJISTrailFD", Scored::SJIS, "\x82\xFD", false, 0},
        ScoredCase{"SJISLeadFD", Scored::SJIS, "\xFD", false, 0},
        ScoredCase{"SJISLead80KeepsEarlierScore", Scored::SJIS, "\x93\xFA\x80", false, 2},
        ScoredCase{"SJISHalfWidthKatakanaScoresNothing", Scored::SJIS, "\xA1\xDF", true, 0},
        ScoredCase{"EUCCutTripleByte", Scored::EUC, "\x8F\xA1", true, 0},
        ScoredCase{"EUCTripleByteBadThird", Scored::EUC, "\x8F\xA1\x41", false, 0},
        ScoredCase{"EUCTripleByte", Scored::EUC, "\x8F\xA1\xA1", true, 3},
        ScoredCase{"EUCHalfWidthKatakana", Scored::EUC, "\x8E\xB1", true, 2},
        ScoredCase{"EUCHalfWidthKatakanaOutOfRange", Scored::EUC, "\x8E\xE0", false, 0},
        ScoredCase{"EUCLeadA0", Scored::EUC, "\xA0", false, 0},
        ScoredCase{"UTF8CutThreeByte", Scored::UTF8, "\xE3\x81\x82\xE3\x81", true, 3},
        ScoredCase{"UTF8CutFourByte", Scored::UTF8, "\xF0\x9F\x98", true, 0},
        ScoredCase{"UTF8CutCharacterStillChecked", Scored::UTF8, "\xE3\x41", false, 0},
        ScoredCase{"UTF8FourByte", Scored::UTF8, "\xF0\x9F\x98\x80", true, 4},
        ScoredCase{"UTF8OverlongAccepted", Scored::UTF8, "\xC0\x80", true, 2},
        ScoredCase{"UTF8SurrogateAccepted", Scored::UTF8, "\xED\xA0\x80", true, 3},
        ScoredCase{"UTF8AboveUnicodeAccepted", Scored::UTF8, "\xF4\x90\x80\x80", true, 4},
        ScoredCase{"UTF8LeadF8", Scored::UTF8, "\xF8\x80", false, 0},
        ScoredCase{"UTF8StrayContinuation", Scored::UTF8, "a\x80", false, 0},
        ScoredCase{"UTF7SpaceInsideShift", Scored::UTF7, "C++ ", false, 4},
        ScoredCase{"UTF7ShiftEndsAtMinus", Scored::UTF7, "a+bcd-e", true, 8},
        ScoredCase{"UTF7MinusOutsideShift", Scored::UTF7, "a-b", true, 0},
        ScoredCase{"UTF7EightBitByte", Scored::UTF7, "+AB\x82", false, 6},
        ScoredCase{"UTF7Backslash", Scored::UTF7, "a\\b", false, 0}),
    [](const testing::TestParamInfo<ScoredCase>& info) { return std::string(info.param.name); });

TEST(ScoredTest, SkippedTestIsInvalidAndScoresNothing) {
  const auto bytes = Bytes("\x93\xFA+AB-\xC6\xFC");
  const int32_t n = static_cast<int32_t>(bytes.size());
  // One score runs through all four calls, so the single check at the end catches a skipped test
  // that added anything.
  int32_t score = 0;
  EXPECT_FALSE(IsSJIS(bytes.data(), n, esSJIS, score));
  EXPECT_FALSE(IsEUC(bytes.data(), n, esEUC, score));
  EXPECT_FALSE(IsUTF8(bytes.data(), n, esUTF8, score));
  EXPECT_FALSE(IsUTF7(bytes.data(), n, esUTF7, score));
  EXPECT_EQ(score, 0);
}

TEST(ScoredTest, AddsToTheScoreItIsGiven) {
  const auto bytes = Bytes(kNihongoSJIS);
  int32_t score = 10;
  EXPECT_TRUE(IsSJIS(bytes.data(), static_cast<int32_t>(bytes.size()), 0, score));
  // The three double-byte characters add 6 to the 10 already there.
  EXPECT_EQ(score, 16);
}

TEST(CheckBOMTest, NeedsTheWholeMarkInsideTheSample) {
  const auto bytes = Bytes(std::string("\xFF\xFE\x00\x00", 4));
  EXPECT_EQ(CheckBOM(bytes.data(), 4, 0), kBomUTF32LE);
  // With the fourth byte outside the sample the UTF-32 mark is incomplete, and the same opening
  // bytes count as the UTF-16 one. The results are mark numbers, not encoding codes: kBomUTF16LE
  // is 2, kEncodingUTF16LE is 3.
  EXPECT_EQ(CheckBOM(bytes.data(), 3, 0), kBomUTF16LE);
  EXPECT_EQ(CheckBOM(bytes.data(), 1, 0), kBomNone);
  EXPECT_EQ(CheckBOM(bytes.data(), 4, esBOM), kBomNone);
}

TEST(IsJISTest, EscapeMustEndInsideTheSample) {
  const auto bytes = Bytes("ab\x1B$B");
  EXPECT_TRUE(IsJIS(bytes.data(), 5, 0));
  // With four bytes the sample ends at "$", before the letter that completes the escape.
  EXPECT_FALSE(IsJIS(bytes.data(), 4, 0));
}

// DetectEncoding over a stream.
TEST(DetectEncodingTest, EmptyStreamIsUndecidedAndUnread) {
  std::istringstream stream("");
  EXPECT_EQ(DetectEncoding(stream, 1024), -1);
  // tellg gives -1 once a stream has failed, so 0 also shows that no read was attempted and
  // failed.
  EXPECT_EQ(stream.tellg(), 0);
}

TEST(DetectEncodingTest, ReadsOnlyTheSampleAndStopsBehindIt) {
  // ASCII for the first 1024 bytes, Shift_JIS after them.
  std::string file(1024, 'a');
  // These bytes lie just past the limit; reading even the first few would turn the undecided
  // answer into Shift_JIS.
  file += kNihongoSJIS;
  std::istringstream stream(file);
  stream.seekg(5);  // the detector starts from the beginning whatever the position
  EXPECT_EQ(DetectEncoding(stream, 1024), -1);
  EXPECT_EQ(stream.tellg(), 1024);
}

TEST(DetectEncodingTest, LimitOfZeroOrBeyondTheSizeReadsEverything) {
  std::string file(1024, 'a');
  file += kNihongoSJIS;
  // The file has 1,030 bytes, so 5000 has to be cut down to its size.
  for (int32_t limit : {0, -5, 5000}) {
    std::istringstream stream(file);
    EXPECT_EQ(DetectEncoding(stream, limit), kEncodingSJIS) << limit;
    // Reaching the end must not put the stream into a failed state, or tellg would give -1 here.
    EXPECT_EQ(stream.tellg(), static_cast<std::streamoff>(file.size())) << limit;
  }
}

TEST(DetectEncodingTest, InMemoryFileUsesTheSameSample) {
  std::string text(1024, 'a');
  text += kNihongoSJIS;
  const auto file = Bytes(text);
  EXPECT_EQ(DetectEncoding(std::span<const uint8_t>(file), 1024), -1);
  EXPECT_EQ(DetectEncoding(std::span<const uint8_t>(file), 0), kEncodingSJIS);
  EXPECT_EQ(DetectEncoding(std::span<const uint8_t>(file), 5000), kEncodingSJIS);
  // A default span has a null data pointer, so the empty file must be settled without touching its
  // bytes.
  EXPECT_EQ(DetectEncoding(std::span<const uint8_t>(), 1024), -1);
}

TEST(DetectEncodingTest, PassesTheSkipSetOn) {
  std::istringstream stream{std::string(kNihongoEUC)};
  // Without the skip flag this sample is EUC-JP; getting the runner-up shows that the flag reached
  // the scored tests.
  EXPECT_EQ(DetectEncoding(stream, 1024, esEUC), kEncodingSJIS);
}

}  // namespace
}  // namespace kanasoe
