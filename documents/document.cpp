/*
 * Keeps the record of a text's last pass in step with the settings and the saved state, and turns
 * that record into file bytes. A pass fills annotation_; restyling and choosing readings then
 * change the record in place, and saving writes from it. isAnnotated_ is the gate for those
 * changes: a finished pass sets it, while opening, editing or a failed pass drops it. MakeRubiFile
 * takes one file the whole way, from reading it to replacing the output.
 */
#include "documents/document.h"

#include <memory>
#include <sstream>

#include "base/file_access.h"
#include "base/spooled_bytes.h"
#include "base/utf.h"
#include "documents/file_names.h"
#include "documents/format_writers.h"
#include "documents/pass_driver.h"
#include "engine/existing_reading.h"
#include "engine/restyle.h"
#include "rtf/rtf_writer.h"

namespace kanasoe {

std::optional<Rgb> DocumentSettings::RubiColor() const {
  if (!IsRubiColor) return std::nullopt;
  return ColourStyleAt(RubiColorIndex).Colour;
}

// Indexes become the strings the pass works with. The colour settings are not handed over: they
// matter only when the result is written.
AnnotationSettings DocumentSettings::ForPass() const {
  AnnotationSettings settings;
  settings.RubiChar = RubiChar();
  settings.KanjiMark = KanjiMark();
  settings.ExceptRubiLevel = ExceptRubiLevel;
  settings.Dic = Dic;
  return settings;
}

void Document::Opened(const std::filesystem::path& file) {
  currentFileName_ = file;
  isSaved_ = true;
  isAnnotated_ = false;
  annotation_.BeforeRubiSL.clear();
}

void Document::SavedAs(const std::filesystem::path& file) {
  currentFileName_ = file;
  isSaved_ = true;
}

void Document::Edited() {
  isSaved_ = false;
  isAnnotated_ = false;
}

void Document::ForgetAnnotation() {
  isAnnotated_ = false;
  annotation_.RubiComplete = false;
}

// isSaved_ is left alone here; a caller that shows the result reports it with Rewritten.
const Lines& Document::Annotate(Lines text, IFELanguage& service, const PumpEvents& pump) {
  annotation_.RubiComplete = false;
  isAnnotated_ = false;
  // The text as the pass reads it: a failed reading "<?>" is read again, and
  // the runs' places count in the text without it.
  const std::u16string RubiChar = settings_.RubiChar(), KanjiMark = settings_.KanjiMark();
  for (std::u16string& line : text) RemoveFailedReadings(line, RubiChar, KanjiMark);
  annotation_.BeforeRubiSL = text;
  try {
    PassOfLines(text, settings_.ForPass(), service, annotation_, pump);
  } catch (...) {
    // No half-made record may be taken for the text's readings.
    const Lines before = std::move(annotation_.BeforeRubiSL);
    annotation_ = AnnotationState{};
    annotation_.BeforeRubiSL = before;
    throw;
  }
  annotation_.AfterRubiSL = std::move(text);
  annotation_.RubiComplete = true;
  isAnnotated_ = true;
  return annotation_.AfterRubiSL;
}

std::optional<Lines> Document::ChangeBrackets(int index) {
  if (index == settings_.RubiCharIndex) return std::nullopt;
  // Stored even when there is nothing to rewrite, so that the next pass uses the new pair.
  settings_.RubiCharIndex = index;
  if (!isAnnotated_) return std::nullopt;
  RewriteBrackets(annotation_, annotation_.AfterRubiSL, settings_.RubiChar());
  return annotation_.AfterRubiSL;
}

MarkChange Document::ChangeMark(int index) {
  const std::u16string old = settings_.KanjiMark();
  settings_.KanjiMarkIndex = index;
  const std::u16string mark = settings_.KanjiMark();
  // The marks are compared, not their indexes. With both non-empty and different the text is
  // swapped in place; from an empty mark to any other, or back, places in the lines shift, hence
  // NeedsPass.
  if (old == mark) return MarkChange::Nothing;
  if (!old.empty() && !mark.empty()) {
    if (!isAnnotated_) return MarkChange::Nothing;
    SwapMarks(annotation_, annotation_.AfterRubiSL, mark[0]);
    return MarkChange::Swapped;
  }
  return MarkChange::NeedsPass;
}

std::string Document::FileBytes(const std::filesystem::path& file) const {
  std::ostringstream out;
  const std::unique_ptr<DocumentWriter> writer = MakeSavedFileWriter(file, settings_, out);
  WriteRecord(annotation_, *writer);
  // The prefix is asked for only after the lines are written, since an RTF's tables are not known
  // before.
  return writer->Prefix() + std::move(out).str();
}

std::string Document::Utf8Text() const {
  std::ostringstream out;
  const std::unique_ptr<DocumentWriter> writer = MakeBracketsWriter(out);
  writer->FromDocument = true;
  WriteRecord(annotation_, *writer);
  return std::move(out).str();
}

bool Document::ChooseReading(size_t line, size_t k, std::u16string_view reading) {
  if (!isAnnotated_ || !annotation_.ChooseReading(line, k, reading)) return false;
  isSaved_ = false;
  return true;
}

void Document::ClearUncertain() { annotation_.ClearUncertain(); }

AnnotationState::ChoiceUndo Document::ChooseReadings(std::span<const AnnotationState::RunPlace> runs,
                                                     std::u16string_view reading) {
  if (!isAnnotated_) return {};
  AnnotationState::ChoiceUndo undo = annotation_.ChooseReadings(runs, reading);
  // An empty undo means no run was changed, so a saved document stays saved.
  if (!undo.Entries.empty()) isSaved_ = false;
  return undo;
}

void Document::RestoreReadings(const AnnotationState::ChoiceUndo& undo) {
  if (!isAnnotated_ || undo.Entries.empty()) return;
  annotation_.Restore(undo);
  isSaved_ = false;
}

std::string ReadDocumentBytes(const std::filesystem::path& file, std::size_t maxBytes) {
  std::error_code ignored;
  // The type is looked at before opening, as opening a FIFO would wait for a writer. A missing
  // file is not caught here: status reports it without throwing, it falls to the default, and the
  // empty result of the read below raises the error.
  switch (std::filesystem::status(file, ignored).type()) {
    case std::filesystem::file_type::directory:
      throw FileReadError(file, "フォルダです", std::make_error_code(std::errc::is_a_directory));
    case std::filesystem::file_type::fifo:
    case std::filesystem::file_type::socket:
      throw NotRegularFileError(file);
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      // A device is read only when it has something to give at once.
      if (!HasBytesNow(file)) throw NotRegularFileError(file);
      break;
    default:
      break;
  }
  std::optional<std::string> bytes = ReadFileIfExists(file, maxBytes);
  if (!bytes) throw FileReadError(file, std::make_error_code(std::errc::no_such_file_or_directory));
  return std::move(*bytes);
}

DecodedDocument ReadDocument(const std::filesystem::path& file) {
  return DecodeDocument(ReadDocumentBytes(file));
}

// Either the document keeps the result and the bytes come from its record, or the lines are
// spooled and never held whole. Both ask the same questions before the output is touched, so
// Stopped and Skipped leave an existing file as it was.
BatchStep MakeRubiFile(Document& doc, const std::filesystem::path& source, IFELanguage& service,
                       const BatchQuestions& questions) {
  const std::filesystem::path output = RubiOutputName(source);
  std::optional<std::u16string> text;
  {
    const DecodedDocument content = ReadDocument(source);
    if (questions.Read) questions.Read(content);
    text = DocumentText(content, doc.Settings().RubiChar());
  }
  // Has to come before Annotate: it clears BeforeRubiSL and isAnnotated_, which the pass then
  // sets.
  doc.Opened(source);
  // Written as the lines come, kept aside: the file is replaced only once
  // the questions are answered.
  std::optional<SpooledBytes> body;
  std::unique_ptr<DocumentWriter> writer;
  int failures = 0;
  if (questions.KeepResult) {
    doc.Annotate(SplitLines(*text), service, questions.Pump);
    failures = doc.Annotation().RubiErrCount();
  } else {
    body.emplace(output);
    writer = MakeSavedFileWriter(output, doc.Settings(), body->Stream());
    DocumentTextInput input(*text);
    failures = RunPass(input, doc.Settings().ForPass(), service, *writer, questions.Pump).Failures;
    writer->Finish(true);
  }
  // The source text is needed no longer, and the questions below may wait long for an answer.
  text.reset();
  // A question that is not set counts as yes: with 3 failures and no SaveWithErrors the file is
  // written.
  if (failures > 0 && questions.SaveWithErrors && !questions.SaveWithErrors(failures))
    return BatchStep::Stopped;

  std::error_code ignored;
  if (std::filesystem::exists(output, ignored) && questions.Overwrite &&
      !questions.Overwrite(output))
    return BatchStep::Skipped;
  // A writer exists only on the spooled way. Its prefix is complete since Finish has run, and must
  // reach the file before the body.
  if (writer) {
    const std::string prefix = writer->Prefix();
    WriteFileAtomically(output, [&](int fd) { return WriteAll(fd, prefix) && body->CopyTo(fd); });
  } else {
    WriteFileAtomically(output, doc.FileBytes(output));
  }
  return BatchStep::Written;
}

}  // namespace kanasoe
