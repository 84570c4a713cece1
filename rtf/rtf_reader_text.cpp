/*
 * Turns decoded bytes, characters and formatting words into runs and paragraphs. Words change the
 * character state, and CurrentRun compares that state with the last run's to decide whether text
 * extends it or starts a new one. Bytes wait in pendingBytes_ until FlushBytes decodes them
 * together, so whatever adds a character or changes the font has to flush first. Inside a field
 * instruction text gathers in instruction_ instead, and a phonetic guide found there becomes one
 * run with a reading.
 */
#include "rtf/rtf_reader_state.h"

namespace kanasoe::rtf::reader {

// Unpaired surrogates cannot be shown or saved: they become U+FFFD. Control
// characters other than tab are no text in any writer's sense: dropped.
void CleanText(std::u16string& text) {
  // Done first, so that surrogate halves separated only by a dropped control character still pair
  // up.
  std::erase_if(text, [](char16_t c) { return c < 0x20 && c != u'\t'; });
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (IsHighSurrogate(unit)) {
      if (i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // Steps over the low half, which would otherwise look unpaired on the next turn.
        ++i;
      } else {
        text[i] = 0xFFFD;
      }
    } else if (IsLowSurrogate(unit)) {
      text[i] = 0xFFFD;
    }
  }
}

void Reader::TextWord(const KeywordInfo& info, bool hasParameter, int parameter) {
  // A toggle word is on without a parameter: \b and \b1 switch bold on, \b0 switches it off.
  const bool on = !hasParameter || parameter != 0;
  CharacterState& character = state_.character;
  switch (info.keyword) {
    case Keyword::kFontTable:
      FlushBytes();
      state_.destination = Destination::kFontTable;
      // A later font table replaces the earlier one instead of adding to it.
      fonts_.Clear();
      return;
    case Keyword::kColorTable:
      FlushBytes();
      state_.destination = Destination::kColorTable;
      colors_.Clear();
      return;
    case Keyword::kSkippedDestination:
      FlushBytes();
      state_.destination = Destination::kSkip;
      return;
    case Keyword::kUpr:
      FlushBytes();
      state_.destination = Destination::kUprAnsi;
      return;
    case Keyword::kAnsi: ansiCodePage_ = 1252; return;
    case Keyword::kMac: ansiCodePage_ = 10000; return;
    case Keyword::kPc: ansiCodePage_ = 437; return;
    case Keyword::kPca: ansiCodePage_ = 850; return;
    case Keyword::kAnsiCodePage:
      FlushBytes();
      ansiCodePage_ = UsableAnsiCodePage(parameter);
      TablesChanged();
      return;
    case Keyword::kDefaultFont:
      FlushBytes();
      defaultFont_ = parameter;
      TablesChanged();
      return;
    case Keyword::kPlain: character.Reset(); return;
    case Keyword::kFont: character.SetFont(parameter); return;
    // Sizes are in half-points: \fs21 is 10.5 pt. HalfPoints turns 0 or less into 24 and cuts
    // anything above 3276 down to 3276.
    case Keyword::kFontSize: character.SetHalfPoints(HalfPoints(parameter)); return;
    case Keyword::kBold: character.SetBold(on); return;
    case Keyword::kItalic: character.SetItalic(on); return;
    case Keyword::kUnderline: character.SetUnderline(on); return;
    case Keyword::kUnderlineNone: character.SetUnderline(false); return;
    case Keyword::kColor: character.SetColor(parameter); return;
    case Keyword::kLowAnsi: character.SelectClass(FontClass::kLowAnsi); return;
    case Keyword::kHighAnsi: character.SelectClass(FontClass::kHighAnsi); return;
    case Keyword::kDoubleByte: character.SelectClass(FontClass::kDoubleByte); return;
    case Keyword::kRightToLeft: character.SetRightToLeft(true); return;
    case Keyword::kLeftToRight: character.SetRightToLeft(false); return;
    // Unlike the toggles, this word without a parameter means off.
    case Keyword::kFontScript: character.SetComplexScript(hasParameter && parameter != 0); return;
    case Keyword::kAssociatedFont: character.SetAssociatedFont(parameter); return;
    case Keyword::kAssociatedFontSize:
      character.SetAssociatedHalfPoints(HalfPoints(parameter));
      return;
    case Keyword::kAssociatedBold: character.SetAssociatedBold(on); return;
    case Keyword::kAssociatedItalic: character.SetAssociatedItalic(on); return;
    case Keyword::kUnicodeSkip:
      // Kept in the group state, so the closing brace brings back the outer count.
      state_.unicodeSkip = std::clamp(parameter, 0, 255);
      return;
    case Keyword::kUnicode: {
      // Values above 32767 come negative or unsigned; both mean the same unit.
      const auto unit = static_cast<char16_t>(static_cast<std::uint32_t>(parameter) & 0xFFFF);
      const char16_t symbol = SymbolCharacter(CurrentSymbolFont(), unit);
      EmitText(symbol != 0 && unit >= 0xF020 ? symbol : unit);
      skip_ = state_.unicodeSkip;
      return;
    }
    case Keyword::kParagraph:
      EndParagraph(/*keepEmpty=*/true);
      return;
    case Keyword::kCell:
      EndParagraph(/*keepEmpty=*/true);
      return;
    case Keyword::kSectionOrPage:
      // A break right after \par finds an empty paragraph and adds nothing.
      EndParagraph(/*keepEmpty=*/false);
      return;
    case Keyword::kLine:
      EmitText(kLineBreak);
      return;
    case Keyword::kFootnoteNumber: {
      // A \chftn inside the note itself does not count, because the footnote group is skipped.
      ++footnotes_;
      for (char digit : std::to_string(footnotes_)) EmitText(static_cast<char16_t>(digit));
      return;
    }
    case Keyword::kCharacter:
      EmitText(info.character);
      return;
    default:
      return;
  }
}

