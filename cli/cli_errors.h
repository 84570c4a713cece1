// How kanasoe-cli words its failures: in English, naming the file and the
// system's reason, and with a last resort for failures nobody expected.
//
// Errors in kanasoe-cli: the libraries' exceptions are caught here and
// turned into a message on standard error and the exit status (1 file, 2
// usage, 3 dictionary); option parsing returns the usage error as text.
#pragma once

#include <string>

#include "base/file_access.h"
#include "readings/edict.h"

namespace kanasoe::cli {

// "cannot read|write|delete "<file>": <reason>"
std::string FileErrorMessage(const FileError& error);

// The one line that says what went wrong with the EDICT file read (no table
// from it, or lines skipped), without the program's name; empty when
// nothing did:
//   EDICT "/dev/zero" not used: not a regular file
//   EDICT "edict": skipped 2 damaged lines
std::string EdictWarning(const EdictOutcome& outcome);

// Runs `run`; a failure that escapes it (running out of memory above all)
// is reported as "kanasoe-cli: out of memory" or "kanasoe-cli: <what>" and
// gives status 1 instead of an abort.
int RunReportingFailures(int (*run)(int, char**), int argc, char** argv);

}  // namespace kanasoe::cli
