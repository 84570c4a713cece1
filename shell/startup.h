// The start of the program: one running copy per user.
#pragma once

namespace kanasoe {

class Dialogs;
class SingleInstance;

// True when this copy may run. Otherwise tells the user that the program is
// already running and returns false: the caller ends with exit code 0.
bool StartAsOnlyCopy(SingleInstance& instance, Dialogs& dialogs);

}  // namespace kanasoe
