#include "clipboard/capture_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <stdexcept>

#include "clipboard/tests/capture_fakes.h"

namespace kanasoe {
namespace {

using Outcome = CaptureController::Outcome;

// Order matters: the log comes before the fakes that refer to it, and the capture comes last
// because it keeps references to the fakes; it is also destroyed first. The raw `wait` pointer
// stays usable because the capture that owns it lives as long as the test.
class CaptureTest : public ::testing::Test {
 protected:
  CallLog log;
  FakeHost host{log};
  FakeClipboard clipboard;
  FakeKeys keys;
  FakeRaiser raiser{log};
  FakeWait* wait = new FakeWait;  // owned by the capture; the test ends each wait
  CaptureController capture{host, clipboard, keys, raiser, nullptr, std::unique_ptr<CaptureWait>(wait)};
};

// One row: what is on the clipboard (no value for content without text), in the editor and held
// down, and the outcome a single look must give.
struct ConditionCase {
  const char* name;
  std::optional<QString> clipboard;
  QString editor;
  int storedKey;
  std::set<int> down;
  bool rightButton;
  bool busy;
  Outcome outcome;
};

TEST_F(CaptureTest, CapturesOnlyWhenAllThreeConditionsHold) {
  const QString text = QStringLiteral("漢字を書く");
  const ConditionCase cases[] = {
      {"key held", text, "", 16, {16}, false, false, Outcome::Captured},
      {"right button", text, "", 16, {}, true, false, Outcome::Captured},
      {"no key", text, "", 16, {}, false, false, Outcome::KeyUp},
      {"another key", text, "", 16, {17}, false, false, Outcome::KeyUp},
      {"the stored key", text, "", 'K', {'K'}, false, false, Outcome::Captured},
      {"same as editor", text, text, 16, {16}, false, false, Outcome::SameAsEditor},
      {"same as editor, right button", text, text, 16, {}, true, false, Outcome::SameAsEditor},
      {"part of the editor", text, text + "です", 16, {16}, false, false, Outcome::Captured},
      {"no text (an image)", std::nullopt, "", 16, {16}, false, false, Outcome::NoText},
      {"empty text", QString(), "x", 16, {16}, false, false, Outcome::NoText},
      {"a pass runs", text, "", 16, {16}, false, true, Outcome::Busy},
  };
  // The same controller serves every row, and a captured row leaves the fake editor holding the
  // text with a star, so each row sets all inputs afresh.
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.calls.clear();
    clipboard.text = c.clipboard;
    host.editorText = c.editor;
    host.key = c.storedKey;
    host.busy = c.busy;
    keys.down = c.down;
    keys.rightButton = c.rightButton;
    EXPECT_EQ(capture.LookAtClipboard(), c.outcome);
    if (c.outcome == Outcome::Captured) {
      // The order is part of the check: the window is in front before the question is asked, and
      // is kept above until staging has ended.
      EXPECT_EQ(log.calls, (QStringList{"forward", "save?", "stage " + text, "end above", "unnamed"}));
    } else {
      EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(',').toStdString();
    }
  }
}

TEST_F(CaptureTest, LooksAHundredMillisecondsLaterWithoutStoppingTheWindow) {
  keys.down = {16};
  clipboard.Copy(QStringLiteral("猫"));
  // The change only plans a look: the copy returns to the event loop.
  EXPECT_EQ(capture.Looks(), 0);
  EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(',').toStdString();
  EXPECT_TRUE(capture.Waiting());
  EXPECT_EQ(wait->lastMs, 100);
  wait->Elapse();
  EXPECT_EQ(capture.Looks(), 1);
  EXPECT_FALSE(capture.Waiting());
  EXPECT_TRUE(log.calls.contains(QStringLiteral("stage 猫")));
}

TEST_F(CaptureTest, ABurstOfCopiesIsLookedAtOnceWithTheLastText) {
  keys.down = {16};
  for (const char* t : {"一", "二", "三", "四"}) clipboard.Copy(QString::fromUtf8(t));
  EXPECT_EQ(wait->starts, 1);  // the later copies are seen by the look already planned
  wait->Elapse();
  EXPECT_EQ(capture.Looks(), 1);
  EXPECT_FALSE(capture.Waiting());  // and no second look follows
  EXPECT_EQ(log.calls.filter(QStringLiteral("stage")), QStringList{QStringLiteral("stage 四")});
}

// The program's wait: a timer of the event loop, which keeps running.
TEST(TimerWaitTest, CallsOnceAfterItsTimeWhileTheEventLoopRuns) {
  TimerWait wait;
  int ticks = 0;
  QTimer other;
  QObject::connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
  other.start(10);
  QElapsedTimer clock;
  clock.start();
  int calls = 0;
  qint64 calledAt = -1;
  // Started at the call, it ends after a second call would have come.
  TimerWait after;
  bool afterEnded = false;
  wait.Start(CaptureController::kWaitMs, [&] {
    ++calls;
    calledAt = clock.elapsed();
    if (calls == 1) after.Start(2 * CaptureController::kWaitMs, [&] { afterEnded = true; });
  });
  EXPECT_TRUE(wait.Active());
  EXPECT_EQ(calls, 0);  // not at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
  EXPECT_GE(calledAt, CaptureController::kWaitMs - 1);  // never early
  EXPECT_GE(ticks, 1);  // the event loop ran during the wait
  EXPECT_FALSE(wait.Active());
  ASSERT_TRUE(QTest::qWaitFor([&] { return afterEnded; }, 5000));
  EXPECT_EQ(calls, 1);  // once
}

TEST_F(CaptureTest, CopiesDuringACaptureStartNoSecondOne) {
  keys.down = {16};
  QList<Outcome> inner;
  // Collects only looks reported while the capture runs, so the outer look's own report stays out.
  QObject::connect(&capture, &CaptureController::Looked,
                   [&inner, this](Outcome o) { if (capture.Capturing()) inner << o; });
  host.whileStaging = [&] {
    // The pass lets events run; copies keep arriving meanwhile.
    for (int i = 0; i < 3; ++i) {
      clipboard.Copy(QStringLiteral("次%1").arg(i));
      // The outer Elapse cleared its callback before calling it, so each copy can start a wait of
      // its own here.
      wait->Elapse();  // its wait ends while the pass still runs
    }
  };
  clipboard.Copy(QStringLiteral("最初"));
  wait->Elapse();
  EXPECT_TRUE(log.calls.contains(QStringLiteral("unnamed")));
  EXPECT_EQ(inner.size(), 3);
  for (Outcome o : inner) EXPECT_EQ(o, Outcome::Busy);
  EXPECT_EQ(log.calls.filter(QStringLiteral("stage")), QStringList{QStringLiteral("stage 最初")});
  EXPECT_FALSE(capture.Capturing());

  // Once it has ended, the next copy with the key held is captured again.
  host.whileStaging = nullptr;
  // The fake editor now holds "最初*" and its busy flag is clear again, so this text differs and can
  // be captured.
  clipboard.Copy(QStringLiteral("後"));
  wait->Elapse();
  EXPECT_TRUE(log.calls.contains(QStringLiteral("stage 後")));
}

TEST_F(CaptureTest, AFailingPassStillEndsKeepingTheWindowAbove) {
  keys.down = {16};
  host.whileStaging = [] { throw std::runtime_error("no reading service"); };
  clipboard.text = QStringLiteral("字");
  EXPECT_EQ(capture.LookAtClipboard(), Outcome::Captured);
  // The log ends here: after the failure the document is not made unnamed, and the exception does
  // not leave the look.
  EXPECT_EQ(log.calls.last(), QStringLiteral("end above"));
  EXPECT_FALSE(capture.Capturing());
}

}  // namespace
}  // namespace kanasoe
