/*
 * Connects the window's menu items, shortcuts and editor signals to the editing commands, and
 * carries those commands out on the editor, the document, the pass runner and the document
 * commands. Connect ties signal to command, and an exception from a handler ends in the general
 * error report instead of reaching Qt. Commands that change the text, its wrapping or its file
 * first ask the pass runner whether it is busy, and do nothing if so. Zoom works at any time and
 * is written to the settings file at every change.
 */
#include "shell/edit_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "documents/document.h"
#include "engine/failed_lines.h"
#include "ini/profile_file.h"
#include "platform/application.h"
#include "shell/document_commands.h"
#include "shell/editor_view.h"
#include "shell/find_dialog.h"
#include "shell/go_to_line_dialog.h"
#include "shell/main_menus.h"
#include "shell/pass_runner.h"
#include "shell/qt_text.h"
#include "widgets/rich_edit.h"

namespace kanasoe {

namespace {

constexpr std::u16string_view kZoomSection = u"Zoom";
constexpr std::u16string_view kValue = u"Value";

// The window owns the action, and adding it to the window is what makes its shortcuts work without
// a menu item.
QAction* KeyAction(QMainWindow& window, const char* name, const QList<QKeySequence>& keys) {
  auto* action = new QAction(&window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  window.addAction(action);
  return action;
}

// An error a command raises reaches the user through the program's general
// report; the handler takes as many of the signal's arguments as it names.
template <class Handler>
auto Reported(Handler handler) {
  // The return type rules out argument lists the handler cannot take, so connect can settle on
  // fewer arguments: triggered(bool) still reaches a handler that names none.
  return [handler](auto&&... args) -> decltype(handler(std::forward<decltype(args)>(args)...), void()) {
    try {
      handler(std::forward<decltype(args)>(args)...);
    } catch (...) {
      ReportCurrentException();
    }
  };
}

}  // namespace

// The base is built before parts_, so parts.Window is read before the move empties parts.
EditCommands::EditCommands(Parts parts) : QObject(parts.Window), parts_(std::move(parts)) {}

bool EditCommands::Busy() const { return parts_.Runner->IsBusy(); }

// To be called once: a second call would connect every signal again, and one Undo click would undo
// two steps.
void EditCommands::Connect() {
  const MainMenus& m = *parts_.Menus;
  RichEdit* editor = parts_.View->RichEdit1;
  // With this as the receiver, the connections end when the object is destroyed, so no handler
  // runs on a dead one.
  auto on = [this](auto* sender, auto signal, auto handler) { connect(sender, signal, this, Reported(handler)); };
  on(m.MenuNew, &QAction::triggered, [this] { New(); });
  on(m.MenuExit, &QAction::triggered, [this] { parts_.Window->close(); });
  for (QAction* item : {m.MenuUndo, m.PopUpMenuUndo}) on(item, &QAction::triggered, [this] { Undo(); });
  for (QAction* item : {m.MenuRedo, m.PopUpMenuRedo}) on(item, &QAction::triggered, [this] { Redo(); });
  for (QAction* item : {m.MenuCut, m.PopUpMenuCut}) on(item, &QAction::triggered, [this] { Cut(); });
  on(m.MenuFind, &QAction::triggered, [this] { Find(false); });
  on(m.MenuReplace, &QAction::triggered, [this] { Find(true); });
  on(m.MenuGoToLine, &QAction::triggered, [this] { GoToLine(); });
  on(m.MenuWordWrap, &QAction::triggered, [this](bool checked) { ChooseWrap(checked); });
  on(m.MenuZoomIn, &QAction::triggered, [this] { Zoom(1); });
  on(m.MenuZoomOut, &QAction::triggered, [this] { Zoom(-1); });
  on(m.MenuZoomReset, &QAction::triggered, [this] { Zoom(0); });
  on(editor, &RichEdit::ZoomRequested, [this](int steps) { Zoom(steps); });
  on(KeyAction(*parts_.Window, "KeySave", {QKeySequence::Save}), &QAction::triggered, [this] { SaveKey(); });
  on(KeyAction(*parts_.Window, "KeyExecute", {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}),
     &QAction::triggered, [this] { ExecuteKey(); });

  // The items' states follow the editor, so that their keys work while the
  // menus are closed.
  on(m.MenuHenshu, &QMenu::aboutToShow, [this] { EnableEditItems(); });
  on(m.PopupMenu1, &QMenu::aboutToShow, [this] { EnableEditItems(); });
  // Wrapping also changes without this item, by loading a file for instance, so the check mark is
  // read from the editor at each opening.
  on(m.MenuView, &QMenu::aboutToShow, [this] {
    const RichEdit& e = *parts_.View->RichEdit1;
    parts_.Menus->MenuWordWrap->setChecked(e.WordWrap());
    parts_.Menus->MenuWordWrap->setEnabled(!e.PackedLines());  // a packed text never wraps
  });
  // The signal's own value is ignored because the items also depend on the runner being idle;
  // everything is worked out afresh.
  on(editor->document(), &QTextDocument::undoAvailable, [this](bool) { EnableEditItems(); });
  on(editor->document(), &QTextDocument::redoAvailable, [this](bool) { EnableEditItems(); });
  on(editor, &QPlainTextEdit::copyAvailable, [this](bool) { EnableEditItems(); });
  on(editor, &QPlainTextEdit::textChanged, [this] { EnableFileKeys(); });
  // A file put in the editor is another text: the size rule chooses its wrapping.
  on(editor->document(), &QTextDocument::contentsChange, [this](int, int, int) {
    // Loading blocks the editor's signals but not its document's, hence the document is watched
    // here. The choice is forgotten before the load ends with SetViewMode; ordinary typing keeps
    // it.
    if (parts_.Commands->IsLoading()) parts_.Runner->ForgetWrapChoice();
  });
  EnableEditItems();
}

void EditCommands::EnableEditItems() {
  const MainMenus& m = *parts_.Menus;
  const RichEdit& e = *parts_.View->RichEdit1;
  const bool idle = !Busy();
  for (QAction* item : {m.MenuUndo, m.PopUpMenuUndo}) item->setEnabled(idle && e.document()->isUndoAvailable());
  for (QAction* item : {m.MenuRedo, m.PopUpMenuRedo}) item->setEnabled(idle && e.document()->isRedoAvailable());
  for (QAction* item : {m.MenuCut, m.PopUpMenuCut}) item->setEnabled(idle && e.SelLength() > 0);
}

void EditCommands::EnableFileKeys() {
  const bool hasText = !parts_.View->RichEdit1->IsEmpty();
  parts_.Menus->MenuSave->setEnabled(hasText);
  parts_.Menus->MenuPageView->setEnabled(hasText);
}

// While busy the question is not even asked, and a refused or failed save leaves the text
// untouched.
void EditCommands::New() {
  if (Busy() || !parts_.SaveFirst()) return;
  EditorView& view = *parts_.View;
  view.RichEdit1->Clear();
  parts_.Doc->Opened({});  // no name, nothing to save, nothing annotated
  parts_.Doc->NoFailures();
  parts_.Paste->IsPasteText = false;
  view.MemoErrLines->setPlainText(FromU16(kFailedLinesHeader));
  view.Btn1->setEnabled(false);
  // Clearing here is not a load, so the contentsChange handler does not drop the old wrap choice;
  // it must go before SetViewMode.
  parts_.Runner->ForgetWrapChoice();
  parts_.Runner->SetViewMode(true);
  view.RichEdit1->setFocus();
  view.RedrawGutter();
  parts_.ShowCaption();
}

void EditCommands::Undo() {
  if (Busy()) return;
  parts_.View->RichEdit1->ApplyColours();  // undone with the step they belong to
  parts_.View->RichEdit1->undo();
}

void EditCommands::Redo() {
  if (Busy()) return;
  parts_.View->RichEdit1->ApplyColours();  // undone with the step they belong to
  parts_.View->RichEdit1->redo();
}

void EditCommands::Cut() {
  if (!Busy() && parts_.View->RichEdit1->SelLength() > 0) parts_.View->RichEdit1->cut();
}

// The dialog is made at first use and kept, one for both finding and replacing. It opens even
// during a pass, and gets Busy to ask for itself.
void EditCommands::Find(bool replace) {
  if (!finder_) finder_ = new FindDialog(*parts_.View->RichEdit1, [this] { return Busy(); }, parts_.Window);
  finder_->Open(replace);
}

void EditCommands::GoToLine() {
  if (Busy()) return;
  if (!lineDialog_) lineDialog_ = new GoToLineDialog(*parts_.View->RichEdit1, parts_.Window);
  lineDialog_->Open();
}

// A click refused here has already flipped the item's check mark; the next opening of the view
// menu sets it right.
void EditCommands::ChooseWrap(bool wrap) {
  if (Busy()) return;
  parts_.Runner->ChooseWrap(wrap);
  parts_.View->RedrawGutter();
}

void EditCommands::Zoom(int steps) {
  RichEdit& editor = *parts_.View->RichEdit1;
  const int percent = steps == 0 ? 100 : editor.Zoom() + steps * RichEdit::kZoomStep;
  editor.SetZoom(percent);
  parts_.View->RedrawGutter();
  // Saves what the editor reports after SetZoom, not the percentage asked for, so the file agrees
  // with the screen.
  ProfileFile(parts_.ConfigFile()).WriteInteger(kZoomSection, kValue, editor.Zoom());
}

// A missing value reads as 100, which leaves the editor alone.
void EditCommands::ReadZoom() {
  const int percent = ProfileFile(parts_.ConfigFile()).ReadInteger(kZoomSection, kValue, 100);
  if (percent != 100) parts_.View->RichEdit1->SetZoom(percent);
}

// A named document is saved without a dialog even when its text is empty; an unnamed one needs
// some text before the dialog opens.
void EditCommands::SaveKey() {
  if (Busy()) return;
  if (!parts_.Doc->CurrentFileName().empty())
    parts_.Commands->Save();
  else if (!parts_.View->RichEdit1->IsEmpty())
    parts_.Commands->SaveAs();
}

// The button's state counts too: New disables it, so F5 does nothing until it is enabled again.
void EditCommands::ExecuteKey() {
  if (!Busy() && parts_.View->Btn1->isEnabled()) parts_.Execute();
}

}  // namespace kanasoe
