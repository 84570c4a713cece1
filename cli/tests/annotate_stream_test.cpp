// A stream annotated line by line gives its caller the stream back with the
// exception mask it had, however the annotating ends.
#include "cli/annotate_stream.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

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
    std::istream in(c.breaksOff ? static_cast<std::streambuf*>(&failing) : whole.rdbuf());
    Collect writer(c.outOfMemory);
    End end = End::kFailed;
    try {
      if (AnnotateStream(in, "input", {}, *service, writer).Ok) end = End::kDone;
    } catch (const std::bad_alloc&) {
      end = End::kOutOfMemory;
    }
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(in.exceptions(), std::ios::goodbit);
  }
  service->Close();
}

}  // namespace
}  // namespace kanasoe::cli
