// Where the program keeps its files: the program folder (ReadMe.txt) and the
// per-user data folder under the documents folder (Config.ini, Dictionary.ini).
#pragma once

#include <QString>

namespace kanasoe {

// The running program's folder, ending in "/".
QString ProgramFolder();

// Where the Help command finds "ReadMe.txt": beside the program (the build
// tree, or a copy the user put there), else where the package installs it,
// <prefix>/share/doc/kanasoe/ for a program in <prefix>/bin/. Empty when
// neither file exists.
QString FindReadMe(const QString& programFolder);

// The documents folder followed by "朝凪舎/KanasoeData/", ending in "/".
// Falls back to the home folder when no documents folder is known.
QString StandardDataFolder();

// Creates the folder with its parents; true when it exists afterwards.
bool EnsureFolder(const QString& folder);

}  // namespace kanasoe
