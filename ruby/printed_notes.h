// Editor's notes ［＃…］ as a printed page shows them: a character given as a
// note is printed, ［＃改ページ］ and ［＃改丁］ start a new page, ［＃「…」に傍点］
// sets emphasis dots beside the words it names, and every other note is
// left out. The text outputs keep notes as written; the page writers (PDF,
// HTML, ruby RTF) print lines through PrintedLine.
//
//   新しい※［＃「てへん＋劣」、第3水準1-84-77］［＃改ページ］  →  新しい捋, page break
//   そう云った［＃「云った」に傍点］  →  そう, 云﹅ っ﹅ た﹅ (each dot over its character)
#pragma once

#include <string_view>

#include "ruby/ruby_text.h"

namespace kanasoe::ruby {

// Stands in a printed line where a new page starts.
inline constexpr char16_t kPageBreak = u'\f';

// The line as printed. Emphasis is a ruby segment per character whose
// reading is one emphasis mark (﹅ for 傍点); a character that has a reading
// keeps it and gets no mark. A line without notes comes back as it is.
RubyLine PrintedLine(const RubyLine& line);

// The mark of an emphasis segment made by PrintedLine, or 0 when `segment`
// is none. `cssStyle` gets the mark's CSS text-emphasis-style.
char16_t EmphasisMark(const Segment& segment, std::string_view* cssStyle = nullptr);

// The note that sets `mark` beside the words it names ("に傍点" for ﹅), the
// way back from a page to the text; empty for a mark of no note.
std::u16string_view EmphasisNote(char16_t mark);

}  // namespace kanasoe::ruby
