#include "dictionary/dictionary_editor.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "dictionary/dictionary_editor_texts.h"
#include "dictionary/dictionary_entries_model.h"
#include "dictionary/entry_box.h"
#include "platform/dialogs.h"

using namespace kanasoe;


namespace {

constexpr int kColumnWidth = 154;  // the controls' column at the left
constexpr int kGridLeft = 8 + kColumnWidth + 8;
constexpr int kReasonHeight = 18;  // the line under everything that says why 登録 is greyed

std::u16string U16(const QString& text) { return text.toStdU16String(); }

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, bool red) {
  auto* label = new QLabel(DisplayText(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  if (red) label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  return label;
}

// Keeps the grid anchored to all four sides of the dialog's content, and the
// reason line along its foot.
class Content : public QWidget {
 public:
  using QWidget::QWidget;
  QWidget* grid = nullptr;
  QWidget* reason = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int gridBottom = height() - 8 - kReasonHeight - 4;
    if (grid) grid->setGeometry(kGridLeft, 8, width() - kGridLeft - 8, gridBottom - 8);
    if (reason) reason->setGeometry(8, gridBottom + 4, width() - 16, kReasonHeight);
  }
};

}  // namespace

// Reads no file: the entries arrive in FormShow, so one dialog object can be opened again and
// again.
TForm4::TForm4(QString dictionaryFile, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dictionaryFile_(std::move(dictionaryFile)), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(editor_texts::kCaption);
  setModal(true);
  setSizeGripEnabled(true);
  CreateControls();
  // The outer size 570 × 328 less the frame; any size is accepted after.
  resize(554, 290);
}

TForm4::~TForm4() = default;

void TForm4::CreateControls() {
  // Scroll bars appear when the dialog is made smaller than its content.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* content = new Content;
  content->setMinimumSize(kGridLeft + 120, 290);
  content_ = content;
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  LEWordLabel = MakeLabel(editor_texts::kWord, "LEWordLabel", content, false);
  LEWordLabel->setGeometry(8, 8, kColumnWidth, 16);
  LEWord = new EntryBox(content);
  LEWord->setObjectName(QStringLiteral("LEWord"));
  LEWord->setGeometry(8, 24, kColumnWidth, 24);
  LEWordLabel->setBuddy(LEWord);
  Label2 = MakeLabel(editor_texts::kWordExample, "Label2", content, false);
  Label2->setGeometry(8, 50, kColumnWidth, 34);

  LERubiLabel = MakeLabel(editor_texts::kRubi, "LERubiLabel", content, false);
  LERubiLabel->setGeometry(8, 90, kColumnWidth, 16);
  LERubi = new EntryBox(content);
  LERubi->setObjectName(QStringLiteral("LERubi"));
  LERubi->setGeometry(8, 106, kColumnWidth, 24);
  LERubi->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  LERubiLabel->setBuddy(LERubi);
  Label3 = MakeLabel(editor_texts::kRubiExample, "Label3", content, true);
  Label3->setGeometry(8, 132, kColumnWidth, 34);

  Label1 = MakeLabel(editor_texts::kBracketNote, "Label1", content, true);
  Label1->setWordWrap(true);
  Label1->setGeometry(8, 172, kColumnWidth, 50);

  BtnToroku = new QPushButton(editor_texts::kRegister, content);
  BtnToroku->setObjectName(QStringLiteral("BtnToroku"));
  BtnToroku->setGeometry(8, 232, 73, 28);
  BtnToroku->setAutoDefault(false);
  BtnToroku->setEnabled(false);
  BtnDel = new QPushButton(editor_texts::kDelete, content);
  BtnDel->setObjectName(QStringLiteral("BtnDel"));
  BtnDel->setGeometry(89, 232, 73, 28);
  BtnDel->setAutoDefault(false);
  BtnDel->setEnabled(false);
  LblReason = MakeLabel(QString(), "LblReason", content, true);
  content->reason = LblReason;

  ValueListEditor1 = new QTableView(content);
  ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
  model_ = new DictionaryEntriesModel(session_, this);
  ValueListEditor1->setModel(model_);
  ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
  ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ValueListEditor1->setShowGrid(true);
  ValueListEditor1->setWordWrap(false);
  ValueListEditor1->setTabKeyNavigation(false);  // Tab leaves the grid
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ValueListEditor1->verticalHeader()->setDefaultSectionSize(20);
  QHeaderView* titles = ValueListEditor1->horizontalHeader();
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setStretchLastSection(false);
  titles->setHighlightSections(false);
  titles->resizeSection(0, 174);
  titles->resizeSection(1, 197);
  content->grid = ValueListEditor1;

  // Tab order: grid, annotated form, 登録, 削除, word.
  setTabOrder(ValueListEditor1, LERubi);
  setTabOrder(LERubi, BtnToroku);
  setTabOrder(BtnToroku, BtnDel);
  setTabOrder(BtnDel, LEWord);

  connect(LEWord, &QLineEdit::textChanged, this, [this] { LEWordChange(); });
  connect(LERubi, &QLineEdit::textChanged, this, [this] { LERubiChange(); });
  LEWord->OnEnter = [this] { LEWordEnter(); };
  LERubi->OnEnter = [this] { LERubiEnter(); };
  LEWord->OnMouseDown = [this] { LEWordMouseDown(); };
  LERubi->OnMouseDown = [this] { LERubiMouseDown(); };
  // A row chosen by a click or the keyboard; rows the dialog highlights itself
  // are handled where it does so.
  connect(ValueListEditor1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) {
            if (!movingHighlight_ && !selected.indexes().isEmpty())
              ValueListEditor1SelectCell(selected.indexes().first().row() + 1);
          });
  connect(BtnToroku, &QPushButton::clicked, this, [this] { BtnTorokuClick(); });
  connect(BtnDel, &QPushButton::clicked, this, [this] { BtnDelClick(); });
  SetExampleLabels();
}

