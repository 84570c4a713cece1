// The small list that opens beside a doubtful reading: the readings the
// sources offered (with their names, the current one checked), a field to
// type another, giving the reading to every run of the word in the text,
// registering it in the user dictionary and marking every run checked. Escape closes it without change. It only reports what
// was picked; the review panel does the rest.
#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "review/review_session.h"

class QLineEdit;
class QListWidget;

namespace kanasoe {

class ReviewList : public QFrame {
  Q_OBJECT

 public:
  enum class Pick { Reading, Everywhere, Register, AllChecked };
  // What was picked; `reading` is the chosen or typed reading (Everywhere,
  // Register: the one typed, else the reading row highlighted last).
  using Picked = std::function<void(Pick pick, const std::u16string& reading)>;

  explicit ReviewList(QWidget* parent = nullptr);
  // Fills the list and shows it with its top left at `globalAt`.
  void Open(const std::vector<ReviewOption>& options, QPoint globalAt, Picked picked);
  QListWidget* Items() const { return items_; }
  QLineEdit* Field() const { return field_; }

 private:
  void Activate(int row);

  QListWidget* items_;
  QLineEdit* field_;
  std::vector<ReviewOption> options_;
  Picked picked_;
  int lastReadingRow_ = -1;  // the reading row highlighted last
};

// "じょうず　IPADIC, UniDic" as one row of the list shows a reading.
QString ReviewOptionText(const ReviewOption& option);

}  // namespace kanasoe
