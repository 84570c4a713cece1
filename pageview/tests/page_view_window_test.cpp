// The page view offscreen: pages arrive from the layout thread, keys and
// the wheel turn them, settings are kept, PDF and printing write pages.
#include "pageview/page_view_window.h"

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdio>

#include "base/tests/test_files.h"
#include "page/qt/qt_font_metrics.h"
#include "pageview/page_canvas.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe::pageview {
namespace {

// Each line has one run with a reading and one without, so both kinds go through layout and
// output.
std::shared_ptr<const ruby::RubyText> ManyLines(int count) {
  auto text = std::make_shared<ruby::RubyText>();
  for (int i = 0; i < count; ++i)
    text->push_back({{u"吾輩", u"わがはい"}, {u"は猫である。名前はまだ無い。", u""}});
  return text;
}

// Runs the command through the shell and returns its standard output. The exit status is ignored:
// a tool that is missing or fails yields text without the expected content, and the caller's check
// fails on that.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pipe) ::pclose(pipe);
  return out;
}

class PageView : public testing::Test {
 protected:
  // A text in text_ takes precedence over the line count. Without a config path, each window
  // opened in the same test shares one Config.ini, which is how settings pass from one window to
  // the next.
  std::unique_ptr<PageViewWindow> Open(int lines = 100, std::filesystem::path config = {}) {
    PageViewSetup setup;
    setup.Text = text_ ? text_ : ManyLines(lines);
    setup.ConfigFile = config.empty() ? dir_ / "Config.ini" : config;
    setup.Messages = &dialogs_;
    setup.Title = QStringLiteral("猫");
    // Takes the place of the print dialog and prints to a PDF in the test's folder. With
    // printRange_ at {0, 0} the range set by Print stays. The range is read at each call, so a
    // test can change it while the window is open.
    setup.Printer = [this](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString((dir_ / "printed.pdf").string()));
      if (printRange_.first > 0) printer.setFromTo(printRange_.first, printRange_.second);
      return true;
    };
    auto window = std::make_unique<PageViewWindow>(std::move(setup));
    window->show();
    return window;
  }
  static void WaitForLayout(PageViewWindow& window) {
    // A layout already finished won't emit again, so waiting for the signal would time out. A
    // failed ASSERT in here leaves this helper only; the calling test goes on.
    if (window.LayoutDone()) return;
    QSignalSpy done(&window, &PageViewWindow::LayoutFinished);
    ASSERT_TRUE(done.wait(10000));
  }
  int PrintedPages() {
    const std::string info = Output("pdfinfo '" + (dir_ / "printed.pdf").string() + "'");
    const auto at = info.find("Pages:");
    // Skips the six characters of "Pages:", and stoi skips the padding after them. Without such a
    // line the result is -1, which matches no expected count.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  test::TempDir dir_;
  ScriptedDialogs dialogs_;
  std::pair<int, int> printRange_{0, 0};  // the pages the print dialog is answered with
  std::shared_ptr<const ruby::RubyText> text_;  // in place of ManyLines
};

TEST_F(PageView, PagesArriveAndTurn) {
  auto window = Open();
  WaitForLayout(*window);
  const int count = window->PageCount();
  EXPECT_GE(count, 3);  // 100 lines of 17 characters, 30 lines a page
  auto* label = window->findChild<QLabel*>(QStringLiteral("pageLabel"));
  EXPECT_EQ(label->text(), QStringLiteral("1 / %1").arg(count));
  auto* canvas = window->findChild<PageCanvas*>();
  QTest::keyClick(canvas, Qt::Key_Space);
  EXPECT_EQ(window->PageIndex(), 1);
  QTest::keyClick(canvas, Qt::Key_Left);  // horizontal: back
  EXPECT_EQ(window->PageIndex(), 0);
  // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user; it should
  // move one page on.
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  EXPECT_EQ(window->PageIndex(), 1);
  // Going beyond the end stops at the last page, and turning once more stays there.
  window->GoTo(1000);
  EXPECT_EQ(window->PageIndex(), count - 1);
  window->TurnPages(1);
  EXPECT_EQ(window->PageIndex(), count - 1);
}

TEST_F(PageView, VerticalArrowsFollowThePages) {
  auto window = Open();
  page::StoredPageView view = window->View();
  view.Settings.Writing = page::Direction::Vertical;
  // Apply starts a new layout, so the wait has to come after it.
  window->Apply(view);
  WaitForLayout(*window);
  auto* canvas = window->findChild<PageCanvas*>();
  QTest::keyClick(canvas, Qt::Key_Left);  // vertical: the next page lies to the left
  EXPECT_EQ(window->PageIndex(), 1);
}

