// Repairs the text a PDF gives back when copied or searched. Qt maps each
// glyph back to the lowest character that shows it, so a kanji whose glyph
// the font shares with a Kangxi radical (月 and ⽉) reads back as the
// radical, and a vertical form (︒) as itself. The character maps are plain
// text: each such character is replaced by its compatibility equivalent
// (月, 。) in place, with the same number of bytes, so no offset moves.
#pragma once

#include <QByteArray>

namespace kanasoe::page {

// Rewrites the targets of every ToUnicode map (bfchar and bfrange) in `pdf`.
void RepairTextMaps(QByteArray& pdf);

}  // namespace kanasoe::page
