/*
 * Runs find and replace on the editor's text from a dialog that stays open beside the window. Each
 * search takes a fresh UTF-16 copy of the text, has the search functions find offsets in it, and
 * applies those offsets to the editor as selections or cursor positions. The editor's selection is
 * the state between calls: FindNext starts from its edge, and ReplaceOne replaces it only if it is
 * a match, then calls FindNext. The searching and replacing methods do nothing while the busy
 * query answers true or the text to find is empty.
 */
#include "shell/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/qt_text.h"
#include "widgets/rich_edit.h"

namespace kanasoe {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and one that gains the focus
  // would then take over as the default button.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool on) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(on);
  return box;
}

}  // namespace

FindDialog::FindDialog(RichEdit& editor, std::function<bool()> busy, QWidget* parent)
    : QDialog(parent), editor_(editor), busy_(std::move(busy)) {
  setObjectName(QStringLiteral("FindDialog"));
  setModal(false);
  findText_ = new QLineEdit(this);
  findText_->setObjectName(QStringLiteral("FindText"));
  replaceText_ = new QLineEdit(this);
  replaceText_->setObjectName(QStringLiteral("ReplaceText"));
  replaceLabel_ = new QLabel(QStringLiteral("置換後<ちかんご>の文字列<もじれつ>(&W):"), this);
  replaceLabel_->setBuddy(replaceText_);
  auto* findLabel = new QLabel(QStringLiteral("検索<けんさく>する文字列<もじれつ>(&F):"), this);
  findLabel->setBuddy(findText_);
  matchCase_ = Check(this, "MatchCase", QStringLiteral("大文字<おおもじ>と小文字<こもじ>を区別<くべつ>する(&C)"), true);
  matchWidth_ = Check(this, "MatchWidth", QStringLiteral("全角<ぜんかく>と半角<はんかく>を区別<くべつ>する(&Z)"), true);
  wrap_ = Check(this, "WrapAround", QStringLiteral("端<はし>まで来<き>たら反対<はんたい>の端<はし>から(&O)"), true);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("FindStatus"));

  QPushButton* next = Button(this, "FindNextButton", QStringLiteral("次<つぎ>を検索<けんさく>(&N)"));
  next->setDefault(true);
  QPushButton* previous = Button(this, "FindPreviousButton", QStringLiteral("前<まえ>を検索<けんさく>(&P)"));
  replaceOne_ = Button(this, "ReplaceButton", QStringLiteral("置換<ちかん>して次<つぎ>へ(&R)"));
  replaceAll_ = Button(this, "ReplaceAllButton", QStringLiteral("すべて置換<ちかん>(&A)"));
  QPushButton* close = Button(this, "CloseButton", QStringLiteral("閉<と>じる"));

  // The inner layouts are made without a parent; addLayout hands each to the layout around it, and
  // the outermost belongs to the dialog.
  auto* fields = new QGridLayout;
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(findText_, 0, 1);
  fields->addWidget(replaceLabel_, 1, 0);
  fields->addWidget(replaceText_, 1, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  // The casts give the braced list one element type; check boxes and a label would not deduce to
  // one.
  for (QWidget* w : {static_cast<QWidget*>(matchCase_), static_cast<QWidget*>(matchWidth_),
                     static_cast<QWidget*>(wrap_), static_cast<QWidget*>(status_)})
    left->addWidget(w);
  left->addStretch();
  auto* buttons = new QVBoxLayout;
  int widest = 0;
  for (QPushButton* b : {next, previous, replaceOne_, replaceAll_, close}) widest = std::max(widest, b->sizeHint().width());
  for (QPushButton* b : {next, previous, replaceOne_, replaceAll_, close}) {
    b->setMinimumWidth(widest + 8);  // the captions whole, the column even
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 1);
  all->addLayout(buttons);

  connect(next, &QPushButton::clicked, this, [this] { FindNext(false); });
  connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
  connect(replaceOne_, &QPushButton::clicked, this, [this] { ReplaceOne(); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(findText_, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
}

void FindDialog::Open(bool replace) {
  setWindowTitle(replace ? QStringLiteral("置換<ちかん>") : QStringLiteral("検索<けんさく>"));
  // One dialog serves both uses, so the replace controls are shown or hidden at each opening.
  for (QWidget* w : {static_cast<QWidget*>(replaceLabel_), static_cast<QWidget*>(replaceText_),
                     static_cast<QWidget*>(replaceOne_), static_cast<QWidget*>(replaceAll_)})
    w->setVisible(replace);
  // A short selection on one line is what the user wants to find.
  const QString selected = editor_.textCursor().selectedText();
  // selectedText marks a paragraph break with U+2029 and a line break within a paragraph with
  // U+2028, so either one means more than one line. A selection of 199 UTF-16 units is taken, one
  // of 200 is not; the earlier search text then stays.
  if (!selected.isEmpty() && selected.size() < 200 && !selected.contains(QChar::ParagraphSeparator) &&
      !selected.contains(QChar::LineSeparator))
    findText_->setText(selected);
  status_->clear();
  // Sized before it is placed, because PlaceBesideParent tests whether the dialog's current size
  // fits the screen.
  adjustSize();
  // An open dialog stays where the user has moved it.
  if (!isVisible()) PlaceBesideParent();
  show();
  raise();
  activateWindow();
  findText_->setFocus();
  findText_->selectAll();
}

void FindDialog::PlaceBesideParent() {
  // Below the window, or else right of it, so that the text found stays in view.
  const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  const QSize size = frameGeometry().size();
  // QRect's bottom() and right() are the last pixels inside, hence the + 1: a window at y 100 and
  // 600 high has bottom 699, and the dialog goes to 700. If neither place fits the available area
  // whole, the dialog is not moved.
  for (const QPoint& at : {QPoint(frame.left(), frame.bottom() + 1), QPoint(frame.right() + 1, frame.top())}) {
    if (area.contains(QRect(at, size))) {
      move(at);
      return;
    }
  }
}

SearchOptions FindDialog::Options() const {
  SearchOptions o;
  o.MatchCase = matchCase_->isChecked();
  o.MatchWidth = matchWidth_->isChecked();
  o.Wrap = wrap_->isChecked();
  return o;
}

std::u16string FindDialog::Needle() const { return ToU16(findText_->text()); }

void FindDialog::Say(const QString& text) { status_->setText(text); }

bool FindDialog::FindNext(bool backward) {
  // An empty busy query counts as not busy.
  if (busy_ && busy_()) return false;
  const std::u16string needle = Needle();
  if (needle.empty()) return false;
  SearchOptions o = Options();
  o.Backward = backward;
  const std::u16string text = ToU16(editor_.Text());
  // Starting from the far edge of the selection steps past the match that is selected now. With a
  // match at 3 of length 2, a forward search starts at 5 and a backward one at 3.
  const int from = backward ? editor_.SelStart() : editor_.SelStart() + editor_.SelLength();
  const auto match = FindText(text, needle, std::size_t(std::max(0, from)), o);
  if (!match) {
    Say(QStringLiteral("「%1」は見<み>つかりませんでした。").arg(findText_->text()));
    return false;
  }
  Say({});
  // The selection changes only on a match; a failed search leaves it and the view as they were.
  editor_.SetSel(int(match->Start), int(match->Length));
  editor_.ensureCursorVisible();
  return true;
}

bool FindDialog::ReplaceOne() {
  if (busy_ && busy_()) return false;
  const std::u16string needle = Needle();
  if (needle.empty()) return false;
  const std::u16string text = ToU16(editor_.Text());
  // A view into `text`, which must outlive it. The selection's start must not lie past the end of
  // the text, or substr throws.
  const std::u16string_view selected =
      std::u16string_view(text).substr(std::size_t(editor_.SelStart()), std::size_t(editor_.SelLength()));
  bool replaced = false;
  // Without a matching selection the call replaces nothing and only moves to the next match, so
  // the user sees a match before it is replaced.
  if (IsMatch(selected, needle, Options())) {
    QTextCursor c = editor_.textCursor();
    c.insertText(replaceText_->text());
    // The cursor now stands behind the inserted text, so FindNext goes on from there and not from
    // inside the replacement.
    editor_.setTextCursor(c);
    replaced = true;
  }
  FindNext(false);
  // Tells whether a replacement was made, whatever the search after it found.
  return replaced;
}

int FindDialog::ReplaceAll() {
  if (busy_ && busy_()) return 0;
  const std::u16string needle = Needle();
  if (needle.empty()) return 0;
  // All matches are found before the first replacement, so inserted text is not searched again:
  // replacing a with aa in "aba" gives "aabaa" and counts 2.
  const std::vector<TextMatch> matches = FindAllMatches(ToU16(editor_.Text()), needle, Options());
  if (matches.empty()) {
    Say(QStringLiteral("「%1」は見<み>つかりませんでした。").arg(findText_->text()));
    return 0;
  }
  const QString replacement = replaceText_->text();
  {
    // One step for undo; from the end, so that earlier places stay put.
    RichEdit::UndoStep step(editor_);
    QTextCursor c(editor_.document());
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
      // The match's offset serves directly as a document position, so Text() must keep one UTF-16
      // unit for each position in the document.
      c.setPosition(int(m->Start));
      // The anchor stays at the match's start, which selects the match; insertText then replaces
      // the selection.
      c.setPosition(int(m->Start + m->Length), QTextCursor::KeepAnchor);
      c.insertText(replacement);
    }
  }
  Say(QStringLiteral("%1箇所<かしょ>を置換<ちかん>しました。").arg(matches.size()));
  return int(matches.size());
}

}  // namespace kanasoe
