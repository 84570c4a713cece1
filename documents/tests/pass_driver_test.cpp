// The one pass driver: every way in reads the reading service ahead, lines
// refused are offered again, and the document's lines are split as the
// window splits them.
#include "documents/pass_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;

// A service that reads ahead: it takes up to `room` lines at once and makes
// room as the pass comes to them. It notes, for every line handed over,
// whether it had been offered before.
class ForeseeingService : public FakeReadingService {
 public:
  explicit ForeseeingService(size_t room)
      : FakeReadingService({{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}}), room_(room) {}
  bool ReadsAhead() const override { return true; }
  bool Foresee(std::u16string_view line) override {
    if (queue_.size() >= room_) return false;
    queue_.emplace_back(line);
    offered.emplace_back(line);
    return true;
  }
  void SetContext(std::u16string_view line) override {
    const auto found = std::find(queue_.begin(), queue_.end(), line);
    handed.push_back(found != queue_.end());
    if (found != queue_.end()) queue_.erase(queue_.begin(), found + 1);
  }
  std::vector<bool> handed;           // per line: foreseen before it was in hand
  std::vector<std::u16string> offered;  // in order

 private:
  size_t room_;
  std::deque<std::u16string> queue_;
};

// Lines that tell apart: 漢字0, 東京1, 漢字2 …
Lines NumberedLines(size_t n) {
  Lines lines;
  for (size_t i = 0; i < n; ++i) {
    std::u16string line = i % 2 ? u"東京" : u"漢字";
    for (char c : std::to_string(i)) line += char16_t(c);
    lines.push_back(line);
  }
  return lines;
}

class Collect : public LineWriter {
 public:
  void Piece(const AnnotationState& state, size_t line) override {
    text += state.AfterRubiSL[line];
    ++pieces;
  }
  void LineEnd(std::string_view lineBreak) override {
    text += std::u16string(lineBreak.begin(), lineBreak.end());
  }
  bool Ok() const override { return pieces < stopAfter; }
  std::u16string text;
  size_t pieces = 0, stopAfter = SIZE_MAX;
};

// Every way a document goes through the driver: the window's lines and a
// text read whole (named files, the batch).
enum class Way { kWindow, kText };

std::u16string Annotate(Way way, const Lines& lines, IFELanguage& service) {
  if (way == Way::kWindow) {
    Lines text = lines;
    AnnotationState state;
    PassOfLines(text, {}, service, state);
    return JoinLines(text, u"\n");
  }
  const std::u16string whole = JoinLines(lines, u"\r\n");
  DocumentTextInput input(whole);
  Collect writer;
  RunPass(input, {}, service, writer);
  return writer.text;
}

TEST(PassDriver, EveryWayInOffersTheLinesAheadToTheService) {
  const Lines lines = NumberedLines(80);
  std::vector<std::u16string> outputs;
  for (Way way : {Way::kWindow, Way::kText}) {
    SCOPED_TRACE(way == Way::kWindow ? "window" : "text");
    for (size_t room : {size_t{1}, size_t{5}, size_t{100}}) {
      SCOPED_TRACE(room);
      ForeseeingService service(room);
      const std::u16string out = Annotate(way, lines, service);
      outputs.push_back(out);
      // Every line but the first was offered before the pass came to it,
      // once each and in order, however little room the service had.
      ASSERT_EQ(service.handed.size(), lines.size());
      EXPECT_FALSE(service.handed[0]);
      EXPECT_EQ(std::count(service.handed.begin() + 1, service.handed.end(), false), 0);
      EXPECT_EQ(service.offered, Lines(lines.begin() + 1, lines.end()));
      size_t units = 0;
      for (const auto& line : lines) units += line.size() + (way == Way::kText ? 2 : 0);
      EXPECT_EQ(service.expected, std::vector<size_t>{units});
    }
  }
  // The same text comes out every way, whatever the service took ahead.
  for (const std::u16string& out : outputs) EXPECT_EQ(out, outputs.front());
  EXPECT_EQ(outputs.front().substr(0, 10), u"漢字<?>0\n東京<");
}

TEST(PassDriver, NoMoreLinesAheadThanItsLimit) {
  const Lines lines = NumberedLines(100);
  ForeseeingService service(1000);
  Lines text = lines;
  AnnotationState state;
  size_t mostAhead = 0;
  PassOfLines(text, {}, service, state, [&] {
    mostAhead = std::max(mostAhead, service.offered.size() - (service.handed.size() - 1));
  });
  EXPECT_EQ(mostAhead, kPassLinesAhead);
}

TEST(PassDriver, TheWindowKeepsTheRecordOfEveryLine) {
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  Lines text{u"漢字", u"", u"謎の漢字"};
  AnnotationState state;
  PassOfLines(text, {}, service, state);
  EXPECT_EQ(text, (Lines{u"漢字<かんじ>", u"", u"謎<?>の漢字<かんじ>"}));
  ASSERT_EQ(state.LineCount(), 3u);
  EXPECT_EQ(state.RubiCount(0), 1);
  EXPECT_EQ(state.RubiCount(1), 0);
  ASSERT_EQ(state.RubiCount(2), 2);
  EXPECT_EQ(state.RubiPos(2, 0), 1);
  EXPECT_EQ(state.RubiPos(2, 1), 7);
  EXPECT_EQ(state.RubiErrCount(), 1);
  // A second pass records its lines anew.
  Lines again{u"漢字"};
  PassOfLines(again, {}, service, state);
  EXPECT_EQ(state.LineCount(), 1u);
  EXPECT_EQ(state.RubiErrCount(), 0);
}

TEST(PassDriver, ADocumentsTextIsSplitAsTheWindowSplitsIt) {
  for (std::u16string_view text :
       {u"", u"a", u"a\r\nb", u"a\rb\n", u"\n", u"a\n\n", u"\r\r\n\n", u"a\u2028b\r"}) {
    SCOPED_TRACE(std::u16string(text).size());
    DocumentTextInput input(text);
    // Looking ahead takes nothing away.
    Lines ahead;
    for (size_t k = 0; auto line = input.Ahead(k); ++k) ahead.emplace_back(*line);
    Lines taken;
    std::u16string line;
    std::string_view lineBreak;
    while (input.Next(line, lineBreak)) {
      EXPECT_EQ(lineBreak, "\n");  // a document's every line ends in a break
      taken.push_back(line);
    }
    EXPECT_EQ(taken, SplitLines(text));
    EXPECT_EQ(ahead, taken);
    EXPECT_EQ(input.ExpectedUnits(), text.size());
  }
}

TEST(PassDriver, StopsReadingOnceTheOutputFails) {
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  const std::u16string text = u"漢字\n漢字\n漢字\n漢字\n";
  DocumentTextInput input(text);
  Collect writer;
  writer.stopAfter = 2;
  const PassResult result = RunPass(input, {}, service, writer);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(writer.text, u"漢字<かんじ>\n漢字<かんじ>\n");
  EXPECT_EQ(service.requests.size(), 2u);
}

TEST(PassDriver, FailuresAreCountedAcrossLines) {
  FakeReadingService service(std::map<std::u16string, std::u16string>{{u"漢字", u"かんじ"}});
  const std::u16string text = u"謎\n漢字\n謎と謎";
  DocumentTextInput input(text);
  Collect writer;
  EXPECT_EQ(RunPass(input, {}, service, writer).Failures, 3);
  EXPECT_EQ(writer.text, u"謎<?>\n漢字<かんじ>\n謎<?>と謎<?>\n");
}

}  // namespace
}  // namespace kanasoe
