/*
 * Walks through RTF bytes once, left to right, and builds a Document from them. Step takes one
 * token at a time: braces save and restore state_ on a stack, a backslash leads to a control word,
 * symbol or escaped byte, and other bytes are content. The destination in state_ decides whether
 * these become document text, a field instruction, a table entry or nothing. Bytes waiting to be
 * decoded must be flushed before that state changes, because the flush goes by the current font
 * and destination.
 */
#include "rtf/rtf_reader.h"

#include "rtf/rtf_reader_state.h"

namespace kanasoe::rtf {
namespace reader {

// Call once per Reader: the position is not rewound and the result is moved out.
Document Reader::Read() {
  // Text before the first group is not RTF.
  while (pos_ < in_.size() && in_[pos_] != '{') ++pos_;
  while (pos_ < in_.size() && !finished_) Step();
  // Input may end without a last \par or closing brace; this saves the text read so far, but adds
  // no empty paragraph.
  EndParagraph(/*keepEmpty=*/false);
  for (Paragraph& paragraph : document_.paragraphs) {
    for (Run& run : paragraph.runs) CleanText(run.text);
    std::erase_if(paragraph.runs, [](const Run& run) { return run.text.empty(); });
  }
  return std::move(document_);
}

void Reader::Step() {
  const unsigned char c = static_cast<unsigned char>(in_[pos_]);
  // Line ends are not tokens here, so a \* on the line after its '{' still counts as the group's
  // first token.
  if (c != '\r' && c != '\n') {
    tokenOpensGroup_ = afterOpenBrace_;
    afterOpenBrace_ = c == '{';
  }
  switch (c) {
    case '{':
      ++pos_;
      OpenGroup();
      break;
    case '}':
      ++pos_;
      CloseGroup();
      break;
    case '\\':
      ++pos_;
      ReadControl();
      break;
    case '\r':
    case '\n':
      ++pos_;  // line ends in RTF source are not text
      break;
    default:
      ++pos_;
      RawByte(c);
      break;
  }
}

void Reader::OpenGroup() {
  FlushBytes();
  skip_ = 0;
  if (stack_.size() >= kMaxGroupDepth) {
    // Past the limit the brace is only counted and no state is saved, so format changes inside
    // such a group last until the nearest saved group closes.
    ++flattenedGroups_;
    return;
  }
  stack_.push_back(state_);
  state_.awaitingDestination = false;
}

void Reader::CloseGroup() {
  FlushBytes();
  skip_ = 0;
  // Flattened groups are the innermost ones, so their closing braces come first and must not pop
  // the stack.
  if (flattenedGroups_ > 0) {
    --flattenedGroups_;
    return;
  }
  if (state_.destination == Destination::kFontTable) EndFontEntry();
  if (state_.destination == Destination::kColorTable) EndColorEntry(/*onlyIfSet=*/true);
  if (stack_.empty()) return;
  // Must be read before state_ is replaced. A group nested in the instruction returns to
  // kFieldInstruction, not kText, so only the outermost close ends the instruction.
  const bool instructionEnds = state_.destination == Destination::kFieldInstruction;
  state_ = stack_.back();
  stack_.pop_back();
  if (guideFieldDepth_ > stack_.size()) guideFieldDepth_ = 0;  // the guide's field is closed
  if (instructionEnds && state_.destination == Destination::kText) EndFieldInstruction();
  // The root group is closed: the document ends here, whatever follows.
  if (stack_.empty()) finished_ = true;
}

void Reader::ReadControl() {
  if (pos_ >= in_.size()) return;
  const unsigned char c = static_cast<unsigned char>(in_[pos_]);
  if (IsAsciiLetter(c)) {
    ReadControlWord();
  } else if (c == '\'') {
    ++pos_;
    int value = 0;
    // Takes up to two hex digits: \'e9 gives 14 * 16 + 9 = 233. A character that is no hex digit
    // is left for the next token.
    for (int digits = 0; digits < 2 && pos_ < in_.size(); ++digits) {
      const int hex = HexValue(static_cast<unsigned char>(in_[pos_]));
      if (hex < 0) break;
      value = value * 16 + hex;
      ++pos_;
    }
    EscapedByte(static_cast<unsigned char>(value));
  } else {
    ++pos_;
    ControlSymbol(c);
  }
}

void Reader::ReadControlWord() {
  const std::size_t start = pos_;
  while (pos_ < in_.size() && IsAsciiLetter(static_cast<unsigned char>(in_[pos_]))) ++pos_;
  // Real control words are short; a longer name is junk and matches nothing.
  std::string_view name = in_.substr(start, std::min<std::size_t>(pos_ - start, 32));
  bool hasParameter = false;
  bool negative = false;
  std::int64_t parameter = 0;
  // A '-' is a sign only when a digit follows; otherwise it stays in the input as text, as in
  // "\b-".
  if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
    negative = true;
    ++pos_;
  }
  while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
    hasParameter = true;
    // Later digits are consumed but no longer added, so the value stays below 10^12 and cannot
    // overflow. The clamp below then brings it into int range: thirteen nines end as 2147483647.
    if (parameter < 100000000000LL) parameter = parameter * 10 + (in_[pos_] - '0');
    ++pos_;
  }
  if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
  parameter = std::clamp<std::int64_t>(negative ? -parameter : parameter, INT32_MIN, INT32_MAX);
  ControlWord(name, hasParameter, static_cast<int>(parameter));
}

