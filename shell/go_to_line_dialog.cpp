/*
 * Asks for a line number and moves the caret there. Open fills the dialog from the editor's
 * present state and returns at once; the jump happens later, when the accepted signal calls GoTo,
 * which also works without a dialog.
 */
#include "shell/go_to_line_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/rich_edit.h"

namespace kanasoe {

GoToLineDialog::GoToLineDialog(RichEdit& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("GoToLineDialog"));
  setWindowTitle(QStringLiteral("指定行<していぎょう>へ移動<いどう>"));
  label_ = new QLabel(this);
  line_ = new QSpinBox(this);
  line_->setObjectName(QStringLiteral("LineNumber"));
  label_->setBuddy(line_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("移動<いどう>"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("GoButton"));
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(line_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(this, &QDialog::accepted, this, [this] { GoTo(editor_, line_->value()); });
}

void GoToLineDialog::Open() {
  // At least 1, so that the range below is valid even for a count of 0.
  const int lines = std::max(1, editor_.LinesWithLast());
  label_->setText(QStringLiteral("行番号<ぎょうばんごう>(&L) (1～%1):").arg(lines));
  line_->setRange(1, lines);
  // The editor counts lines from 0, the dialog from 1.
  line_->setValue(editor_.LineOfPosition(editor_.SelStart()) + 1);
  line_->selectAll();
  open();  // modal to the window, without blocking it
  line_->setFocus();
}

void GoToLineDialog::GoTo(RichEdit& editor, int line) {
  const int last = std::max(1, editor.LinesWithLast());
  const int start = editor.LineIndex(std::clamp(line, 1, last) - 1);
  editor.SetSel(std::max(0, start), 0);
  editor.centerCursor();
  editor.setFocus();
}

}  // namespace kanasoe
