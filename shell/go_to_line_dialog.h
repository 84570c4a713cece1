// 指定行へ移動: asks for a line number, 1-based as the gutter counts lines
// (a packed paragraph counts each of its lines), and moves the caret to the
// start of that line, in view.
#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace kanasoe {

class RichEdit;

class GoToLineDialog : public QDialog {
  Q_OBJECT

 public:
  GoToLineDialog(RichEdit& editor, QWidget* parent);

  // Shows the dialog with the caret's line and the editor's line count.
  void Open();
  // The caret to the start of `line` (1-based; past the ends: the first or
  // the last line).
  static void GoTo(RichEdit& editor, int line);

 private:
  RichEdit& editor_;
  QSpinBox* line_;
  QLabel* label_;
};

}  // namespace kanasoe
