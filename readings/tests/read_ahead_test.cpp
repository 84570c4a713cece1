// The read-ahead: each text's result in the order taken, the queue's bounds,
// and the hand-over between the helper thread and the caller.
#include "readings/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kanasoe {
namespace {

// A text's result (its length, and who worked it out) in the ReadAhead tests.
struct Worked {
  size_t Length = 0;
  int Runner = -1;
};

// Offers `count` texts (1, 2, … units long) as a pass does, a few ahead of
// the one taken, and checks each one's result; how many were offered.
size_t TakeInOrder(ReadAhead<Worked>& ahead, int count) {
  std::vector<std::u16string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back(std::u16string(i, u'字'));
  size_t offered = 0;
  for (const std::u16string& text : texts) {
    while (offered < texts.size() && ahead.Foresee(texts[offered])) ++offered;
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, text.size());
  }
  return offered;
}

TEST(ReadAhead, GivesEachForeseenTextItsResultInOrder) {
  ReadAhead<Worked> ahead(
      [](std::u16string_view text, Worked& w, ReadAhead<Worked>::Runner runner) {
        w = {text.size(), runner};
      },
      4, 1000);
  EXPECT_EQ(TakeInOrder(ahead, 40), 40u);
}

TEST(ReadAhead, KeepsTheQueueWithinItsLimits) {
  ReadAhead<Worked> ahead([](std::u16string_view t, Worked& w, auto) { w.Length = t.size(); }, 3, 20);
  EXPECT_TRUE(ahead.Foresee(u"一"));
  EXPECT_TRUE(ahead.Foresee(u"二二"));
  EXPECT_TRUE(ahead.Foresee(u"一"));  // waits already: not queued twice
  EXPECT_TRUE(ahead.Foresee(u"三三三"));
  EXPECT_FALSE(ahead.Foresee(u"四四四四"));  // full
  Worked w;
  ahead.Take(u"一", w);
  EXPECT_TRUE(ahead.Foresee(u"四四四四"));  // room again
  ahead.Take(u"二二", w);
  EXPECT_FALSE(ahead.Foresee(std::u16string(14, u'長')));  // 3 + 4 + 14 units: too many
  EXPECT_TRUE(ahead.Foresee(std::u16string(13, u'長')));
  ahead.Take(u"三三三", w);
  ahead.Take(u"四四四四", w);
  ahead.Take(std::u16string(13, u'長'), w);
  EXPECT_TRUE(ahead.Foresee(std::u16string(100, u'長')));  // alone, however long
}

// The line in hand goes in only where it is taken next: behind the piece of
// it queued before, or into an empty queue, never behind lines wanted later
// (which taking it would drop, their work lost).
TEST(ReadAhead, QueuesTheLineInHandOnlyWhereItIsTakenNext) {
  std::atomic<int> worked{0};
  ReadAhead<Worked> ahead(
      [&](std::u16string_view t, Worked& w, auto) {
        w.Length = t.size();
        ++worked;
      },
      8, 1000);
  EXPECT_TRUE(ahead.ForeseeAfter(u"一", u""));  // nothing waits
  EXPECT_TRUE(ahead.ForeseeAfter(u"二二", u"一"));
  EXPECT_TRUE(ahead.Foresee(u"三三三"));  // a line ahead
  EXPECT_FALSE(ahead.ForeseeAfter(u"四四四四", u"二二"));  // would stand behind 三三三
  EXPECT_FALSE(ahead.ForeseeAfter(u"四四四四", u""));
  EXPECT_TRUE(ahead.ForeseeAfter(u"二二", u"九"));  // queued already
  EXPECT_TRUE(ahead.ForeseeAfter(u"五五五五五", u"三三三"));
  const std::pair<const char16_t*, size_t> asked[] = {
      {u"一", 1}, {u"二二", 2}, {u"四四四四", 4}, {u"三三三", 3}, {u"五五五五五", 5}};
  for (const auto& [text, length] : asked) {
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, length);
  }
  EXPECT_EQ(worked, 5);  // each once: nothing was dropped and worked again
}

// Texts asked for out of the foreseen order, or never foreseen, are worked
// out all the same; the ones skipped over are dropped, and one never
// foreseen leaves the queue as it is.
TEST(ReadAhead, WorksOutWhatWasNotForeseen) {
  ReadAhead<Worked> ahead([](std::u16string_view t, Worked& w, auto) { w.Length = t.size(); }, 4, 1000);
  for (const char16_t* text : {u"一", u"二二", u"三三三", u"四四四四"}) ASSERT_TRUE(ahead.Foresee(text));
  const std::pair<const char16_t*, size_t> asked[] = {
      {u"二二", 2}, {u"五五五五五", 5}, {u"三三三", 3}, {u"一", 1}};
  for (const auto& [text, length] : asked) {
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, length);
  }
  // "一" was dropped when "二二" was taken; "四四四四" still waits.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ahead.Foresee(std::u16string(i + 6, u'六')));
  EXPECT_FALSE(ahead.Foresee(u"九"));
  Worked w;
  ahead.Take(u"四四四四", w);
  EXPECT_EQ(w.Length, 4u);
  EXPECT_TRUE(ahead.Foresee(u"九"));
}

