/*
 * Builds a popup of reading rows followed by three command rows, with a field to type in below.
 * Open stores the options and the callback, fills the rows and places the popup. A row or the
 * field's Enter then closes the popup before the callback runs. A row's number alone decides its
 * meaning, so the command rows must keep their order after the readings.
 */
#include "review/qt/review_list.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kanasoe {

namespace {

const QString kEverywhere = QStringLiteral("この読<よ>みを文書全体<ぶんしょぜんたい>に");
const QString kRegister = QStringLiteral("この読<よ>みを辞書<じしょ>に登録<とうろく>");
const QString kAllChecked = QStringLiteral("すべて確認済<かくにんず>み");
const QString kTypeAnother = QStringLiteral("ほかの読みを入力して Enter");

}  // namespace

// Two source names are shown in Japanese and the others as they are. Without sources the reading
// stands alone, with no wide space after it.
QString ReviewOptionText(const ReviewOption& option) {
  QString text = QString::fromStdU16String(option.Reading);
  QStringList sources;
  for (std::string_view name : option.Sources)
    sources << (name == "user dictionary" ? QStringLiteral("ユーザー辞書")
                : name == "glosses"       ? QStringLiteral("ふりがなの表")
                                          : QString::fromLatin1(name.data(), qsizetype(name.size())));
  if (!sources.isEmpty()) text += QStringLiteral("　") + sources.join(QStringLiteral(", "));
  return text;
}

ReviewList::ReviewList(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setObjectName(QStringLiteral("ReviewList"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  items_ = new QListWidget(this);
  items_->setObjectName(QStringLiteral("ReviewItems"));
  items_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("ReviewField"));
  field_->setPlaceholderText(kTypeAnother);
  layout->addWidget(items_);
  layout->addWidget(field_);
  connect(items_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Activate(items_->row(item)); });
  connect(items_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Activate(items_->row(item)); });
  // Command rows leave lastReadingRow_ as it was, so Everywhere and Register still know which
  // reading was highlighted before them.
  connect(items_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < int(options_.size())) lastReadingRow_ = row;
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (field_->text().isEmpty()) return;
    // Copied first, so that a callback which opens the list again cannot replace the function
    // while it runs.
    const Picked picked = picked_;
    const std::u16string typed = field_->text().toStdU16String();
    close();
    if (picked) picked(Pick::Reading, typed);
  });
}

void ReviewList::Open(const std::vector<ReviewOption>& options, QPoint globalAt, Picked picked) {
  options_ = options;
  picked_ = std::move(picked);
  items_->clear();
  field_->clear();
  int current = 0;
  for (size_t i = 0; i < options_.size(); ++i) {
    auto* item = new QListWidgetItem(ReviewOptionText(options_[i]), items_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(options_[i].Current ? Qt::Checked : Qt::Unchecked);
    if (options_[i].Current) current = int(i);
  }
  for (const QString& text : {kEverywhere, kRegister, kAllChecked}) {
    auto* item = new QListWidgetItem(text, items_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  // Set by hand, because no signal comes when the row is already current. With no options it stays
  // 0, which Activate's range check turns into an empty reading.
  lastReadingRow_ = current;
  items_->setCurrentRow(current);
  const int rows = items_->count();
  const int rowHeight = items_->sizeHintForRow(0);
  items_->setFixedHeight(rowHeight * rows + 2 * items_->frameWidth() + 2);
  items_->setMinimumWidth(items_->sizeHintForColumn(0) + 2 * items_->frameWidth() + 8);
  adjustSize();
  // Kept on the screen: beside the reading, or above it near the bottom.
  QPoint at = globalAt;
  if (const QScreen* screen = QGuiApplication::screenAt(globalAt)) {
    const QRect room = screen->availableGeometry();
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
    // Opening above leaves two row heights free for the reading's own line: at y 1000, with a
    // height of 200 and rows of 20, the top goes to 760 and the list ends at 960.
    if (at.y() + height() > room.bottom()) at.setY(std::max(room.top(), at.y() - height() - 2 * rowHeight));
  }
  move(at);
  show();
  items_->setFocus();
}

// With three options, rows 0 to 2 are readings, 3 is Everywhere, 4 Register and 5 AllChecked. One
// click can arrive both as clicked and as activated; the first closes the list, so the second
// finds it hidden and does nothing.
void ReviewList::Activate(int row) {
  if (!isVisible()) return;
  const Picked picked = picked_;
  std::u16string reading;
  Pick pick = Pick::Reading;
  if (row >= 0 && row < int(options_.size())) {
    reading = options_[size_t(row)].Reading;
  } else if (row == int(options_.size()) || row == int(options_.size()) + 1) {
    pick = row == int(options_.size()) ? Pick::Everywhere : Pick::Register;
    // The reading typed, else the reading row highlighted last.
    if (lastReadingRow_ >= 0 && lastReadingRow_ < int(options_.size()))
      reading = options_[size_t(lastReadingRow_)].Reading;
    if (!field_->text().isEmpty()) reading = field_->text().toStdU16String();
  } else {
    pick = Pick::AllChecked;
  }
  close();
  if (picked) picked(pick, reading);
}

}  // namespace kanasoe
