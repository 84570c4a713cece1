// The layout job keeps only the pages around the one asked for and makes
// any other again from its checkpoints: the same page as a single layout.
#include "pageview/page_layout_job.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "page/qt/qt_font_metrics.h"

namespace kanasoe::pageview {
namespace {

// Lines of many lengths: short ones, blank ones, and every so often a line
// of a few pages (given to the layout in pieces).
std::shared_ptr<const ruby::RubyText> Mixed(int lines) {
  auto text = std::make_shared<ruby::RubyText>();
  for (int i = 0; i < lines; ++i) {
    ruby::RubyLine line;
    const int runs = i % 97 == 13 ? 400 : i % 7;
    for (int k = 0; k < runs; ++k) {
      line.push_back({u"吾輩", u"わがはい"});
      line.push_back({k % 3 ? u"は猫である。" : u"は「猫」である、abc 12。", u""});
    }
    text->push_back(std::move(line));
  }
  return text;
}

void WaitUntilDone(PageLayoutJob& job) {
  if (job.IsDone()) return;
  QSignalSpy done(&job, &PageLayoutJob::Done);
  ASSERT_TRUE(done.wait(60000));
}

class LayoutJob : public testing::TestWithParam<page::Direction> {};

TEST_P(LayoutJob, APageFetchedInAnyOrderIsThePageOfASingleLayout) {
  const auto text = Mixed(4000);
  page::PageSettings settings;
  settings.Writing = GetParam();
  const std::vector<page::Page> expected =
      page::LayoutAllPages(*text, page::QtFontMetrics(QString::fromStdU16String(settings.FontFamily)), settings);
  ASSERT_GT(expected.size(), 200u);

  PageLayoutJob job(text, settings);
  WaitUntilDone(job);
  ASSERT_EQ(size_t(job.PageCount()), expected.size());
  EXPECT_LE(job.PagesHeld(), PageLayoutJob::kHeld);
  EXPECT_DOUBLE_EQ(job.Progress(), 1.0);

  std::vector<int> order(expected.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::shuffle(order.begin(), order.end(), std::mt19937(37));
  order.insert(order.begin(), {int(expected.size()) - 1, 0, 1, 2, 1, 0});  // the far end, then turning
  for (int index : order) {
    const auto page = job.PageAt(index);
    ASSERT_TRUE(page) << index;
    ASSERT_EQ(*page, expected[size_t(index)]) << "page " << index;
    ASSERT_LE(job.PagesHeld(), PageLayoutJob::kHeld);
  }
  EXPECT_FALSE(job.PageAt(-1));
  EXPECT_FALSE(job.PageAt(job.PageCount()));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LayoutJob,
                         testing::Values(page::Direction::Horizontal, page::Direction::Vertical));

// A page already counted can be asked for while the layout goes on.
TEST(LayoutJobUnderWay, PagesCountedCanBeFetchedBeforeTheEnd) {
  const auto text = Mixed(20000);
  const page::PageSettings settings;
  PageLayoutJob job(text, settings);
  QSignalSpy added(&job, &PageLayoutJob::PagesAdded);
  while (job.PageCount() < 40 && !job.IsDone()) ASSERT_TRUE(added.wait(10000));
  const int last = job.PageCount() - 1;
  const auto early = job.PageAt(last);
  ASSERT_TRUE(early);
  WaitUntilDone(job);
  const std::vector<page::Page> expected =
      page::LayoutAllPages(*text, page::QtFontMetrics(QString::fromStdU16String(settings.FontFamily)), settings);
  EXPECT_EQ(*early, expected[size_t(last)]);
  EXPECT_EQ(*job.PageAt(job.PageCount() - 1), expected.back());
  EXPECT_LE(job.PagesHeld(), PageLayoutJob::kHeld);
}

}  // namespace
}  // namespace kanasoe::pageview
