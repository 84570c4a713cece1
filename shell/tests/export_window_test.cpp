// Exporting with the readings above the kanji, through the window's File
// menu, real files and scripted boxes.
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "base/tests/test_files.h"
#include "documents/qt/document_io.h"
#include "pageview/page_view_window.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

QString Q(const fs::path& path) { return FromPath(path); }

class ExportTest : public WindowTest {
 protected:
  // Exports through the menu, the dialog answered with `file` and `filter`.
  void Export(const fs::path& file, int filter) {
    dialogs.fileAnswers.push_back(FileAnswer{{Q(file)}, filter});
    form->MenuExportRubyClick();
  }
  TempDir dir;
};

TEST_F(ExportTest, TheMenuItemFollowsSaveAsAndNeedsText) {
  const QList<QAction*> items = FindControl<QMenu>(*form, "MenuFile")->actions();
  const auto at = items.indexOf(MenuItemOf(*form, "MenuSave"));
  ASSERT_GE(at, 0);
  ASSERT_LT(at + 1, items.size());
  EXPECT_EQ(items[at + 1], MenuItemOf(*form, "MenuExportRuby"));
  EXPECT_EQ(MenuItemOf(*form, "MenuExportRuby")->text(), QStringLiteral("ルビを上<うえ>に付<つ>けて書<か>き出<だ>し(&E)..."));

  form->MenuFileClick();
  EXPECT_FALSE(MenuItemOf(*form, "MenuExportRuby")->isEnabled());
  Type(QStringLiteral("漢字"));
  form->MenuFileClick();
  EXPECT_TRUE(MenuItemOf(*form, "MenuExportRuby")->isEnabled());
  Type(QString());
  form->MenuFileClick();
  EXPECT_FALSE(MenuItemOf(*form, "MenuExportRuby")->isEnabled());
  form->MenuExportRubyClick();  // reached anyway: no dialog for an empty editor
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ExportTest, PageViewOpensOnTheTextWithItsReadings) {
  const QList<QAction*> items = FindControl<QMenu>(*form, "MenuFile")->actions();
  const auto at = items.indexOf(MenuItemOf(*form, "MenuExportRuby"));
  ASSERT_GE(at, 0);
  ASSERT_LT(at + 1, items.size());
  EXPECT_EQ(items[at + 1], MenuItemOf(*form, "MenuPageView"));
  EXPECT_EQ(MenuItemOf(*form, "MenuPageView")->text(),
            QStringLiteral("ルビ付<つ>きで表示<ひょうじ>・印刷<いんさつ>(&P)..."));
  form->MenuFileClick();
  EXPECT_FALSE(MenuItemOf(*form, "MenuPageView")->isEnabled());

  Annotate(QStringLiteral("漢字を書く"));
  form->MenuFileClick();
  EXPECT_TRUE(MenuItemOf(*form, "MenuPageView")->isEnabled());
  form->MenuPageViewClick();
  auto* view = form->findChild<pageview::PageViewWindow*>();
  ASSERT_NE(view, nullptr);
  if (!view->LayoutDone()) {
    QSignalSpy done(view, &pageview::PageViewWindow::LayoutFinished);
    ASSERT_TRUE(done.wait(10000));
  }
  ASSERT_EQ(view->PageCount(), 1);
  EXPECT_TRUE(dialogs.shown.empty());
  delete view;
}

