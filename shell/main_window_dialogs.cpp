// The other windows of the program (the About box, the dictionary editor;
// the capture-key dialog comes with the capture) and the commands that open them.
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "about/about_box.h"
#include "clipboard/capture_key_dialog.h"
#include "dictionary/dictionary_editor.h"
#include "platform/rich_edit.h"
#include "shell/main_window.h"

using namespace kanasoe;

void TForm1::CreateDialogs() {
  QApplication::setWindowIcon(ProgramIcon());  // every window's icon
  Form2 = new TForm2(Dialogs(), this);
  QDialog* form3 = findChild<TForm3*>();  // made when capture started
  Form4 = new TForm4(DataFolda + QString::fromUtf8(kDictionaryFileName.data(),
                                                   qsizetype(kDictionaryFileName.size())),
                     Dialogs(), this);
  // The editor's list becomes the dictionary the next pass uses.
  Form4->SaveDictionary = [this](const Dictionary& list) { SaveDictionary(list); };

  // What creating the dictionary editor does for all four windows.
  for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(Form2),
                          static_cast<QWidget*>(form3), static_cast<QWidget*>(Form4)})
    if (window) ChangeFont(window);
  Form2->AlignLinkWithNotice();
  Form2->SetDictionaries(options_.ReadingServiceNames);
  // Execute stays off over nothing or over a pass's result; a file opened
  // from the command line can be annotated at once.
  Btn1->setEnabled(!RichEdit1->IsEmpty() && !doc_.IsAnnotated);
  Form4->SetExampleLabels();

  connect(MenuAbout, &QAction::triggered, this, [this] { MenuAboutClick(); });
  connect(MenuDictionary, &QAction::triggered, this, [this] { MenuDictionaryClick(); });
}

void TForm1::MenuAboutClick() {
  if (Form2) Form2->exec();
}

void TForm1::MenuDictionaryClick() {
  if (Form4) Form4->exec();
}
