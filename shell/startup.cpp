#include "startup.h"

#include "dialogs.h"
#include "single_instance.h"
#include "texts.h"

namespace kanasoe {

bool StartAsOnlyCopy(SingleInstance& instance, Dialogs& dialogs) {
  if (instance.TryAcquire()) return true;
  dialogs.ShowMessage(texts::kAlreadyRunning, MessageIcon::Information);
  return false;
}

}  // namespace kanasoe
