/*
 * Shows the review session's marks in the editor and turns picks from the list into edits of its
 * text. A refresh loads the marks, paints those in view and fills the count and the box of lines.
 * A pick goes to the session first, and the changes it hands back are then written to the
 * document. Document changes come back through ContentsChanged, which tells the panel's own edits,
 * a running pass and an undone or redone choice from ordinary typing.
 */
#include "review/qt/review_panel.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "platform/dialogs.h"
#include "widgets/rich_edit.h"
#include "review/qt/review_list.h"

namespace kanasoe {

namespace {

const QColor kMarkBackground(255, 244, 196);  // pale yellow
const QColor kMarkUnderline(230, 120, 0);

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace

// The session is built from host_, since the parameter has been moved from by then; host_ must
// therefore stay declared before session_.
ReviewPanel::ReviewPanel(ReviewHost host, QObject* parent)
    : QObject(parent), host_(std::move(host)), session_(*host_.Doc) {
  setObjectName(QStringLiteral("ReviewPanel"));
  // The count and the lines share the failed box's parent because Place sets all three in that
  // parent's coordinates.
  QWidget* client = host_.FailedBox->parentWidget();
  count_ = new QLabel(client);
  count_->setObjectName(QStringLiteral("LblReview"));
  count_->setFont(host_.BesideLabel->font());
  count_->setStyleSheet(QStringLiteral("color: rgb(200, 100, 0);"));
  count_->hide();
  lines_ = new QListWidget(client);
  lines_->setObjectName(QStringLiteral("ReviewLines"));
  lines_->setFont(host_.FailedBox->font());
  lines_->setToolTip(QStringLiteral("要確認の読みがある行（クリックで移動）"));
  lines_->hide();
  list_ = new ReviewList(host_.Editor);

  next_ = host_.EditMenu->addAction(QStringLiteral("次の要確認箇所(&N)"));
  next_->setObjectName(QStringLiteral("MenuReviewNext"));
  next_->setShortcut(Qt::Key_F8);
  previous_ = host_.EditMenu->addAction(QStringLiteral("前の要確認箇所(&B)"));
  previous_->setObjectName(QStringLiteral("MenuReviewPrevious"));
  previous_->setShortcut(Qt::SHIFT | Qt::Key_F8);
  open_ = host_.EditMenu->addAction(QStringLiteral("読みの候補(&Y)"));
  open_->setObjectName(QStringLiteral("MenuReviewOpen"));
  open_->setShortcut(Qt::CTRL | Qt::Key_F8);
  connect(next_, &QAction::triggered, this, [this] { GoNext(); });
  connect(previous_, &QAction::triggered, this, [this] { GoPrevious(); });
  connect(open_, &QAction::triggered, this, [this] {
    const int index = session_.MarkAt(host_.Editor->textCursor().selectionStart());
    if (index >= 0) OpenList(index);
  });
  connect(lines_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The item carries the zero-based line, while its label shows the line plus one.
    const int index = session_.JumpToLine(item->data(Qt::UserRole).toInt());
    if (index >= 0) Select(index);
  });
  if (host_.PopupItem) {
    // Runs after the window has shown the menu: the item offers the run under
    // the click (`at` is in the viewport's coordinates, as for any scroll area).
    connect(host_.Editor, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
      popupPlace_ = host_.Editor->cursorForPosition(at).position();
      host_.PopupItem->setEnabled(!(host_.Busy && host_.Busy()) && session_.MarkAt(popupPlace_) >= 0);
    });
    connect(host_.PopupItem, &QAction::triggered, this, [this] {
      // Asked again here, as a pass may have begun after the menu enabled the item.
      if (host_.Busy && host_.Busy()) return;
      const int index = session_.MarkAt(popupPlace_);
      if (index >= 0) OpenList(index);
    });
  }
  for (QScrollBar* bar : {host_.Editor->verticalScrollBar(), host_.Editor->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { PaintVisible(); });
  connect(host_.Editor->document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) { ContentsChanged(position, removed, added); });
  host_.Editor->viewport()->installEventFilter(this);
  host_.BesideLabel->installEventFilter(this);
  host_.FailedBox->installEventFilter(this);
  lineCount_ = host_.Editor->LinesWithLast();
}