TEST_F(PageView, SettingsAreKeptBetweenRuns) {
  {
    // This window is gone before the second one opens, so the second can know the settings only
    // from the file. Nothing is saved on closing: each change is written as it is made.
    auto window = Open();
    window->findChild<QComboBox*>(QStringLiteral("direction"))->setCurrentIndex(1);
    window->findChild<QComboBox*>(QStringLiteral("paper"))->setCurrentIndex(2);
    window->findChild<QSpinBox*>(QStringLiteral("zoom"))->setValue(150);
    EXPECT_EQ(window->View().Settings.Writing, page::Direction::Vertical);
  }
  auto window = Open();
  EXPECT_EQ(window->View().Settings.Writing, page::Direction::Vertical);
  EXPECT_EQ(window->View().Settings.PaperSize, page::Paper::A5);
  EXPECT_EQ(window->View().ZoomPercent, 150);
  EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("direction"))->currentIndex(), 1);
  EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(PageView, SettingsThatCannotBeKeptAreReported) {
  // The folder does not exist. Opening reports nothing; only the attempt to store the new zoom
  // does, hence exactly one message.
  auto window = Open(10, dir_ / "missing" / "Config.ini");
  window->findChild<QSpinBox*>(QStringLiteral("zoom"))->setValue(200);
  ASSERT_EQ(dialogs_.Messages().size(), 1);
  EXPECT_TRUE(dialogs_.Messages()[0].contains(QStringLiteral("Config.ini"))) << dialogs_.Messages()[0].toStdString();
}

TEST_F(PageView, PdfHoldsEveryPage) {
  auto window = Open();
  WaitForLayout(*window);
  // The answer has no suffix, so ExportPdf adds ".pdf"; the file is looked for under that name
  // below.
  dialogs_.fileAnswers.push_back({{QString::fromStdString((dir_ / "out").string())}, 1});
  QSignalSpy written(window.get(), &PageViewWindow::PdfWritten);
  window->ExportPdf();
  ASSERT_TRUE(written.wait(20000));
  // PdfWritten also comes after a failure, so the absence of messages is what shows that the
  // export worked.
  EXPECT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(' ').toStdString();
  const std::string info = Output("pdfinfo '" + (dir_ / "out.pdf").string() + "'");
  // The export lays the text out by itself, so this compares its page count with that of the
  // layout job. The spaces are the padding pdfinfo prints.
  EXPECT_NE(info.find("Pages:           " + std::to_string(window->PageCount()) + "\n"), std::string::npos) << info;
}

// On by default: page 2 of the PDF ends in its number; the box off is kept
// and leaves the pages unnumbered.
TEST_F(PageView, PageNumbersComeOffWithTheirBox) {
  // Exports under the given name and returns the last line of text on page 2, where a page number
  // would stand.
  const auto lastLineOfPage2 = [this](PageViewWindow& window, const std::string& name) {
    WaitForLayout(window);
    dialogs_.fileAnswers.push_back({{QString::fromStdString((dir_ / name).string())}, 1});
    QSignalSpy written(&window, &PageViewWindow::PdfWritten);
    window.ExportPdf();
    EXPECT_TRUE(written.wait(20000));
    std::string text = Output("pdftotext -f 2 -l 2 '" + (dir_ / (name + ".pdf")).string() + "' -");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\f')) text.pop_back();
    // After the trailing line and page breaks are cut, "abc\n2" gives "2". With no line break
    // left, rfind returns npos, and npos + 1 wraps to 0, so the whole text is returned.
    return text.substr(text.rfind('\n') + 1);
  };
  {
    auto window = Open();
    auto* box = window->findChild<QCheckBox*>(QStringLiteral("pageNumbers"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(lastLineOfPage2(*window, "numbered"), "2");
    // Stored at once, so the next window starts with the box off.
    box->setChecked(false);
  }
  auto window = Open();
  EXPECT_FALSE(window->View().Settings.PageNumbers);
  EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("pageNumbers"))->isChecked());
  EXPECT_NE(lastLineOfPage2(*window, "unnumbered"), "2");
  EXPECT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(' ').toStdString();
}

