// Where the windows open and what fits in them: whole rows in the failed-lines
// box, dialogs centred on the screen with their titles whole, the page view
// inside the screen.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "about/about_box.h"
#include "clipboard/capture_key_dialog.h"
#include "pageview/page_view_window.h"
#include "platform/window_placement.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

// The primary screen without the room that panels and docks reserve; the centring and fitting
// checks measure against it.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST_F(WindowTest, TheFailedLinesBoxHoldsWholeRowsAlsoAfterTheFontChanges) {
  form->show();
  auto& box = *Child<FailedLinesBox>(*form, "MemoErrLines");
  // Run before and after the font change. The viewport less the document margin above and below
  // must be an exact multiple of the line spacing: with a spacing of 15 and 3 rows, 45 pixels. A
  // remainder would show as a cut row.
  auto whole = [&box] {
    const int rows = box.Rows();
    EXPECT_GE(rows, 3);
    EXPECT_EQ(box.height(), box.HeightForRows(rows));
    EXPECT_EQ(box.viewport()->height() - 2 * int(box.document()->documentMargin()),
              rows * QFontMetrics(box.font()).lineSpacing());
  };
  whole();
  QFont bigger = box.font();
  bigger.setPixelSize(17);
  box.setFont(bigger);
  // Lets work posted by the font change run before the box is measured again.
  QApplication::processEvents();
  whole();
  // Still inside the window, 5 pixels above its bottom.
  const QWidget& client = *box.parentWidget();
  // QRect::bottom() is top + height - 1, so 1 is added to get the real lower edge.
  EXPECT_EQ(box.geometry().bottom() + 1, client.height() - 5);
}

TEST_F(WindowTest, TheAboutBoxAndTheCaptureKeyDialogOpenCentredWithTheirTitlesWhole) {
  form->show();
  form->CreateDialogs();
  for (const char* item : {"MenuAbout", "MenuSetHotKey"}) {
    SCOPED_TRACE(item);
    QRect frame;
    QString title;
    int width = 0, needed = 0;
    // The timer must be set before Choose, which returns only after the modal box has closed. It
    // fires inside the box's own event loop, measures the box and closes it; the locals it fills
    // are read afterwards.
    QTimer::singleShot(100, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      frame = box->frameGeometry();
      title = box->windowTitle();
      width = box->width();
      needed = WidthForTitle(*box, title);
      box->close();
    });
    Choose(item);
    // Horizontal and vertical offsets are added up, and four pixels together are allowed for
    // rounding.
    EXPECT_LE((frame.center() - Available().center()).manhattanLength(), 4);
    if (std::string(item) == "MenuSetHotKey") EXPECT_GE(width, needed);
  }
}

TEST_F(WindowTest, TheFileDialogShowsEachFilterOnceAndStartsWithTheName) {
  QtDialogs real(QStringLiteral("かなそえ"), form.get());
  QStringList shown;
  QString name, title;
  // Uses the real dialogs, not the scripted ones, so a timer has to read the open dialog and then
  // reject it; without the reject SaveFile would not return.
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    title = dialog->windowTitle();
    // The object names fileTypeCombo and fileNameEdit belong to Qt's own widget dialog; a native
    // file dialog has no such children to find.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = edit->text();
    dialog->reject();
  });
  FileRequest request = DocumentRequest(1, false, dataDir.path() + QStringLiteral("/作品.txt"));
  request.Title = QStringLiteral("名前<なまえ>を付<つ>けて保存<ほぞん>");
  EXPECT_FALSE(real.SaveFile(request));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Textファイル(*.txt)"), QStringLiteral("リッチテキストファイル(*.rtf)"),
                                QStringLiteral("すべてのファイル(*.*)")}));
  // The request carries a full path, but the name field must show the file name without its
  // folder.
  EXPECT_EQ(name, QStringLiteral("作品.txt"));
  EXPECT_EQ(title, request.Title);
}

TEST_F(WindowTest, ThePageViewFitsTheScreen) {
  form->show();
  Type(QStringLiteral("漢字<かんじ>を書<か>く"));
  Choose("MenuPageView");
  QApplication::processEvents();
  auto* view = form->findChild<pageview::PageViewWindow*>();
  ASSERT_TRUE(view);
  // The frame is measured too, so a title bar or border outside the screen fails the test.
  EXPECT_TRUE(Available().contains(view->frameGeometry())) << view->frameGeometry().height();
  view->close();
}

}  // namespace
}  // namespace kanasoe
