// Without a Japanese font a PDF would hold boxes: the window says which
// font is missing, through the dialogs, and asks for no file.
#include <gtest/gtest.h>

#include "base/tests/test_files.h"
#include "page/qt/pdf_export.h"
#include "pageview/page_view_window.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe::pageview {
namespace {

TEST(PageViewWithoutFonts, PdfExportIsRefusedNamingTheFont) {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  PageViewSetup setup;
  auto text = std::make_shared<ruby::RubyText>();
  text->push_back({{u"吾輩", u"わがはい"}, {u"は猫である。", u""}});
  setup.Text = text;
  setup.ConfigFile = dir.Path() / "Config.ini";
  setup.Messages = &dialogs;
  PageViewWindow window(std::move(setup));
  window.show();
  dialogs.fileAnswers.push_back({{QString::fromStdString((dir.Path() / "out.pdf").string())}, 1});
  window.ExportPdf();
  ASSERT_EQ(dialogs.Messages().size(), 1);
  const QString family = QString::fromStdU16String(window.View().Settings.FontFamily);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("「") + family + QStringLiteral("」")))
      << dialogs.Messages()[0].toStdString();
  EXPECT_EQ(dialogs.fileAnswers.size(), 1u);  // no file was asked for
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.pdf"));
}

TEST(PageViewWithoutFonts, PdfStreamRefusesBeforeWritingAnything) {
  std::ostringstream out;
  EXPECT_FALSE(page::HasJapaneseFont(page::PageSettings()));
  EXPECT_THROW(page::PdfStream(out, page::PageSettings(), QString()), page::MissingFontError);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace kanasoe::pageview