TEST_F(ExportTest, WritesEachFormatWithoutTouchingTheDocument) {
  const QString named = OpenFile(QStringLiteral("文書.txt"), QStringLiteral("前の文"));
  Annotate(QStringLiteral("漢字を書く\n\na&b"));

  Export(dir / "page", 2);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const FileRequest& request = dialogs.shown[0].request;
  ASSERT_EQ(request.Filters.size(), 3);
  EXPECT_EQ(request.Filters[0].Caption, QStringLiteral("ルビ付きリッチテキスト(*.rtf)"));
  EXPECT_EQ(request.Filters[1].Caption, QStringLiteral("Webページ(*.html)"));
  EXPECT_EQ(request.Filters[2].Caption, QStringLiteral("小説投稿サイト形式(*.txt)"));
  EXPECT_EQ(request.Filters[2].Pattern, QStringLiteral("*.txt"));
  EXPECT_EQ(request.FileName, QFileInfo(named).path() + QStringLiteral("/文書"));
  const std::string page = ReadBytes(dir / "page.html");
  EXPECT_NE(page.find("<title>page</title>"), std::string::npos);
  EXPECT_NE(page.find("<p><ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>を"
                      "<ruby>書<rp>(</rp><rt>か</rt><rp>)</rp></ruby>く</p>\n<p><br></p>\n"
                      "<p>a&amp;b</p>\n"),
            std::string::npos)
      << page;

  Export(dir / "novel", 3);
  EXPECT_EQ(ReadBytes(dir / "novel.txt"), "｜漢字《かんじ》を｜書《か》く\r\n\r\na&b\r\n");

  // The extension typed wins over the filter.
  Export(dir / "guides.rtf", 3);
  const std::string rtf = ReadBytes(dir / "guides.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("EQ \\\\* jc2"), std::string::npos);

  EXPECT_EQ(form->Doc().CurrentFileName(), ToPath(named));
  EXPECT_FALSE(form->Doc().IsSaved());
  EXPECT_FALSE(FindControl<QPushButton>(*form, "Btn1")->isEnabled());  // still the unchanged pass
  EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(ExportTest, TakesThePassWhileUnchangedAndTheTextAfterAnEdit) {
  // The user dictionary's form for 憂鬱 has a kanji in its reading: the pass
  // records it as the reading, while read back from the text it is no
  // reading but text, as long as the pass's record no longer holds.
  Choose("MenuRubiChar1");  // ()
  UseDictionary({{u"憂鬱", u"憂鬱<ゆう鬱>"}});
  EXPECT_EQ(Annotate(QStringLiteral("学校の憂鬱")), QStringLiteral("学校(がっこう)の憂鬱(ゆう鬱)\n"));
  Export(dir / "pass.txt", 3);
  EXPECT_EQ(ReadBytes(dir / "pass.txt"), "｜学校《がっこう》の｜憂鬱《ゆう鬱》\r\n");

  Type(EditorOf(*form)->Text());  // an edit: only the text is left to read
  ASSERT_TRUE(FindControl<QPushButton>(*form, "Btn1")->isEnabled());
  Export(dir / "edited.txt", 3);
  EXPECT_EQ(ReadBytes(dir / "edited.txt"), "｜学校《がっこう》の憂鬱(ゆう鬱)\r\n");
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  Type(QStringLiteral("漢字<かんじ>"));
  WriteBytes(dir / "old.txt", "old");
  Export(dir / "old.txt", 3);
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("同名ファイルがありますが、上書きしますか？")});
  EXPECT_EQ(ReadBytes(dir / "old.txt"), "old");

  dialogs.confirmAnswers.push_back(true);
  Export(dir / "old.txt", 3);
  EXPECT_EQ(ReadBytes(dir / "old.txt"), "｜漢字《かんじ》\r\n");
}

TEST_F(ExportTest, AFailedWriteIsReportedAndLeavesTheFileAlone) {
  Type(QStringLiteral("漢字<かんじ>"));
  fs::create_directory(dir / "folder.html");
  dialogs.confirmAnswers.push_back(true);
  Export(dir / "folder.html", 1);
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("folder.html"))) << dialogs.Messages()[0].toStdString();
  EXPECT_TRUE(fs::is_directory(dir / "folder.html"));
}

// The dialog starts on the format chosen last, also after a restart; the
// choice has a key of its own in Config.ini, so the file dialogs' filter
// keeps its meaning.
TEST_F(ExportTest, TheDialogStartsOnTheFormatChosenLast) {
  Type(QStringLiteral("漢字<かんじ>"));
  Export(dir / "a", 1);
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 1);  // ruby RTF at first
  Export(dir / "b", 2);
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 1);
  Export(dir / "c", 1);
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 2);  // HTML chosen last
  // A known extension decides the format, and so what is remembered.
  Export(dir / "d.txt", 1);
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 1);
  dialogs.fileAnswers.push_back(FileAnswer{});  // cancelled: nothing remembered
  form->MenuExportRubyClick();
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 3);

  StartWindow();
  Type(QStringLiteral("漢字<かんじ>"));
  dialogs.fileAnswers.push_back(FileAnswer{});
  form->MenuExportRubyClick();
  EXPECT_EQ(dialogs.shown.back().request.FilterIndex, 3);
  EXPECT_EQ(form->LastDialogFilterIndex(), 1);
  const std::string config = ReadBytes(ToPath(DataFolder()) / "Config.ini");
  EXPECT_NE(config.find("[ExportFormat]\r\nValue=3"), std::string::npos) << config;
  EXPECT_EQ(config.find("OldDialogFilterIndex"), std::string::npos) << config;
}

}  // namespace
}  // namespace kanasoe