void TForm4::SetExampleLabels() {
  // Only the width is set again; the height given in CreateControls is kept.
  Label2->resize(kColumnWidth, Label2->height());
  Label3->resize(kColumnWidth, Label3->height());
  Label2->setText(DisplayText(editor_texts::kWordExample));
  Label3->setText(DisplayText(editor_texts::kRubiExample));
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Loading then would drop the selection in the middle of an editing session.
  if (!event->spontaneous()) FormShow();
}

// Load clears the session's selection whatever its outcome, so 削除 is disabled first. After a
// failed read the grid shows the list the session still holds, and the message appears once the
// grid is ready. The text boxes are not touched.
void TForm4::FormShow() {
  BtnDel->setEnabled(false);
  const EditorStatus status = session_.Load(dictionaryFile_.toStdU16String());
  movingHighlight_ = true;
  model_->Refresh();
  // The first row is current but not selected, so that the grid taking the
  // focus selects nothing and a click on any row selects it.
  ValueListEditor1->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
  ValueListEditor1->clearSelection();
  movingHighlight_ = false;
  ValueListEditor1->setFocus();
  if (status == EditorStatus::ReadFailed)
    dialogs_.ShowMessage(QString::fromStdString(session_.LastError()), MessageIcon::Error);
}

// QDialog's accept() and reject() both end here, and closing the window goes through reject(), so
// this one override covers these ways out. Saving comes first, while the dialog is still open
// behind an error message.
void TForm4::done(int result) {
  FormCloseQuery();
  QDialog::done(result);  // closing is never refused
}

void TForm4::FormCloseQuery() {
  // SaveDictionary here is the dialog's callback member, which hides the free function of that
  // name. After a failure the session stays changed, so the next opening keeps its list and the
  // next close tries again.
  if (session_.SaveIfChanged(SaveDictionary) == EditorStatus::SaveFailed)
    dialogs_.ShowMessage(QString::fromStdString(session_.LastError()), MessageIcon::Error);
}

void TForm4::ApplyRegisterRule() {
  const RuleFailure failure = WhyRegisterRuleFails(U16(LEWord->text()), U16(LERubi->text()));
  BtnToroku->setEnabled(failure == RuleFailure::None);
  LblReason->setText(editor_texts::RuleFailureReason(failure));
}

void TForm4::LEWordChange() {
  ApplyRegisterRule();
  // The look-up ignores letter case: typing abc when ABC is listed fills in the form of ABC.
  // Setting that text runs LERubiChange, which applies the rule to the new pair. Without a match
  // the form box keeps its text.
  if (std::optional<size_t> at = session_.Lookup(U16(LEWord->text())))
    LERubi->setText(QString::fromStdU16String(session_.Entries()[*at].Rubi));
}

void TForm4::LERubiChange() { ApplyRegisterRule(); }

