#include "ruby/printed_notes.h"

#include <array>

#include "base/utf.h"
#include "engine/aozora_notes.h"

namespace kanasoe::ruby {

namespace {

struct EmphasisKind {
  std::u16string_view Note;  // what follows 「…」 in the note
  char16_t Mark;
  std::string_view Css;
};
// Longer names first: 白丸傍点 before 丸傍点 before 傍点.
constexpr std::array<EmphasisKind, 9> kEmphasis = {{
    {u"に白ゴマ傍点", u'﹆', "open sesame"},
    {u"に白丸傍点", u'○', "open circle"},
    {u"に丸傍点", u'●', "filled circle"},
    {u"に黒丸傍点", u'●', "filled circle"},
    {u"に白三角傍点", u'△', "open triangle"},
    {u"に黒三角傍点", u'▲', "filled triangle"},
    {u"に二重丸傍点", u'◎', "double-circle"},
    {u"にばつ傍点", u'×', "\"×\""},
    {u"に傍点", u'﹅', "sesame"},
}};

constexpr std::array<std::u16string_view, 3> kPageBreaks = {u"改ページ", u"改丁", u"改見開き"};

class PrintedBuilder {
 public:
  void Plain(std::u16string_view text) {
    if (text.empty()) return;
    if (line_.empty() || line_.back().IsRuby()) line_.push_back({});
    line_.back().Base.append(text);
  }
  void Ruby(std::u16string base, std::u16string reading) {
    line_.push_back({std::move(base), std::move(reading)});
  }
  // Marks the printed text `words` that ends the line so far; false (and
  // nothing changed) when the line does not end with it.
  bool Emphasize(std::u16string_view words, char16_t mark) {
    if (words.empty()) return false;
    std::u16string tail;
    size_t first = line_.size();
    while (first > 0 && tail.size() < words.size()) {
      --first;
      tail.insert(0, line_[first].Base);
    }
    if (tail.size() < words.size() || tail.compare(tail.size() - words.size(), words.size(), words) != 0)
      return false;
    const size_t before = tail.size() - words.size();  // units of line_[first] left unmarked
    if (before > 0 && line_[first].IsRuby()) return false;  // the words start inside a ruby base
    RubyLine marked(std::make_move_iterator(line_.begin() + ptrdiff_t(first)),
                    std::make_move_iterator(line_.end()));
    line_.resize(first);
    Plain(std::u16string_view(marked.front().Base).substr(0, before));
    marked.front().Base.erase(0, before);
    for (Segment& segment : marked) {
      if (segment.IsRuby()) {
        line_.push_back(std::move(segment));  // a reading stays over its kanji
        continue;
      }
      const std::u16string_view text = segment.Base;
      for (size_t i = 0; i < text.size();) {
        const size_t width = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
        line_.push_back({std::u16string(text.substr(i, width)), std::u16string(1, mark)});
        i += width;
      }
    }
    return true;
  }
  RubyLine Take() { return std::move(line_); }

 private:
  RubyLine line_;
};

// `text` as printed, its notes only characters or nothing (no page breaks
// or emphasis: those stand in plain text).
std::u16string PrintedText(std::u16string_view text) {
  if (!MayHoldNotes(text)) return std::u16string(text);
  return NoteView(text, FindAozoraNotes(text)).Text();
}

// The words a note 「…」に傍点 names, and its mark; false for another note.
bool EmphasisNote(std::u16string_view body, std::u16string& words, char16_t& mark) {
  if (body.empty() || body[0] != u'「') return false;
  for (const EmphasisKind& kind : kEmphasis) {
    if (body.size() < kind.Note.size() + 2 ||
        body.compare(body.size() - kind.Note.size(), kind.Note.size(), kind.Note) != 0)
      continue;
    const std::u16string_view quoted = body.substr(0, body.size() - kind.Note.size());
    if (quoted.back() != u'」') return false;
    words = PrintedText(quoted.substr(1, quoted.size() - 2));
    mark = kind.Mark;
    return true;
  }
  return false;
}

void PrintPlain(std::u16string_view text, PrintedBuilder& out) {
  const AozoraNotes notes = FindAozoraNotes(text);
  size_t done = 0;
  for (const AozoraNote& note : notes) {
    out.Plain(text.substr(done, note.Start - done));
    done = note.End();
    if (text[note.Start] == u'※') {
      // A character whose code the note does not give stays the ※ it is.
      out.Plain(note.Character.empty() ? std::u16string_view(u"※") : note.Character);
      continue;
    }
    const std::u16string_view body = text.substr(note.Start + 2, note.Length - 3);
    bool pageBreak = false;
    for (std::u16string_view name : kPageBreaks) pageBreak = pageBreak || body == name;
    if (pageBreak) {
      out.Plain(std::u16string_view(&kPageBreak, 1));
      continue;
    }
    std::u16string words;
    char16_t mark = 0;
    if (EmphasisNote(body, words, mark)) out.Emphasize(words, mark);
  }
  out.Plain(text.substr(done));
}

}  // namespace

RubyLine PrintedLine(const RubyLine& line) {
  bool notes = false;
  for (const Segment& segment : line) notes = notes || MayHoldNotes(segment.Base);
  if (!notes) return line;
  PrintedBuilder out;
  for (const Segment& segment : line) {
    if (segment.IsRuby()) {
      out.Ruby(PrintedText(segment.Base), segment.Reading);
    } else if (MayHoldNotes(segment.Base)) {
      PrintPlain(segment.Base, out);
    } else {
      out.Plain(segment.Base);
    }
  }
  return out.Take();
}

char16_t EmphasisMark(const Segment& segment, std::string_view* cssStyle) {
  if (segment.Reading.size() != 1 || segment.Base.empty() || segment.Base.size() > 2) return 0;
  for (const EmphasisKind& kind : kEmphasis) {
    if (segment.Reading[0] != kind.Mark) continue;
    if (cssStyle) *cssStyle = kind.Css;
    return kind.Mark;
  }
  return 0;
}

std::u16string_view EmphasisNote(char16_t mark) {
  for (const EmphasisKind& kind : kEmphasis)
    if (kind.Mark == mark) return kind.Note;
  return {};
}

}  // namespace kanasoe::ruby
