// The font and colour tables of an RTF document, built entry by entry as the
// reader meets them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rtf/code_page.h"
#include "rtf/rtf_document.h"
#include "rtf/symbol_fonts.h"

namespace kanasoe::rtf {

struct FontEntry {
  std::u16string name;
  int codePage = 0;  // 0: the document's code page
  SymbolFont symbol = SymbolFont::kNone;
};

// {\fonttbl{\f0\fcharset128 name;}...}, or the same without inner groups.
class FontTable {
 public:
  void Clear();
  // \fN: ends the entry being read and starts entry N.
  void StartEntry(int number, int ansiCodePage, ByteDecoder& decoder);
  void SetCharset(int charset) { charset_ = charset; }
  void SetCodePage(int codePage) { codePage_ = codePage; }
  // Name bytes decode by the entry's code page, or `ansiCodePage`.
  void AddNameByte(char byte) { nameBytes_.push_back(byte); }
  void AddNameUnit(char16_t unit, int ansiCodePage, ByteDecoder& decoder);
  // ';' or the entry's closing brace.
  void EndEntry(int ansiCodePage, ByteDecoder& decoder);

  const FontEntry* Find(int number) const;

 private:
  int EntryCodePage() const;
  void DecodeNameBytes(int ansiCodePage, ByteDecoder& decoder);

  std::map<int, FontEntry> fonts_;
  int number_ = -1;  // the entry being read; -1 for none
  int charset_ = -1;
  int codePage_ = 0;
  std::string nameBytes_;
  std::u16string name_;
};

// {\colortbl;\red255\green0\blue0;}: an entry without components is the
// automatic colour.
class ColorTable {
 public:
  void Clear();
  void SetRed(int value) { pending_.red = Component(value); set_ = true; }
  void SetGreen(int value) { pending_.green = Component(value); set_ = true; }
  void SetBlue(int value) { pending_.blue = Component(value); set_ = true; }
  // ';' ends an entry; the table's closing brace ends one only if it has components.
  void EndEntry(bool onlyIfSet);

  // nullopt for the automatic colour and for indexes the table lacks.
  std::optional<Rgb> At(int index) const;

 private:
  static std::uint8_t Component(int value);

  std::vector<std::optional<Rgb>> colors_;
  Rgb pending_;
  bool set_ = false;
};

// The document's code page as \ansicpg gives it; code pages that cannot stand
// for single bytes (0, UTF-16) fall back to windows-1252.
int UsableAnsiCodePage(int codePage);

}  // namespace kanasoe::rtf