int Reader::CurrentCodePage() {
  const int font = CurrentFont();
  // An empty codePageKey_ differs from every font number, so a reset forces a new lookup.
  if (font != codePageKey_) {
    codePageKey_ = font;
    const FontEntry* entry = fonts_.Find(font);
    const int fontCodePage = entry == nullptr ? 0 : entry->codePage;
    currentCodePage_ = fontCodePage != 0 ? fontCodePage : UsableAnsiCodePage(ansiCodePage_);
  }
  return currentCodePage_;
}

void Reader::AddByte(int codePage, unsigned char c) {
  // One decode call handles one code page, so bytes of another have to go out first.
  if (!pendingBytes_.empty() && codePage != pendingCodePage_) FlushBytes();
  pendingCodePage_ = codePage;
  pendingBytes_.push_back(static_cast<char>(c));
}

// Uses the font and destination in force now, not those at the time the bytes came in; callers
// flush before changing either.
void Reader::FlushBytes() {
  if (pendingBytes_.empty()) return;
  decoded_.clear();
  decoder_.Decode(pendingCodePage_, pendingBytes_, decoded_);
  // Byte by byte, where every byte made one character (a double-byte
  // charset's pairs are text, whatever the font).
  if (const SymbolFont symbol = CurrentSymbolFont();
      symbol != SymbolFont::kNone && decoded_.size() == pendingBytes_.size()) {
    // Equal sizes let index i name the same character in both strings. A pair such as 0x83 0x41 in
    // code page 932 makes one character from two bytes, so it is not mapped.
    for (std::size_t i = 0; i < decoded_.size(); ++i) {
      const char16_t mapped =
          SymbolCharacter(symbol, static_cast<unsigned char>(pendingBytes_[i]));
      if (mapped != 0) decoded_[i] = mapped;
    }
  }
  pendingBytes_.clear();
  if (state_.destination == Destination::kFieldInstruction) {
    instruction_ += decoded_;
  } else if (guideFieldDepth_ == 0) {
    CurrentRun().text += decoded_;
  }
}

