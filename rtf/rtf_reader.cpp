#include "rtf/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/utf.h"
#include "rtf/character_state.h"
#include "rtf/code_page.h"
#include "rtf/phonetic_guide.h"
#include "rtf/rtf_keywords.h"
#include "rtf/rtf_tables.h"
#include "rtf/symbol_fonts.h"

namespace kanasoe::rtf {
namespace {

enum class Destination : std::uint8_t {
  kText,
  kSkip,
  kFontTable,
  kColorTable,
  kUprAnsi,  // the ANSI half of \upr; its \ud group holds the real text
  kFieldInstruction,  // a field's \fldinst: a phonetic guide's text and reading
};

// Everything a group restores when it closes.
struct GroupState {
  Destination destination = Destination::kText;
  bool awaitingDestination = false;  // after "\*"
  CharacterState character;
  int unicodeSkip = 1;
};

// The state a run's format is made from; equal keys give equal formats.
struct RunKey {
  int font;
  int halfPoints;
  int color;
  bool bold;
  bool italic;
  bool underline;
  friend bool operator==(const RunKey&, const RunKey&) = default;
};

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Unpaired surrogates cannot be shown or saved: they become U+FFFD. Control
// characters other than tab are no text in any writer's sense: dropped.
void CleanText(std::u16string& text) {
  std::erase_if(text, [](char16_t c) { return c < 0x20 && c != u'\t'; });
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (IsHighSurrogate(unit)) {
      if (i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        ++i;
      } else {
        text[i] = 0xFFFD;
      }
    } else if (IsLowSurrogate(unit)) {
      text[i] = 0xFFFD;
    }
  }
}

class Reader {
 public:
  explicit Reader(std::string_view input) : in_(input) {}

  Document Read() {
    // Text before the first group is not RTF.
    while (pos_ < in_.size() && in_[pos_] != '{') ++pos_;
    while (pos_ < in_.size() && !finished_) Step();
    EndParagraph(/*keepEmpty=*/false);
    for (Paragraph& paragraph : document_.paragraphs) {
      for (Run& run : paragraph.runs) CleanText(run.text);
      std::erase_if(paragraph.runs, [](const Run& run) { return run.text.empty(); });
    }
    return std::move(document_);
  }

