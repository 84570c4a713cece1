// The save question before a changed document is replaced or the window
// closes: asked for unnamed text too, with キャンセル that stops the command.
#include <QApplication>
#include <QFontMetrics>

#include "shell/document_texts.h"
#include "shell/tests/window_fixture.h"
#include "shell/texts.h"

namespace kanasoe {
namespace {

class SaveQuestionTest : public WindowTest {
 protected:
  QString Path(const QString& name) const { return dataDir.path() + QLatin1Char('/') + name; }
  static FileAnswer Chosen(const QString& file) { return FileAnswer{{file}, 1}; }
  const QString unnamedQuestion = QStringLiteral("無題の文書は変更されていますが保存しますか？");
};

TEST_F(SaveQuestionTest, CancelKeepsTheWindowAndItsText) {
  form->show();
  Type(QStringLiteral("打ち込んだ文"));
  dialogs.askAnswers = {Answer::Cancel};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(dialogs.Questions(), QStringList{unnamedQuestion});
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("打ち込んだ文"));

  // はい, then the save dialog cancelled: the window stays as well.
  dialogs.shown.clear();
  dialogs.askAnswers = {Answer::Yes};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].kind, ScriptedDialogs::Kind::SaveFile);

  // はい and a name: written, then closed.
  dialogs.shown.clear();
  dialogs.askAnswers = {Answer::Yes};
  dialogs.fileAnswers = {Chosen(Path(QStringLiteral("メモ.txt")))};
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("メモ.txt"))));
}

TEST_F(SaveQuestionTest, CancelStopsTheLoadTheLoadWithReadingsAndTheBatch) {
  const struct {
    const char* name;
    const char* item;
  } commands[] = {{"load", "MenuLoad"}, {"load and annotate", "MenuLoadWithRubi"},
                  {"batch", "MenuOpenFileAndSaveFile"}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    StartWindow();
    Type(QStringLiteral("漢字"));
    dialogs.shown.clear();
    dialogs.askAnswers = {Answer::Cancel};
    Choose(c.item);
    ASSERT_EQ(dialogs.shown.size(), 1u);  // the question, and no file dialog after it
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Kind::Ask);
    EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字"));  // not annotated either
    EXPECT_FALSE(form->Doc().IsSaved());
  }
}

TEST_F(SaveQuestionTest, AFailedOrRefusedSaveStopsTheCommand) {
  Type(QStringLiteral("漢字"));
  const QString existing = Path(QStringLiteral("ある.txt"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // はい, a name that exists, and いいえ to overwriting it: nothing is loaded.
  dialogs.askAnswers = {Answer::Yes};
  dialogs.fileAnswers = {Chosen(existing)};
  dialogs.confirmAnswers = {false};
  form->MenuLoadClick();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[2].kind, ScriptedDialogs::Kind::Confirm);
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字"));
}

TEST_F(SaveQuestionTest, NoGoesOnAndEmptyTextIsNotAskedAbout) {
  Type(QStringLiteral("漢字"));
  const QString book = Path(QStringLiteral("a.txt"));
  QFile file(book);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("本").toUtf8());
  file.close();
  dialogs.askAnswers = {Answer::No};
  dialogs.fileAnswers = {Chosen(book)};
  form->MenuLoadClick();
  EXPECT_EQ(dialogs.Questions(), QStringList{unnamedQuestion});
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("本"));
  dialogs.shown.clear();
  StartWindow();
  form->MenuLoadClick();  // an empty editor: straight to the dialog
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Kind::OpenFile);
}

TEST_F(SaveQuestionTest, ALongPathIsShortenedSoTheQuestionStaysOnOneLine) {
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  const QString deep = QStringLiteral("/home/利用者/文書/とても長い名前のフォルダ/もう一つ長い名前のフォルダ/"
                                      "さらに深いフォルダ/作品.txt");
  const QString question = SaveFirstText(deep);
  EXPECT_TRUE(question.endsWith(texts::kSaveFirst));
  EXPECT_TRUE(question.startsWith(QStringLiteral("/.../")));
  EXPECT_TRUE(question.contains(QStringLiteral("/作品.txt")));
  EXPECT_LE(metrics.horizontalAdvance(question), 420);
  // A short path stays whole.
  EXPECT_EQ(SaveFirstText(QStringLiteral("/tmp/a.txt")), QStringLiteral("/tmp/a.txtは変更されていますが保存しますか？"));
}

TEST_F(SaveQuestionTest, TheOpenDialogHasItsTitleAndOffersEveryFile) {
  form->MenuLoadClick();  // cancelled
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const FileRequest& request = dialogs.shown[0].request;
  EXPECT_EQ(request.Title, QStringLiteral("読<よ>み込<こ>み"));
  ASSERT_EQ(request.Filters.size(), 3);
  EXPECT_EQ(request.Filters[2].Pattern, QStringLiteral("*"));
  // Shown once each, as the captions word them; Qt hides the patterns.
  EXPECT_EQ(NameFilter(request.Filters[0]), QStringLiteral("Textファイル(*.txt) (*.txt)"));
}

TEST_F(SaveQuestionTest, SaveAsStartsWithTheDocumentsName) {
  const QString file = OpenFile(QStringLiteral("作品.txt"), QStringLiteral("本"));
  form->MenuSaveClick();  // cancelled
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].request.FileName, file);
  EXPECT_EQ(dialogs.shown[0].request.Title, texts::kSaveAsTitle);
  EXPECT_EQ(dialogs.shown[0].request.Filters.size(), 3);
}

}  // namespace
}  // namespace kanasoe