void Reader::EndFieldInstruction() {
  std::optional<PhoneticGuide> guide = ReadPhoneticGuide(instruction_);
  instruction_.clear();
  // Any other field adds nothing here, and its result is then read as normal text.
  if (!guide) return;
  Run& current = CurrentRun();
  if (!current.text.empty() || !current.ruby.empty())
    paragraph_.runs.push_back(Run{{}, current.format});
  // Goes through back() because push_back may have moved the runs, leaving current dangling.
  paragraph_.runs.back().text = std::move(guide->Base);
  paragraph_.runs.back().ruby = std::move(guide->Reading);
  // Otherwise text in the same format would be appended to the guide's base.
  runKeyValid_ = false;
  // The instruction's group is already popped. With the root at depth 1 and the field at 2, this
  // stores 2; the result group opens and closes at 3, and text stays muted until the field closes
  // and the depth drops to 1.
  guideFieldDepth_ = stack_.size();
}

int Reader::CurrentFont() const {
  const int font = state_.character.Font();
  // A negative number means that no font is chosen, so \deff applies.
  return font >= 0 ? font : defaultFont_;
}

SymbolFont Reader::CurrentSymbolFont() const {
  const FontEntry* entry = fonts_.Find(CurrentFont());
  return entry == nullptr ? SymbolFont::kNone : entry->symbol;
}

void Reader::EmitText(char16_t c) {
  if (state_.destination != Destination::kText &&
      state_.destination != Destination::kFieldInstruction)
    return;
  FlushBytes();
  Emit(c);
}

// Does not flush, so callers must make sure no bytes are pending, or the character would land
// ahead of them.
void Reader::Emit(char16_t c) {
  if (state_.destination == Destination::kFieldInstruction) {
    instruction_.push_back(c);
  } else if (guideFieldDepth_ == 0) {
    CurrentRun().text.push_back(c);
  }
}

Run& Reader::CurrentRun() {
  const CharacterState& c = state_.character;
  const RunKey key{CurrentFont(), c.HalfPoints(), c.Color(), c.Bold(), c.Italic(), c.Underline()};
  // Equal keys avoid building a format for every character.
  if (!paragraph_.runs.empty() && runKeyValid_ && key == runKey_) return paragraph_.runs.back();
  runKey_ = key;
  runKeyValid_ = true;
  CharFormat format = FormatFor(key);
  // Different keys can still give equal formats, as when two font numbers share a name; such text
  // joins the last run. A run without text simply takes the new format, but one with a reading is
  // never extended here.
  if (!paragraph_.runs.empty() && paragraph_.runs.back().ruby.empty() &&
      (paragraph_.runs.back().format == format || paragraph_.runs.back().text.empty())) {
    paragraph_.runs.back().format = std::move(format);
    return paragraph_.runs.back();
  }
  paragraph_.runs.push_back(Run{{}, std::move(format)});
  return paragraph_.runs.back();
}

CharFormat Reader::FormatFor(const RunKey& key) const {
  CharFormat format;
  if (const FontEntry* font = fonts_.Find(key.font)) format.fontFamily = font->name;
  format.pointSize = key.halfPoints / 2.0;
  format.bold = key.bold;
  format.italic = key.italic;
  format.underline = key.underline;
  format.color = colors_.At(key.color);
  return format;
}

void Reader::EndParagraph(bool keepEmpty) {
  FlushBytes();
  // CurrentRun can leave a run that never got any text; those at the end are dropped so they do
  // not make the paragraph look filled.
  while (!paragraph_.runs.empty() && paragraph_.runs.back().text.empty()) {
    paragraph_.runs.pop_back();
  }
  if (!keepEmpty && paragraph_.runs.empty()) return;
  document_.paragraphs.push_back(std::move(paragraph_));
  paragraph_ = Paragraph{};
}

}  // namespace kanasoe::rtf::reader
