// The RTF reader's state machine, shared by the files that make it up:
// rtf_reader.cpp reads groups and control words, rtf_reader_text.cpp turns
// bytes and words into runs of text. Not for use outside the reader.
#pragma once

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
#include "rtf/rtf_document.h"

namespace kanasoe::rtf::reader {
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

inline bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

inline int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Unpaired surrogates cannot be shown or saved: they become U+FFFD. Control
// characters other than tab are no text in any writer's sense: dropped.
void CleanText(std::u16string& text);

class Reader {
 public:
  explicit Reader(std::string_view input) : in_(input) {}

  Document Read();

 private:
  void Step();

  // --- groups -------------------------------------------------------------

  void OpenGroup();
  void CloseGroup();

  // --- tokens -------------------------------------------------------------

  void ReadControl();
  void ReadControlWord();
  void RawByte(unsigned char c);
  void EscapedByte(unsigned char c);
  void ControlSymbol(unsigned char c);
  void ControlWord(std::string_view name, bool hasParameter, int parameter);

  // --- tables ---------------------------------------------------------------

  void FontTableWord(Keyword keyword, int parameter);
  void EndFontEntry();
  void EndColorEntry(bool onlyIfSet);

  // What fonts and colour numbers stand for may have changed: formats and
  // code pages are looked up afresh.
  void TablesChanged();
  void ColorTableWord(Keyword keyword, int parameter);

  // --- document text ---------------------------------------------------------

  // \fsN and \afsN: sizes beyond Word's 1638 pt are the default 12 pt.
  static int HalfPoints(int parameter) { return parameter > 0 ? std::min(parameter, 3276) : 24; }

  void TextWord(const KeywordInfo& info, bool hasParameter, int parameter);

  // The code page for bytes in the current font.
  int CurrentCodePage();
  void AddByte(int codePage, unsigned char c);

  // Bytes wait until the escapes end so that a character's two bytes, each
  // written as its own \'hh, decode together.
  void FlushBytes();

  // A phonetic guide's base and reading make one run; the field's result
  // (Word writes the base there again) is no further text.
  void EndFieldInstruction();
  int CurrentFont() const;
  SymbolFont CurrentSymbolFont() const;
  void EmitText(char16_t c);
  void Emit(char16_t c);
  Run& CurrentRun();
  CharFormat FormatFor(const RunKey& key) const;
  void EndParagraph(bool keepEmpty);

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

}  // namespace kanasoe::rtf::reader
