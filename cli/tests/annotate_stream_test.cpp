// A stream annotated line by line gives its caller the stream back with the
// exception mask it had, however the annotating ends.
#include "cli/annotate_stream.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

#include "cli/stream_lines.h"
#include "cli/tests/failing_input.h"
#include "engine/mecab_service.h"

namespace kanasoe::cli {
namespace {

class Collect : public LineWriter {
 public:
  explicit Collect(bool outOfMemory) : outOfMemory_(outOfMemory) {}
  void Piece(const AnnotationState& state, std::size_t line) override {
    if (outOfMemory_) throw std::bad_alloc();
    text += state.AfterRubiSL[line];
  }
  void LineEnd(std::string_view lineBreak) override {
    text += std::u16string(lineBreak.begin(), lineBreak.end());
  }
  std::u16string text;

 private:
  bool outOfMemory_;
};

TEST(AnnotateStream, GivesTheStreamBackWithItsExceptionMask) {
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  ASSERT_TRUE(service && service->Open() == S_OK);
  enum class End { kDone, kFailed, kOutOfMemory };
  struct Case {
    const char* name;
    std::string bytes;
    bool breaksOff;    // the input fails after `bytes`
    bool outOfMemory;  // the writer runs out of memory
    End end;
  };
  const Case cases[] = {
      {"to the end", "漢字を書く\n", false, false, End::kDone},
      {"stopped by bad UTF-8", "漢字\n\xFF\n", false, false, End::kFailed},
      {"broken off", "漢字を書く\n", true, false, End::kFailed},
      {"out of memory", "漢字を書く\n", false, true, End::kOutOfMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailingInput failing(c.bytes);
    std::istringstream whole(c.bytes);
    // The stream only borrows its buffer, so both sources are declared before it and outlive it.
    std::istream in(c.breaksOff ? static_cast<std::streambuf*>(&failing) : whole.rdbuf());
    Collect writer(c.outOfMemory);
    // Stays kFailed when AnnotateStream returns with Ok false; the other two ends are set
    // explicitly.
    End end = End::kFailed;
    try {
      if (AnnotateStream(in, "input", {}, *service, writer).Ok) end = End::kDone;
    } catch (const std::bad_alloc&) {
      end = End::kOutOfMemory;
    }
    EXPECT_EQ(end, c.end);
    // A new stream has the mask goodbit, so any bit set for the annotating and not taken back
    // shows here, also after the exception has passed through.
    EXPECT_EQ(in.exceptions(), std::ios::goodbit);
  }
  service->Close();
}

// The stream's lines as the pass takes them: each with its own break, the
// mark dropped, and lines ahead at hand only where reading ahead is allowed
// (or where they came with the line in hand, split at a CR).
TEST(StreamLines, GivesEachLineWithItsBreakAndLooksAheadWhereAllowed) {
  struct Case {
    std::string bytes;
    std::vector<std::pair<std::u16string, std::string>> lines;
  } cases[] = {
      {"", {}},
      {"a", {{u"a", ""}}},
      {"\xEF\xBB\xBF" "a\n", {{u"a", "\n"}}},
      {"a\r\nb\n\nc", {{u"a", "\r\n"}, {u"b", "\n"}, {u"", "\n"}, {u"c", ""}}},
      {"a\rb\r", {{u"a", "\r"}, {u"b", "\r"}}},
      {"a\r\rb\r\n", {{u"a", "\r"}, {u"", "\r"}, {u"b", "\r\n"}}},
      {"漢字\n", {{u"漢字", "\n"}}},
  };
  for (const Case& c : cases) {
    for (bool readAhead : {false, true}) {
      SCOPED_TRACE(c.bytes + (readAhead ? " ahead" : ""));
      std::istringstream in(c.bytes);
      StreamLines lines(in, "input", readAhead);
      std::vector<std::pair<std::u16string, std::string>> taken;
      std::u16string line;
      std::string_view lineBreak;
      while (lines.Next(line, lineBreak)) {
        // What is ahead is what comes next.
        if (const auto ahead = lines.Ahead(0); ahead && taken.size() + 1 < c.lines.size()) {
          EXPECT_EQ(*ahead, c.lines[taken.size() + 1].first);
        } else if (readAhead) {
          EXPECT_EQ(taken.size() + 1, c.lines.size());  // the last line: nothing ahead
        }
        taken.emplace_back(line, lineBreak);
      }
      EXPECT_EQ(taken, c.lines);
      EXPECT_EQ(lines.Error(), "");
    }
  }
  // Without reading ahead, only the lines that came in the same piece of
  // input are at hand: a person typing is never waited for.
  std::istringstream in("a\rb\nc\n");
  StreamLines lines(in, "input", false);
  std::u16string line;
  std::string_view lineBreak;
  ASSERT_TRUE(lines.Next(line, lineBreak));
  EXPECT_EQ(lines.Ahead(0), std::u16string_view(u"b"));
  EXPECT_EQ(lines.Ahead(1), std::nullopt);
}

TEST(StreamLines, NamesTheByteWhereUtf8GoesWrong) {
  std::istringstream in("漢字\nab\xFF\n");
  StreamLines lines(in, "input", true);
  std::u16string line;
  std::string_view lineBreak;
  ASSERT_TRUE(lines.Next(line, lineBreak));
  EXPECT_EQ(lines.Ahead(0), std::u16string_view());  // offered as nothing
  EXPECT_FALSE(lines.Next(line, lineBreak));
  EXPECT_EQ(lines.Error(), "input: invalid UTF-8 at byte offset 9");
}

}  // namespace
}  // namespace kanasoe::cli
