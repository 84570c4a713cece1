// The writers of the annotated text, one per format, each fed line by line
// (documents/line_writer.h): bracketed UTF-8, the window's two save formats
// (UTF-16 text, RTF with coloured readings) and the three ruby formats. A
// whole document in any of them is its writer fed the document's record
// (WriteRecord), into memory or a file.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "documents/document.h"
#include "documents/line_writer.h"
#include "ruby/ruby_stream.h"

namespace kanasoe {

// 漢字<かんじ> as UTF-8, every line break as it came (a document's RTF line
// break inside a line as "\n").
std::unique_ptr<DocumentWriter> MakeBracketsWriter(std::ostream& out);

// The window's save format for `file`: UTF-16 text with its mark and CR LF
// for a name ending exactly in ".txt", RTF with the readings (and the marks
// before runs, when there are any) in their colour for any other.
std::unique_ptr<DocumentWriter> MakeSavedFileWriter(const std::filesystem::path& file,
                                                    const DocumentSettings& settings,
                                                    std::ostream& out);

// A ruby format: the readings set above their kanji, marks and failure marks
// dropped.
std::unique_ptr<DocumentWriter> MakeRubyWriter(ruby::RubyFormat format,
                                               ruby::RubyStreamOptions options, std::ostream& out);

// Every line of a pass's record (AfterRubiSL) through `writer`, each ended
// with "\n" as a document's lines are, then the end; the bytes are
// writer.Prefix() followed by what went to its stream.
void WriteRecord(const AnnotationState& state, DocumentWriter& writer);

}  // namespace kanasoe