 private:
  void Step() {
    const unsigned char c = static_cast<unsigned char>(in_[pos_]);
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

  // --- groups -------------------------------------------------------------

  void OpenGroup() {
    FlushBytes();
    skip_ = 0;
    if (stack_.size() >= kMaxGroupDepth) {
      ++flattenedGroups_;
      return;
    }
    stack_.push_back(state_);
    state_.awaitingDestination = false;
  }

  void CloseGroup() {
    FlushBytes();
    skip_ = 0;
    if (flattenedGroups_ > 0) {
      --flattenedGroups_;
      return;
    }
    if (state_.destination == Destination::kFontTable) EndFontEntry();
    if (state_.destination == Destination::kColorTable) EndColorEntry(/*onlyIfSet=*/true);
    if (stack_.empty()) return;
    const bool instructionEnds = state_.destination == Destination::kFieldInstruction;
    state_ = stack_.back();
    stack_.pop_back();
    if (guideFieldDepth_ > stack_.size()) guideFieldDepth_ = 0;  // the guide's field is closed
    if (instructionEnds && state_.destination == Destination::kText) EndFieldInstruction();
    // The root group is closed: the document ends here, whatever follows.
    if (stack_.empty()) finished_ = true;
  }

  // --- tokens -------------------------------------------------------------

  void ReadControl() {
    if (pos_ >= in_.size()) return;
    const unsigned char c = static_cast<unsigned char>(in_[pos_]);
    if (IsAsciiLetter(c)) {
      ReadControlWord();
    } else if (c == '\'') {
      ++pos_;
      int value = 0;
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

  void ReadControlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsAsciiLetter(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    // Real control words are short; a longer name is junk and matches nothing.
    std::string_view name = in_.substr(start, std::min<std::size_t>(pos_ - start, 32));
    bool hasParameter = false;
    bool negative = false;
    std::int64_t parameter = 0;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
      hasParameter = true;
      if (parameter < 100000000000LL) parameter = parameter * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    parameter = std::clamp<std::int64_t>(negative ? -parameter : parameter, INT32_MIN, INT32_MAX);
    ControlWord(name, hasParameter, static_cast<int>(parameter));
  }

  void RawByte(unsigned char c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (state_.destination) {
      case Destination::kText:
      case Destination::kFieldInstruction: {
        const int codePage = CurrentCodePage();
        if (c < 0x80 && pendingBytes_.empty()) {
          Emit(static_cast<char16_t>(c));
          return;
        }
        AddByte(codePage, c);
        // A raw lead byte takes the next byte with it, even '\', '{' or '}'.
        if (c >= 0x80 && IsLeadByte(codePage, c) && pos_ < in_.size() &&
            static_cast<unsigned char>(in_[pos_]) >= 0x40) {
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
        if (c == ';') EndColorEntry(/*onlyIfSet=*/false);
        return;
      default:
        return;
    }
  }

  void EscapedByte(unsigned char c) {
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

  void ControlSymbol(unsigned char c) {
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
        if (state_.destination == Destination::kText) EndParagraph(/*keepEmpty=*/true);
        return;
      default:
        return;
    }
  }

  void ControlWord(std::string_view name, bool hasParameter, int parameter) {
    const KeywordInfo info = LookUpKeyword(name);
    if (info.keyword == Keyword::kBinary) {
      // Binary data is never text; its length cannot reach past the input.
      const std::size_t length = static_cast<std::size_t>(std::max(parameter, 0));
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

  // --- tables ---------------------------------------------------------------

  void FontTableWord(Keyword keyword, int parameter) {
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

  void EndFontEntry() {
    fonts_.EndEntry(ansiCodePage_, decoder_);
    TablesChanged();
  }

  void EndColorEntry(bool onlyIfSet) {
    colors_.EndEntry(onlyIfSet);
    TablesChanged();
  }

  // What fonts and colour numbers stand for may have changed: formats and
  // code pages are looked up afresh.
  void TablesChanged() {
    codePageKey_.reset();
    runKeyValid_ = false;
  }

  void ColorTableWord(Keyword keyword, int parameter) {
    switch (keyword) {
      case Keyword::kRed: colors_.SetRed(parameter); break;
      case Keyword::kGreen: colors_.SetGreen(parameter); break;
      case Keyword::kBlue: colors_.SetBlue(parameter); break;
      default: break;
    }
  }

  // --- document text ---------------------------------------------------------

  // \fsN and \afsN: sizes beyond Word's 1638 pt are the default 12 pt.
  static int HalfPoints(int parameter) { return parameter > 0 ? std::min(parameter, 3276) : 24; }

  void TextWord(const KeywordInfo& info, bool hasParameter, int parameter) {
    const bool on = !hasParameter || parameter != 0;
    CharacterState& character = state_.character;
    switch (info.keyword) {
      case Keyword::kFontTable:
        FlushBytes();
        state_.destination = Destination::kFontTable;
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
      case Keyword::kFontScript: character.SetComplexScript(hasParameter && parameter != 0); return;
      case Keyword::kAssociatedFont: character.SetAssociatedFont(parameter); return;
      case Keyword::kAssociatedFontSize:
        character.SetAssociatedHalfPoints(HalfPoints(parameter));
        return;
      case Keyword::kAssociatedBold: character.SetAssociatedBold(on); return;
      case Keyword::kAssociatedItalic: character.SetAssociatedItalic(on); return;
      case Keyword::kUnicodeSkip:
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
        EndParagraph(/*keepEmpty=*/false);
        return;
      case Keyword::kLine:
        EmitText(kLineBreak);
        return;
      case Keyword::kFootnoteNumber: {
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

  // The code page for bytes in the current font.
  int CurrentCodePage() {
    const int font = CurrentFont();
    if (font != codePageKey_) {
      codePageKey_ = font;
      const FontEntry* entry = fonts_.Find(font);
      const int fontCodePage = entry == nullptr ? 0 : entry->codePage;
      currentCodePage_ = fontCodePage != 0 ? fontCodePage : UsableAnsiCodePage(ansiCodePage_);
    }
    return currentCodePage_;
  }

  void AddByte(int codePage, unsigned char c) {
    if (!pendingBytes_.empty() && codePage != pendingCodePage_) FlushBytes();
    pendingCodePage_ = codePage;
    pendingBytes_.push_back(static_cast<char>(c));
  }

  // Bytes wait until the escapes end so that a character's two bytes, each
  // written as its own \'hh, decode together.
  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    decoded_.clear();
    decoder_.Decode(pendingCodePage_, pendingBytes_, decoded_);
    // Byte by byte, where every byte made one character (a double-byte
    // charset's pairs are text, whatever the font).
    if (const SymbolFont symbol = CurrentSymbolFont();
        symbol != SymbolFont::kNone && decoded_.size() == pendingBytes_.size()) {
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

  // A phonetic guide's base and reading make one run; the field's result
  // (Word writes the base there again) is no further text.
  void EndFieldInstruction() {
    std::optional<PhoneticGuide> guide = ReadPhoneticGuide(instruction_);
    instruction_.clear();
    if (!guide) return;
    Run& current = CurrentRun();
    if (!current.text.empty() || !current.ruby.empty())
      paragraph_.runs.push_back(Run{{}, current.format});
    paragraph_.runs.back().text = std::move(guide->Base);
    paragraph_.runs.back().ruby = std::move(guide->Reading);
    runKeyValid_ = false;
    guideFieldDepth_ = stack_.size();
  }

  int CurrentFont() const {
    const int font = state_.character.Font();
    return font >= 0 ? font : defaultFont_;
  }

  SymbolFont CurrentSymbolFont() const {
    const FontEntry* entry = fonts_.Find(CurrentFont());
    return entry == nullptr ? SymbolFont::kNone : entry->symbol;
  }

  void EmitText(char16_t c) {
    if (state_.destination != Destination::kText &&
        state_.destination != Destination::kFieldInstruction)
      return;
    FlushBytes();
    Emit(c);
  }

  void Emit(char16_t c) {
    if (state_.destination == Destination::kFieldInstruction) {
      instruction_.push_back(c);
    } else if (guideFieldDepth_ == 0) {
      CurrentRun().text.push_back(c);
    }
  }

  Run& CurrentRun() {
    const CharacterState& c = state_.character;
    const RunKey key{CurrentFont(), c.HalfPoints(), c.Color(), c.Bold(), c.Italic(), c.Underline()};
    if (!paragraph_.runs.empty() && runKeyValid_ && key == runKey_) return paragraph_.runs.back();
    runKey_ = key;
    runKeyValid_ = true;
    CharFormat format = FormatFor(key);
    if (!paragraph_.runs.empty() && paragraph_.runs.back().ruby.empty() &&
        (paragraph_.runs.back().format == format || paragraph_.runs.back().text.empty())) {
      paragraph_.runs.back().format = std::move(format);
      return paragraph_.runs.back();
    }
    paragraph_.runs.push_back(Run{{}, std::move(format)});
    return paragraph_.runs.back();
  }

  CharFormat FormatFor(const RunKey& key) const {
    CharFormat format;
    if (const FontEntry* font = fonts_.Find(key.font)) format.fontFamily = font->name;
    format.pointSize = key.halfPoints / 2.0;
    format.bold = key.bold;
    format.italic = key.italic;
    format.underline = key.underline;
    format.color = colors_.At(key.color);
    return format;
  }

  void EndParagraph(bool keepEmpty) {
    FlushBytes();
    while (!paragraph_.runs.empty() && paragraph_.runs.back().text.empty()) {
      paragraph_.runs.pop_back();
    }
    if (!keepEmpty && paragraph_.runs.empty()) return;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = Paragraph{};
  }


  std::string_view in_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  bool afterOpenBrace_ = false;   // the previous token was '{'
  bool tokenOpensGroup_ = false;  // the current token is a group's first

  GroupState state_;
  std::vector<GroupState> stack_;
  std::size_t flattenedGroups_ = 0;
  int skip_ = 0;  // fallback characters still to drop after \uN

  int ansiCodePage_ = 1252;
  int defaultFont_ = 0;
  FontTable fonts_;
  std::optional<int> codePageKey_;  // the font currentCodePage_ belongs to
  int currentCodePage_ = 1252;


  ColorTable colors_;

  std::string pendingBytes_;
  int pendingCodePage_ = 1252;
  std::u16string decoded_;
  ByteDecoder decoder_;

  Document document_;
  Paragraph paragraph_;
  RunKey runKey_{};  // the state the last run's format was made from
  bool runKeyValid_ = false;
  int footnotes_ = 0;
  std::u16string instruction_;  // of the field being read
  // The group depth of a phonetic guide's field while it is open, else 0.
  std::size_t guideFieldDepth_ = 0;
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t' || bytes.front() == '\r' ||
                            bytes.front() == '\n')) {
    bytes.remove_prefix(1);
  }
  return bytes.substr(0, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view bytes) { return Reader(bytes).Read(); }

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
    if (i > 0) text += paragraphBreak;
    for (const Run& run : document.paragraphs[i].runs) text += RunText(run);
  }
  return text;
}

}  // namespace kanasoe::rtf
