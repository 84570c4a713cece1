// The open document as the window and kanasoe-cli share it: the annotation
// settings, the state the last pass left (Rubi, RubiPos, KanjiMarkPos,
// BeforeRubiSL, AfterRubiSL …), the file it belongs to and whether it is
// saved; annotating, restyling, saving and the batch's one file.
//
//   DocumentSettings settings;
//   settings.RubiCharIndex = 1;                      // "()"
//   Document doc(settings);
//   Lines out = doc.Annotate(SplitLines(text), service);
//   WriteFileAtomically(file, doc.FileBytes(file));  // as the window saves it
//
// Errors: loading and saving throw FileError naming the file (the document
// is left as it was); a failed pass leaves the document not annotated.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "documents/document_bytes.h"
#include "documents/edit_tracker.h"
#include "engine/annotation.h"
#include "engine/annotation_styles.h"

namespace kanasoe {

// The annotation settings, as indexes into the style table.
struct DocumentSettings {
  int RubiCharIndex = 0;    // kBracketStyles
  int KanjiMarkIndex = 0;   // kMarkStyles
  int ExceptRubiLevel = 0;  // 0..6
  bool IsRubiColor = true;
  int RubiColorIndex = 0;   // kColourStyles
  Dictionary Dic;

  std::u16string RubiChar() const { return std::u16string(BracketStyleAt(RubiCharIndex).Pair); }
  std::u16string KanjiMark() const { return std::u16string(MarkStyleAt(KanjiMarkIndex).Mark); }
  // The readings' colour; nothing while colouring is off.
  std::optional<Rgb> RubiColor() const;
  AnnotationSettings ForPass() const;
};

// What changing the mark asks of the text.
enum class MarkChange {
  Nothing,   // the same mark, or the text is not annotated
  Swapped,   // one mark for another, written in place
  NeedsPass  // marks come or go: the text must be annotated again
};

class Document {
 public:
  explicit Document(DocumentSettings settings = {}) : settings_(std::move(settings)) {}

  const DocumentSettings& Settings() const { return settings_; }
  // The state the last pass left (Rubi, RubiPos, BeforeRubiSL, AfterRubiSL …).
  const AnnotationState& Annotation() const { return annotation_; }
  const std::filesystem::path& CurrentFileName() const { return currentFileName_; }  // empty: not from a file
  bool IsSaved() const { return isSaved_; }
  // The text is the unchanged result of the last pass or restyle: restyling,
  // recolouring and redoing act only then.
  bool IsAnnotated() const { return isAnnotated_; }

  // --- Settings -------------------------------------------------------------
  void SetSettings(DocumentSettings settings) { settings_ = std::move(settings); }
  void SetExceptRubiLevel(int level) { settings_.ExceptRubiLevel = level; }
  void SetColouring(bool on) { settings_.IsRubiColor = on; }
  void SetRubiColour(int index) { settings_.RubiColorIndex = index; }
  void SetDictionary(Dictionary dic) { settings_.Dic = std::move(dic); }
  // Changes the bracket pair; the annotated text is rewritten in place and
  // returned (nothing when the text is not annotated or the pair is the same).
  std::optional<Lines> ChangeBrackets(int index);
  // Changes the mark; a swap rewrites AfterRubiSL in place.
  MarkChange ChangeMark(int index);

  // --- Name and saved state -------------------------------------------------
  // A file was opened, or the text replaced by other text (a capture).
  void Opened(const std::filesystem::path& file);
  // The text was written to `file`, which names the document from now on.
  void SavedAs(const std::filesystem::path& file);
  // The text was written under its own name.
  void Saved() { isSaved_ = true; }
  // The text came from elsewhere (a capture): it belongs to no file.
  void BecameUnnamed() { currentFileName_.clear(); }
  // The user changed the text.
  void Edited();
  // The program rewrote the text (a pass, a restyle): not saved as it stands.
  void Rewritten() { isSaved_ = false; }

  // --- The pass ---------------------------------------------------------------
  // A pass begins: until it ends, the annotation state is incomplete.
  void PassStarting() { annotation_.RubiComplete = false; }
  // Annotates `text` with the current settings: BeforeRubiSL is `text`,
  // AfterRubiSL the result, which is returned. When the pass throws, the
  // document is not annotated and BeforeRubiSL still holds `text`, so that
  // the pass can run again.
  const Lines& Annotate(Lines text, IFELanguage& service, const PumpEvents& pump = {});
  // The text shown is no longer the pass's result (a step after the pass failed).
  void ForgetAnnotation();
  // The editor is empty: there is nothing to restyle.
  void Cleared() { isAnnotated_ = false; }
  // The text the last pass started from, for running it again.
  const Lines& TextBeforePass() const { return annotation_.BeforeRubiSL; }
  // The text before the pass cannot come back (a capture replaced it, or
  // the editor is empty).
  void ForgetTextBeforePass() { annotation_.BeforeRubiSL.clear(); }

