// What the main window is built with; the program passes the real parts,
// tests their own.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "engine/msime.h"

namespace kanasoe {
class Dialogs;
}  // namespace kanasoe

struct FormOptions {
  kanasoe::ReadingServiceFactory ReadingService;
  // Where the reading service looks for its dictionary, for the message
  // shown when it cannot be had.
  QString ReadingServiceFolder;
  // The dictionaries it reads with, for the About box ("IPADIC + UniDic").
  QString ReadingServiceNames;
  kanasoe::Dialogs* Dialogs = nullptr;  // required
  QString DataFolder;                   // empty: under the user's documents folder
  QString ProgramFolder;                // empty: the running program's folder
  QStringList Arguments;       // the command line after the program's name
  // Ends the program with an exit code; empty: the application's exit, posted.
  std::function<void(int)> Quit;
  // A quiet batch's line on standard error; empty: "kanasoe: LINE" there.
  std::function<void(const QString&)> ReportQuietly;
};