// True when part of the text is unselected, such as 0 of 3 characters. An empty or fully selected
// box gives false, as there is nothing more to select.
void TForm4::LEWordEnter() { LEWordFlag = LEWord->selectedText().size() < LEWord->text().size(); }
void TForm4::LERubiEnter() { LERubiFlag = LERubi->selectedText().size() < LERubi->text().size(); }

void TForm4::LEWordMouseDown() {
  if (LEWordFlag) LEWord->selectAll();
  // Cleared at the first press, so the next one can place the cursor as usual.
  LEWordFlag = false;
}

void TForm4::LERubiMouseDown() {
  if (LERubiFlag) LERubi->selectAll();
  LERubiFlag = false;
}

void TForm4::ValueListEditor1SelectCell(int row) {
  // A refused row, such as the blank one of an empty list, leaves the buttons and boxes as they
  // were.
  if (session_.Select(row) != EditorStatus::Selected) return;
  BtnDel->setEnabled(true);
  BtnToroku->setEnabled(false);
  const DictionaryEntry& entry = session_.Entries()[static_cast<size_t>(row - 1)];
  // Each box whose text changes runs its change handler, which may enable 登録 again.
  LEWord->setText(QString::fromStdU16String(entry.Word));
  // Must follow the word: LEWordChange may just have filled this box from the first entry that
  // matches without regard to case. With ABC and abc both listed, selecting abc would otherwise
  // leave the form of ABC here.
  LERubi->setText(QString::fromStdU16String(entry.Rubi));
}

// Expects a refreshed model that already has the row. The signal is held off and the handler
// called directly, so it runs exactly once, even if the row was highlighted before.
void TForm4::SelectRow(int row) {
  movingHighlight_ = true;
  ValueListEditor1->setCurrentIndex(model_->index(row - 1, 0));
  ValueListEditor1->scrollTo(model_->index(row - 1, 0));
  movingHighlight_ = false;
  ValueListEditor1SelectCell(row);
}

void TForm4::BtnTorokuClick() {
  const QString word = LEWord->text();
  const QString rubi = LERubi->text();
  EditorStatus status = session_.Register(U16(word), U16(rubi));
  if (status == EditorStatus::ChangeNeedsConfirmation) {
    if (!dialogs_.Confirm(editor_texts::AskChange(word))) {
      BtnToroku->setEnabled(false);
      return;
    }
    status = session_.ChangeForm(U16(word), U16(rubi));
  }
  switch (status) {
    case EditorStatus::Added:
    case EditorStatus::Changed:
      model_->Refresh();
      SelectRow(session_.SelectedRowNo());
      break;
    case EditorStatus::AlreadyRegistered:
      dialogs_.ShowMessage(editor_texts::AlreadyRegistered(word));
      break;
    case EditorStatus::FileCannotCarry:
      ReportCannotCarry();
      break;
    case EditorStatus::FormNotWord:
      dialogs_.ShowMessage(editor_texts::FormNotWord(
                               word, QString::fromStdU16String(FormWithoutReadings(U16(rubi)))),
                           MessageIcon::Warning);
      break;
    default:
      break;
  }
  BtnToroku->setEnabled(false);
}

void TForm4::ReportCannotCarry() {
  // The status does not say which check failed, so the same texts are checked again to find the
  // reason.
  const DictionaryEntry entry{U16(LEWord->text()), U16(LERubi->text())};
  dialogs_.ShowMessage(editor_texts::CannotCarry(CheckDictionaryEntry(entry)),
                       MessageIcon::Warning);
}

void TForm4::BtnDelClick() {
  // Both values are taken before Delete() shrinks the list and may move the selection. Deleting
  // row 3 of 3 gives row == before, and SelectRow(2) follows; deleting row 2 of 3 keeps row 2
  // highlighted.
  const int before = static_cast<int>(session_.Entries().size());
  const int row = session_.SelectedRowNo();
  if (session_.Delete() != EditorStatus::Deleted) return;
  movingHighlight_ = true;
  model_->Refresh();
  ValueListEditor1->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
  movingHighlight_ = false;
  if (session_.Entries().empty()) {
    BtnDel->setEnabled(false);
  } else if (row == before) {
    SelectRow(session_.SelectedRowNo());  // the new last entry, boxes and all
  } else {
    // The entry that moved up into the row is the selected one; the boxes
    // keep the removed entry's texts.
    movingHighlight_ = true;
    ValueListEditor1->setCurrentIndex(model_->index(row - 1, 0));
    movingHighlight_ = false;
  }
}