  // --- Review -----------------------------------------------------------------
  // Puts `reading` between the brackets of annotation `k` of line `line` (its
  // colour, brackets and mark stay), moves the later places of the line and
  // records the run as the user's choice, in no doubt and no failure any more
  // (AnnotationState::ChooseReading). False, changing nothing, when the text
  // is not annotated or there is no such annotation.
  bool ChooseReading(size_t line, size_t k, std::u16string_view reading);
  // Every run counts as checked: no reading is marked uncertain any more.
  void ClearUncertain();
  // ChooseReading for many runs as one change, and taking it back
  // (AnnotationState::ChooseReadings, Restore). Nothing when not annotated.
  AnnotationState::ChoiceUndo ChooseReadings(std::span<const AnnotationState::RunPlace> runs,
                                             std::u16string_view reading);
  void RestoreReadings(const AnnotationState::ChoiceUndo& undo);

  // --- Typing -----------------------------------------------------------------
  // The editor was rewritten whole (a pass, a load).
  void EditorRewritten() { edits_.Rewritten(); }
  bool EditsInStep() const { return edits_.LinesInStep(); }
  // The text before the pass as an edit counts lines (an empty last block counts).
  int LinesAsBlocks() const { return edits_.LinesAsBlocks(annotation_.BeforeRubiSL); }
  // Follows one edit in the text before the pass; false when it could not
  // be followed (then the caller gives the whole text to ReplaceTypedText).
  bool ApplyEdit(const LineEdit& edit, bool lastBlockEmpty, int lineCount) {
    return edits_.Apply(annotation_.BeforeRubiSL, edit, lastBlockEmpty, lineCount);
  }
  void ReplaceTypedText(Lines text, bool lastBlockEmpty, int lineCount) {
    edits_.Replace(annotation_.BeforeRubiSL, std::move(text), lastBlockEmpty, lineCount);
  }
  // The lines holding a failure, found in or followed through the editor's text.
  const std::vector<int>& FailedLines() const { return edits_.FailedLines(); }
  void NoFailures() { edits_.NoFailures(); }
  const std::vector<int>& FindFailures(std::u16string_view text) {
    return edits_.FindFailures(text, settings_.RubiChar());
  }
  bool FollowFailures(const std::optional<LineEdit>& edit, int lineCount) {
    return edits_.FollowFailures(edit, lineCount, settings_.RubiChar());
  }

  // --- Output -----------------------------------------------------------------
  // The annotated text as saved under `file`: a name ending exactly in
  // ".txt" gets UTF-16 text with its mark and CR LF, any other RTF in the
  // editor's font with the readings (and marks) in their colour.
  std::string FileBytes(const std::filesystem::path& file) const;
  // The annotated text as UTF-8 with LF after every line.
  std::string Utf8Text() const;

 private:
  DocumentSettings settings_;
  AnnotationState annotation_;
  std::filesystem::path currentFileName_;
  bool isSaved_ = true;
  bool isAnnotated_ = false;
  EditTracker edits_;
};

// A document's file, whole. Throws FileReadError naming the file when it is
// missing, cannot be read, or is a folder; NotRegularFileError for a FIFO, a
// socket or a device with nothing to give now (it would never end);
// FileTooLargeError past `maxBytes` (/dev/zero). The caller's document is
// untouched then.
std::string ReadDocumentBytes(const std::filesystem::path& file,
                              std::size_t maxBytes = kMaxDocumentBytes);

// The same, decoded.
DecodedDocument ReadDocument(const std::filesystem::path& file);

// What a batch asks while it converts one file.
struct BatchQuestions {
  // `errors` runs got no reading: save the result all the same?
  std::function<bool(int errors)> SaveWithErrors;
  // The output exists: replace it?
  std::function<bool(const std::filesystem::path& output)> Overwrite;
  PumpEvents Pump;
  // Told what the source was read as, before it is annotated (the window's
  // encoding label).
  std::function<void(const DecodedDocument& source)> Read;
  // The document keeps the annotated result, to be shown. Without it the
  // result is written as its lines are annotated, and the document holds
  // only the source's name: memory stays that of the file, not of its lines.
  bool KeepResult = true;
};

enum class BatchStep { Written, Skipped, Stopped };

// Loads `source`, annotates it and writes the result beside it as
// name_rubi.ext. The document then holds the source, annotated and saved
// (only its name without KeepResult).
// Throws FileError when the source cannot be read or the output written.
BatchStep MakeRubiFile(Document& doc, const std::filesystem::path& source, IFELanguage& service,
                       const BatchQuestions& questions);

}  // namespace kanasoe