ReviewPanel::~ReviewPanel() = default;

void ReviewPanel::Refresh() {
  session_.Load();
  lineCount_ = host_.Editor->LinesWithLast();
  Show();
}

// Edits that come before the queued check runs share that one check. The flag is cleared before
// the busy test, or the later call would return at once and the marks would never be refreshed.
void ReviewPanel::RefreshWhenIdle() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshQueued_ = false;
    if (host_.Busy && host_.Busy()) {
      // Still rewriting: look again a little later.
      QTimer::singleShot(20, this, [this] { RefreshWhenIdle(); });
      return;
    }
    Refresh();
  });
}

void ReviewPanel::ContentsChanged(int position, int removed, int added) {
  // The line count is taken before the early returns, so that the next edit's delta covers that
  // edit alone and not the ones skipped here.
  const int lines = host_.Editor->LinesWithLast();
  const int lineDelta = lines - lineCount_;
  lineCount_ = lines;
  paintedStale_ = true;  // the next paint places the marks anew
  if (applying_) return;  // the session moved its marks already
  if (host_.Busy && host_.Busy()) {
    RefreshWhenIdle();  // a pass or a restyle: the marks come from its record
    return;
  }
  // An undo or redo of a choice ends here: passed on to Edited, it would be treated as typing.
  if (FollowUndo()) return;
  // A new edit empties the document's redo stack, so a redo the session still holds can no longer
  // arrive. Undoing something else leaves redo available, and the session keeps its own.
  if (!host_.Editor->document()->isRedoAvailable()) session_.ForgetRedo();
  // The painted marks' cursors follow the edit themselves: only a dropped
  // mark or a moved line repaints them and rewrites the list of lines.
  const ReviewStatus status = session_.Edited(position, removed, added, lineDelta);
  if (status == ReviewStatus::MarkDropped)
    Show();
  else if (status == ReviewStatus::MarksMoved && lineDelta != 0)
    Show();  // lines come into view from below
}

// Marked stale because the same range of indexes may now stand for different marks, which
// PaintVisible would otherwise take for nothing new.
void ReviewPanel::Show() {
  paintedStale_ = true;
  PaintVisible();
  ShowCount();
}

void ReviewPanel::PaintVisible() {
  // Only the marks on screen are painted: a novel has tens of thousands, and
  // the editor measures every extra selection it is given.
  RichEdit* editor = host_.Editor;
  QTextDocument* document = editor->document();
  const QRect view = editor->viewport()->rect();
  // The range is widened to whole paragraphs, so a mark on a wrapped line just outside the view is
  // painted too.
  const int first = document->findBlock(editor->cursorForPosition(view.topLeft()).position()).position();
  const QTextBlock lastBlock = document->findBlock(editor->cursorForPosition(view.bottomRight()).position());
  const int last = lastBlock.position() + lastBlock.length();
  const auto& marks = session_.Marks();
  // Both searches need the marks in ascending order without overlap. For a range of 100 to 200 and
  // marks 80-100, 150-155 and 200-204, the first search passes the mark ending at 100 and the
  // second stops at the one starting at 200, leaving only the middle one.
  const auto begin = std::lower_bound(marks.begin(), marks.end(), first,
                                      [](const ReviewMark& m, int p) { return m.End <= p; });
  const auto end = std::lower_bound(begin, marks.end(), last,
                                    [](const ReviewMark& m, int p) { return m.Start < p; });
  const int from = int(begin - marks.begin());
  const int to = int(end - marks.begin());
  if (!paintedStale_ && from == paintedFirst_ && to == paintedLast_) return;  // nothing new in view
  // The editor keeps the ones painted last; no copy is held here, so no
  // cursor outlives the editor's document.
  const QList<QTextEdit::ExtraSelection> painted = editor->extraSelections();
  // A different number means the selections were set or cleared elsewhere, so their places no
  // longer match mark indexes and none can be reused.
  if (painted.size() != paintedLast_ - paintedFirst_) paintedStale_ = true;
  QList<QTextEdit::ExtraSelection> selections;
  selections.reserve(to - from);
  // If marks 10 to 19 were painted and 15 to 24 are now in view, 15 to 19 are taken from
  // painted[5] to painted[9] and only 20 to 24 get new cursors.
  for (int i = from; i < to; ++i) {
    if (!paintedStale_ && i >= paintedFirst_ && i < paintedLast_) {
      selections.push_back(painted[i - paintedFirst_]);  // its cursor followed any edit
      continue;
    }
    const ReviewMark& mark = marks[size_t(i)];
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document);
    selection.cursor.setPosition(mark.ReadingStart);
    selection.cursor.setPosition(mark.End, QTextCursor::KeepAnchor);
    selection.format.setBackground(kMarkBackground);
    selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    selection.format.setUnderlineColor(kMarkUnderline);
    selections.push_back(selection);
  }
  editor->setExtraSelections(selections);
  paintedFirst_ = from;
  paintedLast_ = to;
  paintedStale_ = false;
}

