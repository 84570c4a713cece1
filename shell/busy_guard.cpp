/*
 * Puts the window into its busy state and back: the flag is set before the first widget changes
 * and cleared after the last, so whatever those calls trigger finds it set.
 */
#include "shell/busy_guard.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "shell/editor_view.h"
#include "shell/texts.h"
#include "widgets/rich_edit.h"

namespace kanasoe {

BusyGuard::BusyGuard(EditorView& view, bool& busy) : view_(view), busy_(busy) {
  busy_ = true;
  view_.MemoErrLines->hide();
  view_.LblRubiing->setText(texts::kBusy);
  view_.LblRubiing->show();
  view_.StartDots();
  view_.RichEdit1->setEnabled(false);
}

BusyGuard::~BusyGuard() {
  view_.RichEdit1->setEnabled(true);
  view_.MemoErrLines->show();
  view_.LblRubiing->hide();
  busy_ = false;
}

}  // namespace kanasoe
