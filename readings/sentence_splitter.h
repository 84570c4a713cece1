// Cuts a line into sentence-sized pieces for the analyser, so that a long line
// costs what its longest sentence costs and a sentence reads the same however
// long the line around it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace kanasoe {

// Longest piece handed to the analyser, in UTF-16 code units.
constexpr size_t kMaxSentence = 4096;

// Where the piece of `text` starting at `begin` ends: after a sentence end
// (。！？!? and the closing brackets or marks right after it) or a line-internal
// break, or, in a sentence longer than `cap`, at the last comma or space
// before the cap (else the last place that splits no kanji run or
// surrogate pair). Always > begin when begin < text.size().
size_t SentenceEnd(std::u16string_view text, size_t begin, size_t cap = kMaxSentence);

// Where the piece handed to the analyser from `begin` ends: as many whole
// sentences as fit in `cap` (at least one, cut as above when it is longer).
// A line up to `cap` is one piece, so it is read in its whole context; a
// sentence of a longer line reads the same whatever follows its piece.
size_t PieceEnd(std::u16string_view text, size_t begin, size_t cap = kMaxSentence);

}  // namespace kanasoe