void ReviewPanel::ShowCount() {
  const int n = session_.Count();
  const int checked = session_.Checked();
  QString text = QStringLiteral("要確認 %1箇所・確認済 %2箇所").arg(n).arg(checked);
  if (session_.LastChanged() > 0)
    text += QStringLiteral("\n「%1」%2箇所を変更").arg(Text(session_.LastBase())).arg(session_.LastChanged());
  count_->setText(text);
  count_->adjustSize();
  // The count stays up while there are checked readings, even when no mark is left and the box of
  // lines is hidden.
  count_->setVisible(n > 0 || checked > 0);
  lines_->clear();
  for (int line : session_.MarkedLines()) {
    auto* item = new QListWidgetItem(QStringLiteral("%1行目").arg(line + 1), lines_);
    item->setData(Qt::UserRole, line);
  }
  lines_->setVisible(n > 0);
  // Comes last, since Place measures the count's new text and asks whether it is shown.
  Place();
}

void ReviewPanel::Place() {
  // Resizing the failed box sends a Resize event through eventFilter, which calls this method
  // again; the flag stops that loop.
  if (placing_) return;
  placing_ = true;
  // The review's column takes the right part of the failed lines' row, the
  // count above the marked lines: beside the encoding's name it would run
  // past the edge.
  QPlainTextEdit* failed = host_.FailedBox;
  const QWidget* client = failed->parentWidget();
  // Measured from the parent, not from the failed box's present width, which an earlier call has
  // already narrowed and which would shrink further each time. With a full width of 800 and a
  // count 180 wide, the failed box gets 616 and the column starts 620 to its right; a count 500
  // wide is held to 400.
  const int full = client->width() - failed->x() - 5;
  const bool shown = count_->isVisible();
  const int width = shown ? std::min(std::max(140, count_->sizeHint().width()), full / 2) : 0;
  failed->resize(full - width - (width ? 4 : 0), failed->height());
  const int x = failed->x() + failed->width() + 4;
  const int head = shown ? count_->sizeHint().height() : 0;
  count_->setGeometry(x, failed->y(), width, head);
  lines_->setGeometry(x, failed->y() + head, width, std::max(0, failed->height() - head));
  placing_ = false;
}

// Only watches: the events go on to their widgets, so the editor still handles the click itself.
bool ReviewPanel::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == host_.BesideLabel || watched == host_.FailedBox) &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    Place();
  } else if (watched == host_.Editor->viewport() && event->type() == QEvent::Resize) {
    PaintVisible();
  } else if (watched == host_.Editor->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release that ends a drag leaves a selection and must not open the list.
    if (mouse->button() == Qt::LeftButton && !host_.Editor->textCursor().hasSelection() &&
        !(host_.Busy && host_.Busy())) {
      const int place = host_.Editor->cursorForPosition(mouse->position().toPoint()).position();
      const int index = session_.MarkAt(place);
      // Opened after the editor has placed its caret.
      if (index >= 0) QTimer::singleShot(0, this, [this, index] { OpenList(index); });
    }
  }
  return QObject::eventFilter(watched, event);
}

