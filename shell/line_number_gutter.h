// The line-number gutter beside the editor: a white, framed picture with the
// numbers of line 1 and every fifth line drawn level with their lines.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

namespace kanasoe {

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  std::vector<Label> labels_;
  QFont labelFont_;
  QColor labelBackground_;
};

}  // namespace kanasoe
