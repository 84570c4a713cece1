// The box below the editor that lists the failed lines: "ルビを振れなかった行:"
// and the line numbers joined by commas. A row breaks only after a comma,
// never inside a number, and a click on a number asks to go to that line.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace kanasoe {

class FailedLinesBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FailedLinesBox(QWidget* parent = nullptr);

  // The list as the program words it; List() gives back exactly that.
  void SetList(const QString& text);
  QString List() const;
  // The line number (1-based) written at `position` of the box's text, or 0.
  int NumberAt(int position) const;
  // As high as whole rows take, about `height` pixels, in the box's font;
  // kept so as the font changes.
  void SetRowsFor(int height);
  int Rows() const { return rows_; }
  int HeightForRows(int rows) const;

 signals:
  // A number was clicked: `line` counts from 0, as the editor's lines do.
  void LineClicked(int line);
  // The font changed the box's height, to keep its rows whole.
  void HeightChanged();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int rows_ = 0;
};

}  // namespace kanasoe