// The index is not checked here, so callers must pass one that is in range. The selection runs
// from ReadingStart, not from the mark's Start.
void ReviewPanel::Select(int index) {
  const ReviewMark& mark = session_.Marks()[size_t(index)];
  QTextCursor cursor(host_.Editor->document());
  cursor.setPosition(mark.ReadingStart);
  cursor.setPosition(mark.End, QTextCursor::KeepAnchor);
  host_.Editor->setTextCursor(cursor);
  host_.Editor->ensureCursorVisible();
  host_.Editor->setFocus();
  PaintVisible();
}

void ReviewPanel::GoNext() {
  if (host_.Busy && host_.Busy()) return;
  if (session_.Next(host_.Editor->textCursor().selectionStart()) == ReviewStatus::Moved)
    Select(session_.Current());
  else
    QApplication::beep();
}

void ReviewPanel::GoPrevious() {
  if (host_.Busy && host_.Busy()) return;
  if (session_.Previous(host_.Editor->textCursor().selectionStart()) == ReviewStatus::Moved)
    Select(session_.Current());
  else
    QApplication::beep();
}

void ReviewPanel::OpenList(int index) {
  // The call may have been queued by a click, and the marks can have changed since, so the index
  // is checked again.
  if (index < 0 || index >= session_.Count()) return;
  // Selecting comes first because it may scroll the editor, and the rectangle below is relative to
  // the viewport as it then stands.
  Select(index);
  const ReviewMark& mark = session_.Marks()[size_t(index)];
  QTextCursor at(host_.Editor->document());
  at.setPosition(mark.ReadingStart);
  const QRect rect = host_.Editor->cursorRect(at);
  const QPoint globalAt = host_.Editor->viewport()->mapToGlobal(rect.bottomLeft() + QPoint(0, 2));
  list_->Open(session_.Options(index), globalAt,
              [this, index](ReviewList::Pick pick, const std::u16string& reading) {
                Picked(index, int(pick), reading);
              });
}

// Register goes on to choose the reading in the text as well, but only when the dictionary holds
// it with this reading; its other outcomes show a message and leave the text alone. The remaining
// picks differ only in whether one run or all runs of the word are changed.
void ReviewPanel::Picked(int index, int pick, const std::u16string& reading) {
  if (index >= session_.Count()) return;
  if (pick == int(ReviewList::Pick::AllChecked)) {
    session_.ClearAll();
    Show();
    return;
  }
  if (pick == int(ReviewList::Pick::Register)) {
    DictionaryEditorSession dictionary;
    const std::u16string base = session_.BaseOf(index);
    const ReviewStatus status =
        session_.Register(index, reading, dictionary, host_.DictionaryFile(), host_.SaveDictionary);
    const QString word = Text(base);
    switch (status) {
      case ReviewStatus::Registered:
      case ReviewStatus::AlreadyRegistered:
        break;
      case ReviewStatus::RegisteredOtherwise:
        host_.Messages->ShowMessage(QStringLiteral("「%1」はほかの読みで辞書に登録されています。"
                                                   "変えるときは「ルビ振り辞書の編集」で変えてください。")
                                        .arg(word));
        return;
      case ReviewStatus::DictionaryFailed:
        host_.Messages->ShowMessage(
            QStringLiteral("辞書に登録できませんでした。\n%1").arg(QString::fromStdString(session_.LastError())),
            MessageIcon::Error);
        return;
      default:
        host_.Messages->ShowMessage(QStringLiteral("「%1」をこの読みで辞書に登録できません。").arg(word));
        return;
    }
    // The registered reading is the run's reading too.
  }
  const bool program = host_.Doc->IsAnnotated();
  // The base and the place are read before the session chooses, because choosing moves its marks.
  // Apply selects the new text of the change whose Start equals selectFrom.
  const std::u16string base = session_.BaseOf(index);
  const int selectFrom = session_.Marks()[size_t(index)].ReadingStart + 1;
  std::vector<ReviewChange> changes;
  ReviewStatus status;
  if (pick == int(ReviewList::Pick::Everywhere)) {
    status = session_.ChooseEverywhere(index, reading, &changes);
  } else {
    ReviewChange change;
    status = session_.Choose(index, reading, &change);
    changes.push_back(std::move(change));
  }
  if (status == ReviewStatus::InvalidReading) {
    host_.Messages->ShowMessage(QStringLiteral("読みは空にできず、括弧や改行を含められません。"));
    return;
  }
  if (status != ReviewStatus::Chosen && status != ReviewStatus::ChosenInText &&
      status != ReviewStatus::ChosenEverywhere)
    return;
  // Colours a long pass still owes the document go in first: the choice
  // copies the reading's colour, and its undo count must be its own.
  host_.Editor->ApplyColours();
  // Counted after the colours are in and again after the edit, so the pair spans the choice alone;
  // FollowUndo compares the document's count with these two.
  const int stepsBefore = host_.Editor->document()->availableUndoSteps();
  Apply(changes, program && status != ReviewStatus::ChosenInText, selectFrom);
  session_.TagLastStep(stepsBefore, host_.Editor->document()->availableUndoSteps());
  if (host_.NoteChoice) host_.NoteChoice(base, reading);
  Show();
}

