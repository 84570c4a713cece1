// Where the program keeps its files: the program folder (ReadMe.txt) and the
// per-user data folder under the documents folder (Config.ini, Dictionary.ini).
#pragma once

#include <QString>

namespace kanasoe {

// The running program's folder, ending in "/".
QString ProgramFolder();

// The documents folder followed by "朝凪舎/KanasoeData/", ending in "/".
// Falls back to the home folder when no documents folder is known.
QString StandardDataFolder();

// Creates the folder with its parents; true when it exists afterwards.
bool EnsureFolder(const QString& folder);

}  // namespace kanasoe
