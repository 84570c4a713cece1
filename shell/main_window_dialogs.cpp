// The other windows of the program (the About box, the dictionary editor;
// the capture-key dialog comes with the capture) and the commands that open them.
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "about/about_box.h"
#include "clipboard/capture_key_dialog.h"
#include "dictionary/dictionary_editor.h"
#include "widgets/rich_edit.h"
#include "shell/main_window.h"

using namespace kanasoe;

void TForm1::CreateDialogs() {
  QApplication::setWindowIcon(ProgramIcon());  // every window's icon
  // Owned by the window, and found among its children when opened.
  auto* about = new TForm2(Dialogs(), this);
  QDialog* form3 = findChild<TForm3*>();  // made when capture started
  auto* dictionary = new TForm4(DataFolda + QString::fromUtf8(kDictionaryFileName.data(),
                                                   qsizetype(kDictionaryFileName.size())),
                     Dialogs(), this);
  // The editor's list becomes the dictionary the next pass uses.
  dictionary->SaveDictionary = [this](const Dictionary& list) { SaveDictionary(list); };

  // What creating the dictionary editor does for all four windows.
  for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(about),
                          static_cast<QWidget*>(form3), static_cast<QWidget*>(dictionary)})
    if (window) ChangeFont(window);
  about->AlignLinkWithNotice();
  about->SetDictionaries(options_.ReadingServiceNames);
  // Execute stays off over nothing or over a pass's result; a file opened
  // from the command line can be annotated at once.
  view_.Btn1->setEnabled(!view_.RichEdit1->IsEmpty() && !doc_.IsAnnotated());
  dictionary->SetExampleLabels();
}

void TForm1::MenuAboutClick() {
  if (auto* about = findChild<TForm2*>()) about->exec();
}

void TForm1::MenuDictionaryClick() {
  if (auto* dictionary = findChild<TForm4*>()) dictionary->exec();
}
