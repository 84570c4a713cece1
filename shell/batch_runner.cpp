#include "shell/batch_runner.h"

#include <algorithm>
#include <cstdio>

#include <QFileInfo>

#include "documents/file_names.h"
#include "documents/qt/document_io.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "shell/document_texts.h"
#include "shell/texts.h"

namespace kanasoe {

namespace {

QString BracketsOf(const Document& doc) { return QString::fromStdU16String(doc.Settings().RubiChar()); }

}  // namespace

std::optional<BatchCommandLine> ParseBatchArguments(const QStringList& args) {
  std::vector<std::string> items;
  for (const QString& arg : args) items.push_back(arg.toStdString());
  return ParseBatchCommandLine(items);
}

bool IsQuietBatchCommandLine(int argc, char** argv) {
  const std::vector<std::string> items(argv + std::min(argc, 1), argv + argc);
  const std::optional<BatchCommandLine> batch = ParseBatchCommandLine(items);
  return batch && batch->Quiet;
}

QString QuietLine(const QString& message) {
  return QString(message).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

void WriteToStandardError(const QString& line) {
  std::fprintf(stderr, "kanasoe: %s\n", line.toUtf8().constData());
}

void BatchRunner::Report(const QString& message) {
  if (quiet_) {
    parts_.ReportQuietly(QuietLine(message));
  } else {
    parts_.Asker->ShowMessage(message);
  }
}

void BatchRunner::ReportDone() {
  if (saved_ > 0 && !quiet_) parts_.Asker->ShowMessage(QString::number(saved_) + texts::kBatchDoneSuffix);
}

void BatchRunner::ConvertFiles(const QStringList& files) {
  quiet_ = false;
  saved_ = 0;
  for (const QString& file : files) {
    ProcessPendingEvents();
    const Step step = ConvertOne(QFileInfo(file).absoluteFilePath());
    if (step == Step::Written) ++saved_;
    if (step == Step::Failed || step == Step::NoService) break;
  }
  parts_.ShowResult();
  ReportDone();
}

BatchRunner::Ending BatchRunner::ConvertFolder(const QStringList& args) {
  const std::optional<BatchCommandLine> batch = ParseBatchArguments(args);
  if (!batch) return {};
  quiet_ = batch->Quiet;
  saved_ = 0;

  const QFileInfo folder(args[0]);
  if (!folder.isDir()) {
    Report(quiet_ ? texts::kFolderMissing + QStringLiteral(" ") + args[0] : texts::kFolderMissing);
    return {quiet_, 1};
  }
  // Listed by the file system itself: no shell sees the folder's name.
  const auto files = ListFilesWithExtension(ToPath(folder.absoluteFilePath()),
                                            batch->RichText ? ".rtf" : ".txt");
  if (files.empty()) {
    Report(texts::NoFilesInFolder(batch->RichText));
    return {quiet_, 0};
  }
  bool completed = true;
  for (const auto& file : files) {
    if (IsRubiOutputName(file)) continue;  // a result of an earlier batch
    const Step step = ConvertOne(FromPath(file));
    if (step == Step::Written) ++saved_;
    if (step == Step::NoService || step == Step::Failed) {
      completed = false;
      // A quiet batch goes on with the next file; without a dictionary no
      // file can be done.
      if (!quiet_ || step == Step::NoService) break;
    }
  }
  // A quiet batch ends now: its result is never shown.
  if (!quiet_) parts_.ShowResult();
  ReportDone();
  // A batch that failed on a file ends with a failure too; one whose last
  // file has failed readings stays open (unless quiet) for them to be seen.
  const int exitCode = completed ? 0 : 1;
  return {quiet_ || parts_.Doc->Annotation().RubiErrCount() == 0, exitCode};
}

BatchRunner::Step BatchRunner::ConvertOne(const QString& source) {
  const Connection service = OpenConnection(parts_.Service);
  if (!service) {
    Report(texts::MissingServiceMessage(parts_.ServiceFolder));
    return Step::NoService;
  }

  BatchQuestions questions;
  // The window stays responsive, without an event-loop pass per line.
  ThrottledPump pump;
  questions.Pump = [&pump] { pump(); };
  questions.Read = parts_.FileRead;
  questions.KeepResult = !quiet_;  // a quiet batch never shows its result
  questions.SaveWithErrors = [this](int errors) {
    if (quiet_) return true;
    // The pass's own report first, then the question.
    parts_.Asker->ShowMessage(texts::FailureMessage(errors, BracketsOf(*parts_.Doc)));
    return parts_.Asker->Confirm(QString::number(errors) + texts::kBatchErrorsSuffix);
  };
  questions.Overwrite = [this](const std::filesystem::path& output) {
    return quiet_ || parts_.Asker->Confirm(QLatin1Char('"') + FromPath(output.filename()) +
                                             texts::kOutputExistsSuffix);
  };
  try {
    const auto busy = parts_.HoldBusy ? parts_.HoldBusy() : nullptr;
    switch (MakeRubiFile(*parts_.Doc, ToPath(source), *service, questions)) {
      case BatchStep::Written:
        return Step::Written;
      case BatchStep::Skipped:
        return Step::Skipped;
      case BatchStep::Stopped:
        return Step::Failed;
    }
  } catch (const std::exception& error) {
    if (quiet_)
      Report(QLatin1Char('"') + source + texts::kBatchFailedSuffix + QLatin1Char(' ') +
             QString::fromUtf8(error.what()));
    else
      Report(QLatin1Char('"') + source + texts::kBatchFailedSuffix);
  }
  return Step::Failed;
}

}  // namespace kanasoe
