// kanasoe-cli --format json: JSON Lines, one object per input line, with every
// annotated run's place, reading, how sure the reading is and the other
// readings the sources offered.
//
//   {"line":1,"text":"日本へ行く","runs":[{"start":0,"end":2,"base":"日本",
//    "reading":"にほん","probability":0.93,"uncertain":false,
//    "alternatives":[{"reading":"にほん","probability":0.93,"sources":["IPADIC","EDICT"]},...]}]}
//
// start/end count code points of the line; `line` counts from 1 per input.
#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "documents/document.h"

namespace kanasoe::cli {

// The JSON object for one line (without a line break).
std::string JsonLine(int lineNumber, std::u16string_view line, const AnnotationSettings& settings,
                     const DictionaryMatcher& words, IFELanguage& service, int& failures);

// Writes every input of `options` to standard output as JSON Lines; standard
// input is streamed line by line. Returns the exit status: 0, or 1 when an
// input could not be read.
int WriteJsonOutput(const Options& options, const DocumentSettings& settings,
                    IFELanguage& service);

}  // namespace kanasoe::cli
