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

#include <memory>
#include <ostream>

#include "cli/line_writers.h"

namespace kanasoe::cli {

std::unique_ptr<DocumentWriter> MakeJsonWriter(std::ostream& out);

}  // namespace kanasoe::cli
