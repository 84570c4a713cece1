// The menus' enabling before they open, and the edit and help commands.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "shell/main_window.h"
#include "shell/readme_viewer.h"
#include "shell/qt_text.h"
#include "platform/clipboard_watcher.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/menu_mnemonics.h"
#include "widgets/rich_edit.h"
#include "shell/texts.h"

using namespace kanasoe;

namespace {

// Text that is present but empty counts as none, and the null test comes first because the
// clipboard may offer no data object.
bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && HoldsText(*data) && !data->text().isEmpty();
}

}  // namespace

void TForm1::CreateMenus() {
  menus_.Create(*this);
  // The menus must exist by now: the bar's height is added to 414, so a bar of 22 gives a window
  // 436 high.
  resize(554, 414 + menus_.MainMenu1->sizeHint().height());
}

void TForm1::MenuFileClick() {
  // The second flag needs both a file name and unsaved changes; edited text without a name gives
  // false.
  menus_.EnableFileItems(!view_.RichEdit1->IsEmpty(), !doc_.CurrentFileName().empty() && !doc_.IsSaved());
}

void TForm1::MenuHenshuClick() {
  menus_.EnableEditItems(view_.RichEdit1->SelLength() > 0, ClipboardHasText(), !view_.RichEdit1->IsEmpty());
}

void TForm1::PopupMenu1Popup() {
  menus_.EnablePopupItems(view_.RichEdit1->SelLength() > 0, ClipboardHasText(), !view_.RichEdit1->IsEmpty());
}

void TForm1::MenuCopyClick() {
  // The selection is tested again at the click, since it may have changed after the item was
  // enabled.
  if (view_.RichEdit1->SelLength() > 0) view_.RichEdit1->copy();
}

void TForm1::MenuAllSelectClick() {
  view_.RichEdit1->setFocus();
  view_.RichEdit1->selectAll();
}

void TForm1::MenuHelpClick() {
  ShowReadMe(ReadMeViewerOf(*this), FindReadMe(Folda), view_.RichEdit1->Font(), *dialogs_);
}