TEST_F(PageView, PdfThatCannotBeWrittenIsReported) {
  auto window = Open(5);
  // No file exists at this path, so no question about overwriting comes up. The failure arises on
  // the export thread and reaches the dialogs through FinishExport, which shows the message before
  // it emits PdfWritten.
  dialogs_.fileAnswers.push_back({{QString::fromStdString((dir_ / "missing" / "out.pdf").string())}, 1});
  QSignalSpy written(window.get(), &PageViewWindow::PdfWritten);
  window->ExportPdf();
  ASSERT_TRUE(written.wait(20000));
  ASSERT_EQ(dialogs_.Messages().size(), 1);
  EXPECT_TRUE(dialogs_.Messages()[0].contains(QStringLiteral("out.pdf"))) << dialogs_.Messages()[0].toStdString();
}

TEST_F(PageView, PrintsEveryPage) {
  auto window = Open();
  // With printRange_ left at {0, 0}, the range comes from the page count, which has to be complete
  // first.
  WaitForLayout(*window);
  window->Print();
  const std::string info = Output("pdfinfo '" + (dir_ / "printed.pdf").string() + "'");
  EXPECT_NE(info.find("Pages:           " + std::to_string(window->PageCount()) + "\n"), std::string::npos) << info;
  EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(PageView, PrintsTheChosenPagesWhetherLaidOutOrNot) {
  printRange_ = {2, 3};
  auto window = Open(400);
  // Print makes its own layout on this thread, so pages 2 and 3 come out however far the job has
  // got.
  window->Print();  // while the pages are still being laid out, or just after
  EXPECT_EQ(PrintedPages(), 2);
  WaitForLayout(*window);
  window->Print();  // from the pages on screen
  EXPECT_EQ(PrintedPages(), 2);
  // With 14 pages this asks for 14 to 19: the first 13 are skipped, page 14 is painted, and the
  // text ends there.
  printRange_ = {window->PageCount(), window->PageCount() + 5};
  window->Print();  // a range running past the end stops at the last page
  EXPECT_EQ(PrintedPages(), 1);
  EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// The paper, without the desk around it (its grey is the scroll area's).
QImage Picture(QWidget& widget) {
  // Cuts 16 pixels off each side, so a 600 × 800 widget gives a picture of 568 × 768. The common
  // RGB32 format lets two pictures be compared by their pixels alone.
  const int desk = 16;
  return widget.grab(widget.rect().adjusted(desk, desk, -desk, -desk)).toImage().convertToFormat(QImage::Format_RGB32);
}
QImage Picture(const page::Page& page, const page::PageSettings& settings, QSize size) {
  PageCanvas canvas;
  canvas.Show(&page, settings, 100);
  // Takes the size of the window's canvas, since images of different sizes never compare equal.
  canvas.resize(size);
  return Picture(canvas);
}

// A page far from the one shown first, no longer held, is drawn as the
// page a single layout makes: each line numbered, so that no two pages look alike.
TEST_F(PageView, AFarPageShowsAsLaidOut) {
  auto text = std::make_shared<ruby::RubyText>();
  for (int i = 0; i < 3000; ++i)
    text->push_back({{u"吾輩", u"わがはい"}, {u"は猫である。" + QString::number(i).toStdU16String(), u""}});
  text_ = text;
  auto window = Open();
  WaitForLayout(*window);
  const page::PageSettings settings = window->View().Settings;
  const std::vector<page::Page> expected =
      page::LayoutAllPages(*text, page::QtFontMetrics(QString::fromStdU16String(settings.FontFamily)), settings);
  const int count = window->PageCount();
  ASSERT_EQ(size_t(count), expected.size());
  // Far more pages than the 12 a job holds, so the jumps below reach pages that have to be made
  // again.
  ASSERT_GT(count, 60);
  auto* canvas = window->findChild<PageCanvas*>();
  auto* label = window->findChild<QLabel*>(QStringLiteral("pageLabel"));
  // Each step goes well beyond the two neighbours kept on either side: with 61 pages the order is
  // 60, 30, 1, 59, 0.
  for (int index : {count - 1, count / 2, 1, count - 2, 0}) {
    SCOPED_TRACE(index);
    window->GoTo(index);
    EXPECT_EQ(label->text(), QStringLiteral("%1 / %2").arg(index + 1).arg(count));
    const QImage shown = Picture(*canvas);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, Picture(expected[size_t(index)], settings, canvas->size()));
  }
  // The canvas shows page 0 now. If every picture came out blank, the comparisons above would pass
  // all the same; this one would not.
  EXPECT_NE(Picture(*canvas), Picture(expected[1], settings, canvas->size()));  // the pages do differ
}

}  // namespace
}  // namespace kanasoe::pageview