void ReviewPanel::Apply(const std::vector<ReviewChange>& changes, bool programEdit, int selectFrom) {
  // The changes are captured by reference and applying_ is cleared right after the call, so
  // ProgramEdit has to run this before it returns.
  auto edit = [this, &changes, selectFrom] {
    QTextDocument* document = host_.Editor->document();
    // One step for undo, with absolute places: each change outside a block
    // would lay the whole text out again.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    int selected = selectFrom, length = 0;
    // Changes are in ascending order and are written from the last, so the places of those still
    // to come are not shifted by the ones already made.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
      QTextCursor probe(document);
      // charFormat gives the format of the character before the cursor, so Start + 1 reads the
      // first replaced character. It must be read before insertText removes that character.
      probe.setPosition(it->Start + 1);  // the reading's own colour
      const QTextCharFormat format = probe.charFormat();
      cursor.setPosition(it->Start);
      cursor.setPosition(it->End, QTextCursor::KeepAnchor);
      cursor.insertText(Text(it->Text), format);
      // A change before selectFrom pushes the selection along: if 10 to 13 gets five characters
      // and selectFrom is 40, the shift is 2 and the selection starts at 42.
      const int shift = int(it->Text.size()) - (it->End - it->Start);
      if (it->Start < selectFrom) selected += shift;
      if (it->Start == selectFrom) length = int(it->Text.size());
    }
    cursor.endEditBlock();
    QTextCursor after(document);
    after.setPosition(selected);
    after.setPosition(selected + length, QTextCursor::KeepAnchor);
    host_.Editor->setTextCursor(after);
  };
  // Makes ContentsChanged return early: the session has already moved its marks, and moving them
  // again for the same edit would misplace them.
  applying_ = true;
  if (programEdit && host_.ProgramEdit)
    host_.ProgramEdit(edit);
  else
    edit();
  applying_ = false;
}

// Compares the document with each change's text, one UTF-16 unit at a time. Each Text must be as
// long as its range, since it is indexed by the offset from Start. An empty list holds.
bool ReviewPanel::TextHolds(const std::vector<ReviewChange>& held) const {
  const QTextDocument* document = host_.Editor->document();
  // characterCount includes the final paragraph separator, which is not part of the text.
  const int end = document->characterCount() - 1;
  for (const ReviewChange& c : held) {
    if (c.Start < 0 || c.End > end) return false;
    for (int i = c.Start; i < c.End; ++i)
      if (document->characterAt(i).unicode() != c.Text[size_t(i - c.Start)]) return false;
  }
  return true;
}

bool ReviewPanel::FollowUndo() {
  // The editor's undo count before and after a step is kept with it: back
  // to the first is its undo, to the second its redo, if the text says so too.
  const int steps = host_.Editor->document()->availableUndoSteps();
  if (session_.UndoneAt() >= 0 && steps == session_.UndoneAt() && TextHolds(session_.TextAfterUndo())) {
    session_.Undo();
  } else if (session_.RedoneAt() >= 0 && steps == session_.RedoneAt() && TextHolds(session_.TextAfterRedo())) {
    session_.Redo();
  } else {
    return false;
  }
  Show();
  return true;
}

}  // namespace kanasoe
