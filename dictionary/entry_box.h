// An edit box that leaves its text unselected when it gets the focus (Qt's
// own box selects all of it on Tab) and tells its window when it is entered,
// before anything changes, and when the mouse was pressed in it, after the
// press has placed the caret.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>

namespace kanasoe {

class EntryBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  std::function<void()> OnEnter;
  std::function<void()> OnMouseDown;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    if (OnEnter) OnEnter();
    const int caret = cursorPosition();
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (!hadSelection && hasSelectedText()) setCursorPosition(caret);
  }
  void mousePressEvent(QMouseEvent* event) override {
    QLineEdit::mousePressEvent(event);
    if (OnMouseDown) OnMouseDown();
  }
};

}  // namespace kanasoe
