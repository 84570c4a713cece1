// The start of the program: one running copy per user. A later start hands
// the file it was asked to open to the running window (as a file manager's
// "Open with" does) or just brings that window forward.
#pragma once

#include <QStringList>

class TForm1;

namespace kanasoe {

class Dialogs;
class SingleInstance;
class WindowRaiser;

// True when this copy may run. Otherwise hands `arguments` (the command line
// after the program's name: one file, or none) to the running copy; when
// that copy cannot take them (or they are a batch's), tells the user that
// the program is already running. Returns false: the caller ends with exit
// code 0.
bool StartAsOnlyCopy(SingleInstance& instance, Dialogs& dialogs,
                     const QStringList& arguments = {});

// In the running copy: what a later start handed over. The window comes
// forward and opens the file as 読み込み does (the save-first question
// first). Waits while a pass runs or a modal box is open.
void ReceiveLaterStart(TForm1& form, WindowRaiser& raiser, const QStringList& files);

}  // namespace kanasoe