TEST(ReadAhead, HandsBackWhatTheWorkThrew) {
  ReadAhead<Worked> ahead(
      [](std::u16string_view t, Worked& w, auto) {
        if (t == u"悪") throw std::runtime_error("no memory");
        w.Length = t.size();
      },
      4, 1000);
  for (const char16_t* text : {u"良", u"悪", u"良良"}) ASSERT_TRUE(ahead.Foresee(text));
  Worked w;
  ahead.Take(u"良", w);
  EXPECT_THROW(ahead.Take(u"悪", w), std::runtime_error);
  ahead.Take(u"良良", w);
  EXPECT_EQ(w.Length, 2u);
  EXPECT_THROW(ahead.Take(u"悪", w), std::runtime_error);  // not foreseen: worked out here
}

// With slow work both threads take part, and nothing is lost or repeated.
TEST(ReadAhead, BothThreadsWork) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: nothing runs in parallel";
  std::atomic<int> runs[2] = {0, 0};
  ReadAhead<Worked> ahead(
      [&](std::u16string_view t, Worked& w, ReadAhead<Worked>::Runner runner) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        w = {t.size(), runner};
        ++runs[runner];
      },
      8, 10000);
  EXPECT_EQ(TakeInOrder(ahead, 60), 60u);
  EXPECT_EQ(runs[0] + runs[1], 60);
  EXPECT_GT(runs[ReadAhead<Worked>::kHelper], 10);
  EXPECT_GT(runs[ReadAhead<Worked>::kCaller], 10);
}

// Work that the helper thread is slow over, for `text` only: it says when it
// has begun, takes a while, then writes the result at the last moment, so
// that a caller that takes or drops the item without waiting for it reads
// (or frees) what the helper still writes. Under AddressSanitizer such a
// caller is a use after free; without it, the checks below see it.
struct SlowHelper {
  std::u16string Text;
  std::atomic<bool> Begun{false};
  std::atomic<bool> Finished{false};

  ReadAhead<std::vector<int>>::Work Work() {
    return [this](std::u16string_view text, std::vector<int>& result,
                  ReadAhead<std::vector<int>>::Runner runner) {
      const bool slow = text == Text && runner == ReadAhead<std::vector<int>>::kHelper;
      if (slow) {
        Begun = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      result.assign(1000, static_cast<int>(text.size()));  // fills the item's own storage
      if (slow) Finished = true;
    };
  }

  void WaitUntilBegun() const {
    while (!Begun) std::this_thread::yield();
  }
};

// Taking the text the helper is working on waits for the whole result.
TEST(ReadAhead, TakingWhatTheHelperWorksOnWaitsForIt) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: no helper thread";
  SlowHelper slow{u"一二三"};
  ReadAhead<std::vector<int>> ahead(slow.Work(), 4, 1000);
  ASSERT_TRUE(ahead.Foresee(u"一二三"));
  slow.WaitUntilBegun();
  std::vector<int> result;
  ahead.Take(u"一二三", result);
  EXPECT_TRUE(slow.Finished);
  EXPECT_EQ(result, std::vector<int>(1000, 3));
}

// Taking a later text drops the ones before it; one the helper is working
// on goes only once the helper is done with it.
TEST(ReadAhead, DroppingWhatTheHelperWorksOnWaitsForIt) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: no helper thread";
  SlowHelper slow{u"一二三"};
  ReadAhead<std::vector<int>> ahead(slow.Work(), 4, 1000);
  ASSERT_TRUE(ahead.Foresee(u"一二三"));
  ASSERT_TRUE(ahead.Foresee(u"四五"));
  slow.WaitUntilBegun();
  std::vector<int> result;
  ahead.Take(u"四五", result);  // "一二三" skipped over: dropped
  EXPECT_TRUE(slow.Finished);
  EXPECT_EQ(result, std::vector<int>(1000, 2));
  // The dropped text's units left the queue with it: two texts filling its
  // whole room go in.
  EXPECT_TRUE(ahead.Foresee(std::u16string(500, u'長')));
  EXPECT_TRUE(ahead.Foresee(std::u16string(500, u'短')));
}

}  // namespace
}  // namespace kanasoe
