// The line-number gutter beside the editor: a white, framed picture with the
// numbers of line 1 and every fifth line drawn level with the first row of
// their lines (a wrapped line's number stands beside its first row).
#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

namespace kanasoe {

class RichEdit;

class LineNumberGutter : public QWidget {
  Q_OBJECT

 public:
  struct Label {
    QString text;
    QPoint topLeft;  // in the gutter's coordinates
  };

  explicit LineNumberGutter(QWidget* parent = nullptr);

  // A fresh picture of the current size without labels.
  void ResetPicture();
  void AddLabel(const QString& text, QPoint topLeft);
  const std::vector<Label>& Labels() const { return labels_; }
  // Font and background of the labels.
  void SetLabelStyle(const QFont& font, const QColor& background);
  const QFont& LabelFont() const { return labelFont_; }

  // The labels for `editor` as it is laid out and scrolled now: line 1 and
  // every fifth line from the first visible one, each vertically centred on
  // its line's first row and right-aligned inside the gutter's frame. The
  // gutter stands level with the editor.
  std::vector<Label> LabelsFor(const RichEdit& editor) const;
  // A width that holds `digitCount` digits (six at least) in either font,
  // frame and margins included.
  static int WidthFor(const QFont& editorFont, const QFont& labelFont, int digitCount = 6);

  // Watches `editor` for a new flow of its rows (word wrap switched, the
  // text width changed) and then emits EditorReflowed once, from the event
  // loop: the labels drawn before stand at the old rows.
  void Follow(const RichEdit& editor);
  // The labels are being drawn anew from the current layout: a reflow
  // noticed before needs no drawing of its own.
  void ReflowHandled() { reflowPending_ = false; }

 signals:
  void EditorReflowed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void NoteReflow();

  QPixmap picture_;
  std::vector<Label> labels_;
  QFont labelFont_;
  QColor labelBackground_;
  qreal followedWidth_ = -1;
  bool reflowPending_ = false;
};

}  // namespace kanasoe
