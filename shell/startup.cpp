#include "shell/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "platform/dialogs.h"
#include "platform/single_instance.h"
#include "platform/window_raiser.h"
#include "shell/main_window.h"
#include "shell/texts.h"

namespace kanasoe {

namespace {

// How often a handed-over file waits for the window to be free.
constexpr int kRetryMs = 200;

}  // namespace

bool StartAsOnlyCopy(SingleInstance& instance, Dialogs& dialogs, const QStringList& arguments) {
  if (instance.TryAcquire()) return true;
  // One file, or nothing (bring the window forward); a batch's arguments are
  // not for a running window. The name is made absolute here: the running
  // copy has a working folder of its own.
  if (arguments.size() <= 1) {
    QStringList files;
    if (!arguments.isEmpty()) files << QFileInfo(arguments.front()).absoluteFilePath();
    if (instance.SendToRunning(files)) return false;
  }
  dialogs.ShowMessage(texts::kAlreadyRunning, MessageIcon::Information);
  return false;
}

void ReceiveLaterStart(TForm1& form, WindowRaiser& raiser, const QStringList& files) {
  if (form.IsBusy() || form.IsStarting() || QApplication::activeModalWidget()) {
    QPointer<TForm1> alive(&form);
    QTimer::singleShot(kRetryMs, &form, [alive, &raiser, files] {
      if (alive) ReceiveLaterStart(*alive, raiser, files);
    });
    return;
  }
  raiser.BringForward(form);
  raiser.EndKeepAbove(form);  // forward once, not kept above the others
  if (!files.isEmpty()) form.OpenHandedFile(files.front());
}

}  // namespace kanasoe
