// What the document says about its own readings, for a choice made with the
// whole document in view: gathered in the stage's first phase from every line
// offered before its runs are read (ReadingStage::Offer, or the line itself
// when it was not offered ahead), consulted in the second when a run's
// reading is chosen (RunContext::Document).
//
// Memory stays bounded by the work: a whole document is offered ahead as far
// as the read-ahead takes it, a stream a window of lines at a time (the lines
// its reader holds ahead; for a pipe someone may be typing into, the line in
// hand), and evidence keeps a bounded summary of what it has seen (per base,
// say, the reading the text gave it), never the lines.
//
// Nothing is gathered yet. A source that needs the document (its own ruby, a
// base read alike throughout) adds its summary here, its step to Gather and
// its look-up beside the candidate sources.
#pragma once

#include <string_view>

namespace kanasoe {

class DocumentEvidence {
 public:
  // Takes in one line of the document, each line once and in order.
  void Gather(std::u16string_view /*line*/) {}
};

}  // namespace kanasoe
