// Annotating whole documents as the window does: a file's bytes are loaded
// like the window loads them (detected encoding, RTF as its text), annotated,
// and written as text for standard output or as the window saves them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/annotation.h"
#include "rtf/rtf_document.h"

namespace kanasoe::cli {

struct AnnotatedDocument {
  Lines Text;             // the annotated lines
  AnnotationState State;  // what the pass recorded for them
};

// Never fails on the content: bytes that cannot be decoded give whatever text
// could be read, as in the window.
AnnotatedDocument AnnotateDocument(std::string_view bytes, const AnnotationSettings& settings,
                                   IFELanguage& service);

// Standard input read whole (for a file output): RTF when its content says
// so, anything else UTF-8 as the line filter reads it, a leading mark
// dropped. Invalid UTF-8 gives nothing and `error` "<name>: invalid UTF-8 at
// byte offset N".
std::optional<AnnotatedDocument> AnnotateUtf8Document(std::string_view bytes,
                                                      const std::string& name,
                                                      const AnnotationSettings& settings,
                                                      IFELanguage& service, std::string& error);

// UTF-8 with LF after every line (line breaks inside RTF paragraphs too).
std::string DocumentAsUtf8(const AnnotatedDocument& document);

// What the window's save writes under `file`'s name: exactly ".txt" gives
// UTF-16LE text with its mark and CR LF, any other name RTF with the readings
// (and marks, when `colourMarks`) in `colour` (none: not coloured).
std::string DocumentFileBytes(const AnnotatedDocument& document, const std::filesystem::path& file,
                              const std::optional<rtf::Rgb>& colour, bool colourMarks);

}  // namespace kanasoe::cli
