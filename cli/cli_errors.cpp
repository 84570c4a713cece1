/*
 * Builds the English wording for file errors and EDICT outcomes as strings that callers print,
 * while the outermost wrapper prints whatever escapes a run and reuses the same file wording.
 */
#include "cli/cli_errors.h"

#include <exception>
#include <iostream>
#include <new>

namespace kanasoe::cli {

std::string FileErrorMessage(const FileError& error) {
  // A FileError that is neither a read nor a delete error is worded as a failed write.
  const char* verb = dynamic_cast<const FileReadError*>(&error)     ? "cannot read \""
                     : dynamic_cast<const FileDeleteError*>(&error) ? "cannot delete \""
                                                                    : "cannot write \"";
  std::string message = verb + PathForMessage(error.File()) + "\"";
  // The limit replaces the system's reason; the shift turns bytes into whole MiB, so 67108864
  // gives 64.
  if (const auto* large = dynamic_cast<const FileTooLargeError*>(&error))
    return message + ": more than " + std::to_string(large->Limit() >> 20) +
           " MiB, the most a document may hold";
  if (dynamic_cast<const NotRegularFileError*>(&error)) return message + ": not a regular file";
  if (error.Reason()) message += ": " + error.Reason().message();
  return message;
}

std::string EdictWarning(const EdictOutcome& outcome) {
  if (outcome.Problem.empty() && outcome.SkippedLines == 0) return {};
  const std::string skipped =
      std::to_string(outcome.SkippedLines) + (outcome.SkippedLines == 1 ? " damaged line" : " damaged lines");
  std::string line = "EDICT \"" + PathForMessage(outcome.Path) + "\"";
  // At least one line was skipped here, since the first return took the case of none.
  if (outcome.Problem.empty()) return line + ": skipped " + skipped;
  line += " not used: " + outcome.Problem;
  if (outcome.SkippedLines > 0) line += " (" + skipped + ")";
  return line;
}

int RunReportingFailures(int (*run)(int, char**), int argc, char** argv) {
  // Handlers are tried in order, so std::bad_alloc must precede its base std::exception.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "kanasoe-cli: out of memory\n";
  } catch (const FileError& error) {
    std::cerr << "kanasoe-cli: " << FileErrorMessage(error) << "\n";
  } catch (const std::exception& error) {
    std::cerr << "kanasoe-cli: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace kanasoe::cli
