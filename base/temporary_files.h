// The temporary files a save writes beside its target: how they are named,
// removing them when the program is interrupted, and removing the leftovers
// of a save that was killed outright.
#pragma once

#include <filesystem>
#include <string>

namespace kanasoe {

// The part of a temporary file's name between the target's name and the six
// random characters: ".Config.ini.kanasoe-tmp-Xa91zQ".
inline constexpr char kTemporaryInfix[] = ".kanasoe-tmp-";
inline constexpr int kTemporaryRandomChars = 6;

// Whether `name` (a file name, no folder) is a temporary file of a save of
// `target` (also a file name).
bool IsTemporaryNameOf(const std::string& name, const std::string& target);

// While it lives, `path` is removed if SIGINT, SIGTERM or SIGHUP ends the
// program (once RemoveTemporariesOnSignals has been called). The table holds
// a fixed number of paths; a path that finds no room is simply not removed.
class RegisteredTemporary {
 public:
  explicit RegisteredTemporary(const std::filesystem::path& path);
  ~RegisteredTemporary();
  RegisteredTemporary(const RegisteredTemporary&) = delete;
  RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

 private:
  int slot_;
};

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the registered
// temporary files and then end the program as the signal would have.
void RemoveTemporariesOnSignals();

// Removes the temporary files that saves of `target` left behind when they
// were killed: those no save holds locked and that have not changed for a
// few seconds. Failures are ignored; they only leave a stray file.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace kanasoe
