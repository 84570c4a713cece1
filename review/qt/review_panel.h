// The window's side of the review of doubtful readings: the marks as a look
// the editor paints but never saves (extra selections), the count below the
// editor, the box of marked lines, the Edit menu's commands to move between
// them and the list that opens on a marked reading. The work is the review
// session's; this only shows it and moves text it is told to.
#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "review/review_session.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;

namespace kanasoe {

class Dialogs;
class ReviewList;
class RichEdit;

// What the panel needs of the main window.
struct ReviewHost {
  Document* Doc = nullptr;
  RichEdit* Editor = nullptr;
  QLabel* BesideLabel = nullptr;      // the count goes to its right
  QPlainTextEdit* FailedBox = nullptr;  // the marked lines go beside it
  QMenu* EditMenu = nullptr;
  Dialogs* Messages = nullptr;
  std::function<bool()> Busy;  // a pass or a restyle is rewriting the editor
  // Runs an edit of the program's own, so that the pass's record stays valid.
  std::function<void(const std::function<void()>&)> ProgramEdit;
  std::function<std::filesystem::path()> DictionaryFile;
  std::function<void(const Dictionary&)> SaveDictionary;  // as the dictionary editor saves
  QAction* PopupItem = nullptr;  // the editor's pop-up menu's item for the list
  // Told every reading the user chose for a word (the readings stage takes
  // it as the document's evidence for that word); may be empty.
  std::function<void(std::u16string_view base, std::u16string_view reading)> NoteChoice;
};

class ReviewPanel : public QObject {
  Q_OBJECT

 public:
  explicit ReviewPanel(ReviewHost host, QObject* parent = nullptr);
  ~ReviewPanel() override;

  const ReviewSession& Session() const { return session_; }
  QLabel* CountLabel() const { return count_; }
  QListWidget* MarkedLines() const { return lines_; }
  ReviewList* List() const { return list_; }
  QAction* NextAction() const { return next_; }
  QAction* PreviousAction() const { return previous_; }

  // Takes the marks from the document's last pass.
  void Refresh();
  void GoNext();
  void GoPrevious();
  // Opens the list beside mark `index`.
  void OpenList(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ContentsChanged(int position, int removed, int added);
  void RefreshWhenIdle();
  void Show();  // the painted marks, the count and the lines
  void ShowCount();
  void PaintVisible();  // the marks in view, as extra selections
  void Place();
  void Select(int index);
  void Picked(int index, int pick, const std::u16string& reading);
  // Rewrites the editor as `changes` say (from the last) in one undo step,
  // selecting the reading that stood at `selectFrom` before them.
  void Apply(const std::vector<ReviewChange>& changes, bool programEdit, int selectFrom);
  // An undo or redo in the editor that was a choice of the review's: the
  // session follows it. False for any other edit.
  bool FollowUndo();
  bool TextHolds(const std::vector<ReviewChange>& held) const;

  ReviewHost host_;
  ReviewSession session_;
  QLabel* count_;
  QListWidget* lines_;
  ReviewList* list_;
  QAction* next_;
  QAction* previous_;
  QAction* open_;
  bool applying_ = false;   // our own edit is being made
  bool placing_ = false;    // our own geometry change
  bool refreshQueued_ = false;
  int lineCount_ = 1;  // the editor's lines, an empty last one included
  int popupPlace_ = -1;  // where the editor's pop-up menu was asked for
  // The marks painted last, [paintedFirst_, paintedLast_) by index, kept so
  // that a click or a scroll builds cursors only for marks new in view:
  // placing each cursor shapes its whole paragraph again.
  int paintedFirst_ = 0;
  int paintedLast_ = 0;
  bool paintedStale_ = true;  // the marks changed since
};

}  // namespace kanasoe
