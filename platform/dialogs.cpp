/*
 * Puts messages, questions and file requests on screen as modal Qt boxes and turns the outcome
 * into the program's own answer types. Texts pass through DisplayText, and the owning window is
 * looked up by Owner() at each call. Both file requests take the same path: MakeDialog builds the
 * dialog, the caller sets its open or save mode, and Run shows it, reads the answer and destroys
 * it, so the pointer is dead after Run.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace kanasoe {

QString DisplayText(const QString& text) {
  QString shown = text;
  // The pairs go first: were the lone "\r" replaced before them, "a\r\nb" would become "a\n\nb"
  // with an empty line between.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString NameFilter(const FileFilter& filter) {
  return filter.Caption + QStringLiteral(" (") + filter.Pattern + QLatin1Char(')');
}

namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QFileDialog* MakeDialog(QWidget* parent, const FileRequest& request) {
  auto* dialog = new QFileDialog(parent, request.Title, request.Directory);
  // The captions name their patterns already: the dialog shows them alone.
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const FileFilter& f : request.Filters) filters << NameFilter(f);
  dialog->setNameFilters(filters);
  // From the request's count from 1 to the list's from 0: FilterIndex 2 selects at(1). 0, or a
  // number past the end, leaves the dialog's initial filter.
  const int index = request.FilterIndex - 1;
  if (index >= 0 && index < request.Filters.size())
    dialog->selectNameFilter(dialog->nameFilters().at(index));
  if (!request.FileName.isEmpty()) dialog->selectFile(request.FileName);
  return dialog;
}

std::optional<FileAnswer> Run(QFileDialog* dialog) {
  std::optional<FileAnswer> answer;
  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
    // Back to counting from 1. A selected filter that is not in the list gives indexOf -1 and so
    // FilterIndex 0.
    answer = FileAnswer{dialog->selectedFiles(),
                        int(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1};
  }
  // The answer holds its own copies, so the dialog can go now, accepted or not; otherwise it would
  // stay until its parent is destroyed, or for good without one.
  delete dialog;
  return answer;
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text, MessageIcon icon) {
  QMessageBox box(ToQt(icon), title_, DisplayText(text),
                  QMessageBox::Ok, Owner());
  box.exec();
}

bool QtDialogs::Confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, title_,
                  DisplayText(text), QMessageBox::Yes | QMessageBox::No, Owner());
  // Anything but Yes, closing the box included, counts as No.
  return box.exec() == QMessageBox::Yes;
}

Answer QtDialogs::Ask(const QString& text) {
  QMessageBox box(QMessageBox::Question, title_, DisplayText(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

QWidget* QtDialogs::Owner() const {
  // The window the user is working in: a box from the page view opens over
  // the page view and leaves the main window where it is.
  if (QWidget* active = QApplication::activeWindow()) return active;
  return parent_;
}

std::optional<FileAnswer> QtDialogs::OpenFile(const FileRequest& request) {
  QFileDialog* dialog = MakeDialog(Owner(), request);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(request.Multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  return Run(dialog);
}

std::optional<FileAnswer> QtDialogs::SaveFile(const FileRequest& request) {
  QFileDialog* dialog = MakeDialog(Owner(), request);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The program asks its own overwrite question.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  return Run(dialog);
}

}  // namespace kanasoe