void Reader::RawByte(unsigned char c) {
  if (skip_ > 0) {
    --skip_;
    return;
  }
  switch (state_.destination) {
    case Destination::kText:
    case Destination::kFieldInstruction: {
      const int codePage = CurrentCodePage();
      // With bytes pending, even an ASCII byte has to join them, as it may be the second half of a
      // character: in code page 932, \'83 followed by a raw 'A' is the pair 0x83 0x41.
      if (c < 0x80 && pendingBytes_.empty()) {
        Emit(static_cast<char16_t>(c));
        return;
      }
      AddByte(codePage, c);
      // A raw lead byte takes the next byte with it, even '\', '{' or '}'.
      if (c >= 0x80 && IsLeadByte(codePage, c) && pos_ < in_.size() &&
          static_cast<unsigned char>(in_[pos_]) >= 0x40) {
        // In code page 932 a character can be 0x95 0x5C; left to Step, the 0x5C would be taken for
        // a backslash.
        AddByte(codePage, static_cast<unsigned char>(in_[pos_]));
        ++pos_;
      }
      return;
    }
    case Destination::kFontTable:
      if (c == ';') {
        EndFontEntry();
      } else {
        fonts_.AddNameByte(static_cast<char>(c));
      }
      return;
    case Destination::kColorTable:
      // A ';' counts even without components, so the leading one in "{\colortbl;\red255..." fills
      // index 0 and the red entry becomes \cf1.
      if (c == ';') EndColorEntry(/*onlyIfSet=*/false);
      return;
    default:
      return;
  }
}

// Each escape uses up one fallback character, even if it is half of a double-byte one. In the font
// table an escaped ';' is part of the name and does not end the entry.
void Reader::EscapedByte(unsigned char c) {
  if (skip_ > 0) {
    --skip_;
    return;
  }
  if (state_.destination == Destination::kText ||
      state_.destination == Destination::kFieldInstruction) {
    AddByte(CurrentCodePage(), c);
  } else if (state_.destination == Destination::kFontTable) {
    fonts_.AddNameByte(static_cast<char>(c));
  }
}

void Reader::ControlSymbol(unsigned char c) {
  if (skip_ > 0 && c != '*') {
    --skip_;
    return;
  }
  switch (c) {
    case '*':
      // Only as a group's first token; elsewhere writers use it loosely.
      if (tokenOpensGroup_) state_.awaitingDestination = true;
      return;
    case '\\':
    case '{':
    case '}':
      if (state_.destination == Destination::kFontTable) {
        fonts_.AddNameByte(static_cast<char>(c));
      } else {
        EmitText(static_cast<char16_t>(c));
      }
      return;
    case '~': EmitText(u'\u00A0'); return;
    case '-': EmitText(u'\u00AD'); return;
    case '_': EmitText(u'\u2011'); return;
    case '\r':
    case '\n':
      // A backslash before a line end acts as \par. For CR LF the CR ends the paragraph and Step
      // then ignores the LF, so only one paragraph results.
      if (state_.destination == Destination::kText) EndParagraph(/*keepEmpty=*/true);
      return;
    default:
      return;
  }
}

