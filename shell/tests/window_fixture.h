// A main window over the real MeCab dictionary, answering its boxes from a
// script, with its data folder in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "shell/main_window.h"
#include "shell/tests/window_controls.h"
#include "engine/mecab_service.h"
#include "shell/qt_text.h"
#include "widgets/failed_lines_box.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe {

// The window's controls, found by their names as a user's script would.
template <class T = QObject>
T* Child(const QObject& form, const char* name) {
  T* child = FindControl<T>(form, name);
  if (!child) ADD_FAILURE() << "no control named " << name;
  return child;
}
inline RichEdit* Editor(const TForm1& form) { return Child<RichEdit>(form, "RichEdit1"); }
inline QAction* Item(const TForm1& form, const char* name) { return Child<QAction>(form, name); }
inline QAction* Item(const TForm1& form, const QString& name) {
  return Child<QAction>(form, name.toLatin1().constData());
}

// The colour the readings are painted in.
inline QColor RubiColour(const TForm1& form) {
  // The colour the settings name; none (invalid) while colouring is off.
  const auto c = form.Doc().Settings().RubiColor();
  return c ? QColor(c->red, c->green, c->blue) : QColor();
}

inline ReadingServiceFactory MeCabFactory() {
  static const std::string dir = ChooseMeCabDictionaryDir();
  return [] { return CreateMeCabService(dir); };
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    StartWindow();
  }

  QString DataFolder() const { return dataDir.path() + QStringLiteral("/Documents/朝凪舎/KanasoeData/"); }

  // A new window over the data folder, started as the program starts it.
  void StartWindow() {
    form.reset();
    FormOptions options;
    options.ReadingService = MeCabFactory();
    options.ReadingServiceFolder = QStringLiteral("/nowhere/ipadic");  // named in messages only
    options.Dialogs = &dialogs;
    options.DataFolder = DataFolder();
    options.ProgramFolder = dataDir.path();
    form = std::make_unique<TForm1>(std::move(options));
    form->FormCreate();
  }

  // Starts the window again with the file dialogs' filter chosen last, as
  // Config.ini keeps it.
  void StartWithDialogFilter(int index) {
    QDir().mkpath(DataFolder());
    QFile config(DataFolder() + QStringLiteral("Config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[OldDialogFilterIndex]\r\nValue=%1\r\n").arg(index).toUtf8());
    config.close();
    StartWindow();
  }

  // Puts text into the editor as the user's own edit.
  void Type(const QString& text) { Editor(*form)->SetText(text); }

  // Chooses a menu item, as a click on it does.
  void Choose(const char* item) { Item(*form, item)->trigger(); }

  // Writes `text` as UTF-8 to `name` in the temporary folder and opens it,
  // as 読み込み does; returns the file's path.
  QString OpenFile(const QString& name, const QString& text) {
    const QString file = dataDir.path() + QLatin1Char('/') + name;
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    form->OpenStartupFile(file);
    return file;
  }

  // Makes `entries` the user dictionary, as the dictionary editor does.
  void UseDictionary(const Dictionary& entries) { form->SaveDictionary(entries); }

  // Runs a pass over `text`; returns the editor's text afterwards.
  QString Annotate(const QString& text) {
    Type(text);
    form->Btn1Click();
    return Editor(*form)->Text();
  }

  // The document's own format, with the colours of a long pass put in (as
  // a save, a copy or an edit would first).
  QColor ColourAt(int position) const {
    Editor(*form)->ApplyColours();
    QTextCursor c(Editor(*form)->document());
    c.setPosition(position + 1);  // the format of the character before the cursor
    return c.charFormat().foreground().color();
  }

  QTemporaryDir dataDir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace kanasoe
