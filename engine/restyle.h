// Rewrites annotated text in place from its annotation state when the bracket
// pair or the mark changes; no reading is asked for again.
#pragma once

#include <string_view>

#include "engine/annotation.h"

namespace kanasoe {

// Gives every recorded annotation the new brackets (two code units), in
// `lines` and in state.Rubi. Positions stay valid.
void RewriteBrackets(AnnotationState& state, Lines& lines, std::u16string_view RubiChar);

// Puts `mark` in place of every recorded mark; annotations without a mark
// (dictionary hits) are left alone.
void SwapMarks(const AnnotationState& state, Lines& lines, char16_t mark);

}  // namespace kanasoe
