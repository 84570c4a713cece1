// A main window over the real MeCab dictionary, answering its boxes from a
// script, with its data folder in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "shell/main_window.h"
#include "engine/mecab_service.h"
#include "shell/qt_text.h"
#include "platform/rich_edit.h"
#include "platform/scripted_dialogs.h"

namespace kanasoe {

inline ReadingServiceFactory MeCabFactory() {
  static const std::string dir = ChooseMeCabDictionaryDir();
  return [] { return CreateMeCabService(dir); };
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    FormOptions options;
    options.ReadingService = MeCabFactory();
    options.Dialogs = &dialogs;
    options.DataFolder = dataDir.path() + QStringLiteral("/Documents/朝凪舎/KanasoeData/");
    options.ProgramFolder = dataDir.path();
    form = std::make_unique<TForm1>(std::move(options));
  }

  // Puts text into the editor as the user's own edit.
  void Type(const QString& text) { form->RichEdit1->SetText(text); }

  // Runs a pass over `text`; returns the editor's text afterwards.
  QString Annotate(const QString& text) {
    Type(text);
    form->Btn1Click();
    return form->RichEdit1->Text();
  }

  QColor ColourAt(int position) const {
    QTextCursor c(form->RichEdit1->document());
    c.setPosition(position + 1);  // the format of the character before the cursor
    return c.charFormat().foreground().color();
  }

  QTemporaryDir dataDir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace kanasoe
