// Annotating a text line by line, each line handed to a writer as soon as it
// is done, so that memory never grows beyond a line: what kanasoe-cli writes
// and what a quiet batch writes, in the window's two save formats among
// others, without the document holding the whole annotated text.
//
//   std::ostringstream body;
//   auto writer = MakeSavedFileWriter(output, settings, body);
//   AnnotateText(text, settings.ForPass(), service, *writer);
//   writer->Finish(true);
//   WriteFileAtomically(output, {writer->Prefix(), body.str()});
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "documents/document.h"
#include "engine/annotation.h"

namespace kanasoe {

// Where the annotated lines go, a piece at a time: a long line from a stream
// comes in the pieces the reading service reads it in.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // `piece` as annotated, with what the pass recorded for it (as line 0).
  virtual void Piece(const std::u16string& piece, const AnnotationState& state) = 0;
  // The line has ended with `lineBreak` ("\r\n", "\r" or "\n"; empty when
  // the input ended without one).
  virtual void LineEnd(std::string_view lineBreak) = 0;
  // False once the output has failed: the input is then not read further.
  virtual bool Ok() const { return true; }
};

// A writer of one output format to a stream.
class DocumentWriter : public LineWriter {
 public:
  explicit DocumentWriter(std::ostream& out) : out_(out) {}
  bool Ok() const override { return static_cast<bool>(out_); }
  // Writes what ends the document; `anyInput` says whether an input was
  // read, so that a page or document is complete even when it has no lines.
  virtual void Finish(bool anyInput) { (void)anyInput; }
  // What goes before everything written to the stream, known only after
  // Finish (an RTF's tables).
  virtual std::string Prefix() { return {}; }
  // A new input starts (JSON counts lines per input).
  virtual void StartInput() {}
  // The lines now come from a document (an RTF \line inside a line is then
  // written "\n" in bracketed UTF-8), not from a UTF-8 stream.
  bool FromDocument = false;

 protected:
  std::ostream& out_;
};

// The window's save format for `file`, written as the lines come: UTF-16
// text with its mark and CR LF for a name ending exactly in ".txt", RTF with
// the readings in their colour for any other. The bytes are those
// Document::FileBytes gives for the same text.
std::unique_ptr<DocumentWriter> MakeSavedFileWriter(const std::filesystem::path& file,
                                                    const DocumentSettings& settings,
                                                    std::ostream& out);

// Annotates one piece of a line and hands it to the writer, with the piece
// as the pass read it (a failed reading "<?>" taken out, as the pass takes
// it out). Returns the runs without reading.
int AnnotatePiece(std::u16string piece, const AnnotationSettings& settings,
                  const DictionaryMatcher& words, IFELanguage& service, LineWriter& writer);

// The lines of a decoded document (split at CR LF, CR or LF, as SplitLines
// splits), each annotated whole as the window's pass annotates it and ended
// with "\n". `pump` runs between lines. Returns the runs that got no reading.
int AnnotateText(std::u16string_view text, const AnnotationSettings& settings,
                 IFELanguage& service, LineWriter& writer, const PumpEvents& pump = {});

}  // namespace kanasoe
