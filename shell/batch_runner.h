// The window's two batches: the files chosen in the file dialog, and every
// *.txt (or, with /R, *.rtf) file of a folder named on the command line
// ("FOLDER /T|/R [/N]"). Each file goes through the document model alone:
// the editor is not touched while the batch runs, and the window shows the
// last result once at the end (a quiet batch, which ends when done, not at
// all).
//
// A quiet batch (/N) asks nothing and waits for nobody: what goes wrong is
// written to standard error with the file's name, the batch goes on with
// the next file, and the exit status is 1 when anything failed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "documents/document.h"
#include "documents/file_names.h"
#include "engine/msime.h"
#include "shell/busy_guard.h"

namespace kanasoe {

class Dialogs;

// The batch the program's arguments name (without the program's own name).
std::optional<BatchCommandLine> ParseBatchArguments(const QStringList& args);
// Whether the program's own arguments ask for a quiet batch, before Qt has
// read them (the platform must be chosen first).
bool IsQuietBatchCommandLine(int argc, char** argv);

// A message as one line of a quiet batch: its line breaks become spaces.
QString QuietLine(const QString& message);
// Writes `line` to standard error after the program's name.
void WriteToStandardError(const QString& line);

class BatchRunner {
 public:
  struct Parts {
    Document* Doc = nullptr;
    kanasoe::Dialogs* Asker = nullptr;  // message boxes and questions
    ReadingServiceFactory Service;
    // Where the reading service looks for its dictionary, for the message
    // shown when it cannot be had.
    QString ServiceFolder;
    // One line on standard error (a quiet batch's only voice).
    std::function<void(const QString&)> ReportQuietly;
    // Held around each file: no capture or command may reach the document then.
    std::function<std::unique_ptr<BusyGuard>()> HoldBusy;
    // Shows the document's annotated text, before the count is reported.
    std::function<void()> ShowResult;
    // Each file as it is read (the encoding label names it).
    std::function<void(const DecodedDocument&)> FileRead;
  };
  explicit BatchRunner(Parts parts) : parts_(std::move(parts)) {}

  bool IsQuiet() const { return quiet_; }
  int SavedFileCount() const { return saved_; }

  // The files chosen in the file dialog; stops at the first that fails.
  void ConvertFiles(const QStringList& files);

  // What the command line asks of the program afterwards.
  struct Ending {
    bool End = false;
    int ExitCode = 0;
  };
  // The command line's batch; `args` has at least two items.
  Ending ConvertFolder(const QStringList& args);

 private:
  enum class Step { Written, Skipped, Failed, NoService };
  Step ConvertOne(const QString& source);
  void Report(const QString& message);
  void ReportDone();

  Parts parts_;
  bool quiet_ = false;
  int saved_ = 0;
};

}  // namespace kanasoe