void Reader::ControlWord(std::string_view name, bool hasParameter, int parameter) {
  const KeywordInfo info = LookUpKeyword(name);
  if (info.keyword == Keyword::kBinary) {
    // Binary data is never text; its length cannot reach past the input.
    const std::size_t length = static_cast<std::size_t>(std::max(parameter, 0));
    // Comes before the fallback check, since data that is itself being skipped must still be
    // jumped over whole, or its bytes would be read as braces and words. The word and its data
    // count as one fallback character.
    pos_ += std::min(length, in_.size() - pos_);
    if (skip_ > 0) --skip_;
    return;
  }
  if (skip_ > 0) {
    --skip_;
    return;
  }
  // Any word may change the format or code page of what follows.
  FlushBytes();
  // Tested before the "\*" rule, which would otherwise skip the usual "{\*\fldinst" group.
  if (name == "fldinst" && state_.destination == Destination::kText) {
    state_.awaitingDestination = false;
    state_.destination = Destination::kFieldInstruction;
    instruction_.clear();
    return;
  }
  if (state_.awaitingDestination) {
    state_.awaitingDestination = false;
    // "\*" marks a destination a reader may ignore; only \ud holds text.
    if (info.keyword != Keyword::kUd && state_.destination != Destination::kSkip) {
      FlushBytes();
      state_.destination = Destination::kSkip;
      return;
    }
  }
  switch (state_.destination) {
    case Destination::kSkip:
      return;
    case Destination::kFontTable:
      FontTableWord(info.keyword, parameter);
      return;
    case Destination::kColorTable:
      ColorTableWord(info.keyword, parameter);
      return;
    case Destination::kUprAnsi:
      if (info.keyword == Keyword::kUd) state_.destination = Destination::kText;
      return;
    case Destination::kText:
    case Destination::kFieldInstruction:
      TextWord(info, hasParameter, parameter);
      return;
  }
}

void Reader::FontTableWord(Keyword keyword, int parameter) {
  switch (keyword) {
    case Keyword::kFont:
      fonts_.StartEntry(parameter, ansiCodePage_, decoder_);
      TablesChanged();
      break;
    case Keyword::kFontCharset:
      fonts_.SetCharset(parameter);
      break;
    case Keyword::kFontCodePage:
      fonts_.SetCodePage(parameter);
      break;
    case Keyword::kSkippedDestination:
      // Keeps extra details such as \panose or \falt in an inner group out of the font's name.
      state_.destination = Destination::kSkip;
      break;
    case Keyword::kUnicode:
      fonts_.AddNameUnit(static_cast<char16_t>(static_cast<std::uint32_t>(parameter) & 0xFFFF),
                         ansiCodePage_, decoder_);
      skip_ = state_.unicodeSkip;
      break;
    default:
      break;
  }
}

void Reader::EndFontEntry() {
  fonts_.EndEntry(ansiCodePage_, decoder_);
  TablesChanged();
}

void Reader::EndColorEntry(bool onlyIfSet) {
  colors_.EndEntry(onlyIfSet);
  TablesChanged();
}

// A font or colour number can keep its value while its entry changes, so comparing numbers is not
// enough to keep cached results.
void Reader::TablesChanged() {
  codePageKey_.reset();
  runKeyValid_ = false;
}

void Reader::ColorTableWord(Keyword keyword, int parameter) {
  switch (keyword) {
    case Keyword::kRed: colors_.SetRed(parameter); break;
    case Keyword::kGreen: colors_.SetGreen(parameter); break;
    case Keyword::kBlue: colors_.SetBlue(parameter); break;
    default: break;
  }
}

}  // namespace reader

bool LooksLikeRtf(std::string_view bytes) {
  // The mark is removed only at the very start; whitespace before it makes the test fail.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t' || bytes.front() == '\r' ||
                            bytes.front() == '\n')) {
    bytes.remove_prefix(1);
  }
  return bytes.substr(0, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view bytes) { return reader::Reader(bytes).Read(); }

// Writes a reading inline after its base: 漢字 with the reading かんじ becomes ｜漢字《かんじ》. A 《 within the
// base gets its own ｜ in front, to tell it from the one that opens the reading.
std::u16string RunText(const Run& run) {
  if (run.ruby.empty()) return run.text;
  std::u16string text = u"｜";
  for (char16_t c : run.text) {
    if (c == u'《') text += u'｜';
    text += c;
  }
  return text + u"《" + run.ruby + u"》";
}

std::u16string PlainText(const Document& document, std::u16string_view paragraphBreak) {
  std::u16string text;
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    // The break goes between paragraphs, not after the last: "A", "" and "B" with "/" give "A//B".
    if (i > 0) text += paragraphBreak;
    for (const Run& run : document.paragraphs[i].runs) text += RunText(run);
  }
  return text;
}

}  // namespace kanasoe::rtf
