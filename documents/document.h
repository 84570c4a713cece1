// The open document as the window and kanasoe-cli share it: the annotation
// settings, the state the last pass left (Rubi, RubiPos, KanjiMarkPos,
// BeforeRubiSL, AfterRubiSL …), the file it belongs to and whether it is
// saved; annotating, restyling, saving and the batch's one file.
//
//   Document doc;
//   doc.Settings.RubiCharIndex = 1;                  // "()"
//   Lines out = doc.Annotate(SplitLines(text), service);
//   WriteFileAtomically(file, doc.FileBytes(file));  // as the window saves it
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "documents/document_bytes.h"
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
  DocumentSettings Settings;
  AnnotationState Annotation;
  std::filesystem::path CurrentFileName;  // empty: not from a file
  bool IsSaved = true;
  // The text is the unchanged result of the last pass or restyle: restyling,
  // recolouring and redoing act only then.
  bool IsAnnotated = false;

  // A file was opened, or the text replaced by other text (a capture).
  void Opened(const std::filesystem::path& file);
  // The user changed the text.
  void Edited();

  // Annotates `text` with the current settings: BeforeRubiSL is `text`,
  // AfterRubiSL the result, which is returned.
  const Lines& Annotate(Lines text, IFELanguage& service, const PumpEvents& pump = {});
  // The text the last pass started from, for running it again.
  const Lines& TextBeforePass() const { return Annotation.BeforeRubiSL; }

  // Changes the bracket pair; the annotated text is rewritten in place and
  // returned (nothing when the text is not annotated or the pair is the same).
  std::optional<Lines> ChangeBrackets(int index);
  // Changes the mark; a swap rewrites AfterRubiSL in place.
  MarkChange ChangeMark(int index);

  // The annotated text as saved under `file`: a name ending exactly in
  // ".txt" gets UTF-16 text with its mark and CR LF, any other RTF in the
  // editor's font with the readings (and marks) in their colour.
  std::string FileBytes(const std::filesystem::path& file) const;
  // The annotated text as UTF-8 with LF after every line.
  std::string Utf8Text() const;
};

// A document's file, whole. Throws FileReadError naming the file when it is
// missing, cannot be read, or is no regular file (a FIFO or a device would
// never end); the caller's document is untouched then.
std::string ReadDocumentBytes(const std::filesystem::path& file);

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
};

enum class BatchStep { Written, Skipped, Stopped };

// Loads `source`, annotates it and writes the result beside it as
// name_rubi.ext. The document then holds the source, annotated and saved.
// Throws FileError when the source cannot be read or the output written.
BatchStep MakeRubiFile(Document& doc, const std::filesystem::path& source, IFELanguage& service,
                       const BatchQuestions& questions);

}  // namespace kanasoe
