#include "shell/startup.h"

#include "platform/dialogs.h"
#include "platform/single_instance.h"
#include "shell/texts.h"

namespace kanasoe {

bool StartAsOnlyCopy(SingleInstance& instance, Dialogs& dialogs) {
  if (instance.TryAcquire()) return true;
  dialogs.ShowMessage(texts::kAlreadyRunning, MessageIcon::Information);
  return false;
}

}  // namespace kanasoe
