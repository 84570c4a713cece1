/*
 * Gives characters beyond U+FFFF their entries in the PDF's glyph-to-character maps. While pages
 * are drawn, FaceOf and Drawn record each font's glyphs and the numbers they get. When the file is
 * finished, AddTextBeyondBmp goes through the maps, matches each to a recorded font by its
 * entries, inserts the additional ones and notes how many bytes went in where. From those notes it
 * corrects the cross-reference table and startxref. The maps must still hold the characters Qt
 * wrote, since the matching looks these up in the font.
 */
#include <QString>
#include <algorithm>
#include <cctype>
#include <map>

#include "page/qt/pdf_text_map.h"

namespace kanasoe::page {

void DrawnGlyphs::Drawn(int face, const QList<quint32>& glyphs, char32_t beyond) {
  if (face < 0) return;  // boxes: nothing the PDF embeds
  Font& font = fonts_[size_t(face)];
  for (quint32 glyph : glyphs) {
    // At least doubles the list, so that rising glyph indexes do not resize it each time; the new
    // places are 0, not drawn.
    if (glyph >= font.Number.size()) font.Number.resize(std::max<size_t>(glyph + 1, 2 * font.Number.size()));
    if (font.Number[glyph]) continue;
    font.Glyph.push_back(glyph);
    font.Number[glyph] = int(font.Glyph.size());
    // Only a text drawn as one glyph tells which glyph shows the character.
    if (beyond && glyphs.size() == 1) font.Beyond.emplace_back(font.Number[glyph], beyond);
  }
}

int DrawnGlyphs::FaceOf(const QRawFont& raw) {
  if (!raw.isValid()) return -1;
  // An exact match comes first; names are compared only when there is none, and the entry found
  // keeps the QRawFont it was first noted with.
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].Raw == raw) return int(i);
  // Another size of a font already drawn: the PDF holds each font file once.
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const QRawFont& known = fonts_[i].Raw;
    if (known.familyName() == raw.familyName() && known.styleName() == raw.styleName() &&
        known.weight() == raw.weight() && known.style() == raw.style())
      return int(i);
  }
  fonts_.push_back({raw, {}, {}, {}});
  return int(fonts_.size() - 1);
}

namespace {

const QByteArray kMapStart = "/CIDInit /ProcSet findresource begin";

QByteArray Hex(uint value, int digits) { return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0'); }

// A map's entries, glyph number → character (BMP only: all Qt writes).
std::map<int, uint> MapEntries(const QByteArray& map) {
  std::map<int, uint> entries;
  auto tokens = [&](qsizetype begin, qsizetype end) {
    std::vector<QByteArray> out;
    for (qsizetype i = map.indexOf('<', begin); i >= 0 && i < end; i = map.indexOf('<', i + 1)) {
      const qsizetype close = map.indexOf('>', i);
      if (close < 0 || close > end) break;
      out.push_back(map.mid(i + 1, close - i - 1));
      i = close;
    }
    return out;
  };
  for (qsizetype at = map.indexOf("beginbfrange"); at >= 0; at = map.indexOf("beginbfrange", at + 1)) {
    const qsizetype end = map.indexOf("endbfrange", at);
    if (end < 0) break;
    for (qsizetype line = map.indexOf('\n', at) + 1; line > 0 && line < end;) {
      qsizetype next = map.indexOf('\n', line);
      if (next < 0 || next > end) next = end;
      const std::vector<QByteArray> t = tokens(line, next);
      if (t.size() >= 3) {
        const int first = t[0].toInt(nullptr, 16), last = t[1].toInt(nullptr, 16);
        const bool listed = map.mid(line, next - line).contains('[');
        for (int g = first; g <= last; ++g) {
          // A list has a target for each glyph, while a plain range counts up from one: 1 to 3
          // with the target 4E00 gives 4E00, 4E01 and 4E02.
          const size_t k = listed ? size_t(2 + g - first) : 2;
          if (k >= t.size()) break;
          entries[g] = t[k].toUInt(nullptr, 16) + (listed ? 0 : uint(g - first));
        }
      }
      line = next + 1;
    }
  }
  for (qsizetype at = map.indexOf("beginbfchar"); at >= 0; at = map.indexOf("beginbfchar", at + 1)) {
    const qsizetype end = map.indexOf("endbfchar", at);
    if (end < 0) break;
    const std::vector<QByteArray> t = tokens(map.indexOf('\n', at), end);
    // The tokens come in pairs, glyph number then character; an odd one at the end is left out.
    for (size_t k = 0; k + 1 < t.size(); k += 2) entries[t[k].toInt(nullptr, 16)] = t[k + 1].toUInt(nullptr, 16);
  }
  return entries;
}

// Whether the map is the one of `font`: the glyphs it names are the glyphs
// the font has for the characters it gives (all but a few, which another
// character may share).
bool IsMapOf(const std::map<int, uint>& entries, const DrawnGlyphs::Font& font) {
  int agree = 0, differ = 0;
  for (const auto& [number, c] : entries) {
    if (number == 0) continue;
    const QList<quint32> glyphs = font.Raw.glyphIndexesForString(QString(QChar(char16_t(c))));
    if (size_t(number) <= font.Glyph.size() && glyphs.size() == 1 && glyphs[0] == font.Glyph[size_t(number) - 1])
      ++agree;
    else
      ++differ;
  }
  // At most one entry in ten may disagree: 18 against 2 passes, 17 against 2 does not.
  return agree >= 9 * differ;
}

QByteArray Entries(const DrawnGlyphs::Font& font) {
  QByteArray out;
  for (size_t i = 0; i < font.Beyond.size(); i += 100) {  // at most 100 to a block
    const size_t n = std::min<size_t>(100, font.Beyond.size() - i);
    out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) {
      const auto [number, c] = font.Beyond[k];
      // The target is written as a UTF-16 surrogate pair: U+20BB7 leaves 10BB7, whose upper bits
      // give D842 and whose lower ten give DFB7.
      const uint v = c - 0x10000;
      out += '<' + Hex(uint(number), 4) + "> <" + Hex(0xD800 + (v >> 10), 4) + Hex(0xDC00 + (v & 0x3FF), 4) +
             ">\n";
    }
    out += "endbfchar\n";
  }
  return out;
}

}  // namespace

void AddTextBeyondBmp(QByteArray& tail, qint64 tailStart, const DrawnGlyphs& drawn) {
  std::vector<const DrawnGlyphs::Font*> left;
  for (const auto& font : drawn.Fonts())
    if (!font.Beyond.empty()) left.push_back(&font);
  if (left.empty()) return;
  std::vector<std::pair<qint64, qint64>> moved;  // (offset in the file as written, bytes added there)
  qint64 addedSoFar = 0;                          // all before the map looked at
  for (qsizetype at = tail.indexOf(kMapStart); at >= 0 && !left.empty(); at = tail.indexOf(kMapStart, at + 1)) {
    const qsizetype lengthAt = tail.lastIndexOf("/Length ", at);
    const qsizetype end = tail.indexOf("endcmap", at);
    if (lengthAt < 0 || end < 0) break;
    const std::map<int, uint> entries = MapEntries(tail.mid(at, end - at));
    const auto font = std::find_if(left.begin(), left.end(), [&](const auto* f) { return IsMapOf(entries, *f); });
    if (font == left.end()) continue;
    const QByteArray added = Entries(**font);
    left.erase(font);
    // The stream's length first (before the map, so that its offset stays).
    const qsizetype digits = lengthAt + 8;
    qsizetype digitsEnd = digits;
    while (digitsEnd < tail.size() && std::isdigit(static_cast<unsigned char>(tail[digitsEnd]))) ++digitsEnd;
    const QByteArray oldLength = tail.mid(digits, digitsEnd - digits);
    const QByteArray newLength = QByteArray::number(oldLength.toLongLong() + added.size());
    // The entries go in behind the length's digits, so the place of the digits still holds for the
    // replacement below.
    tail.insert(end, added);
    // The place found is in the tail as changed so far; taking off addedSoFar gives the one in the
    // file before any change.
    moved.emplace_back(tailStart + end - addedSoFar, added.size());
    tail.replace(digits, oldLength.size(), newLength);
    // A number with more digits moves what follows as well: 990 plus 20 becomes 1010, one byte
    // longer.
    if (newLength.size() != oldLength.size())
      moved.emplace_back(tailStart + digits - addedSoFar, newLength.size() - oldLength.size());
    addedSoFar += added.size() + newLength.size() - oldLength.size();
    at = end + added.size() + newLength.size() - oldLength.size();
  }
  if (moved.empty()) return;
  // Offsets are of the file as Qt wrote it: each moves by what was added before it.
  std::sort(moved.begin(), moved.end());
  // With 40 bytes added at 1000, an object at 900 stays and one at 1200 moves to 1240.
  auto newOffset = [&](qint64 offset) {
    qint64 shift = 0;
    for (const auto& [where, bytes] : moved)
      if (where < offset) shift += bytes;
    return offset + shift;
  };
  // The newline in front keeps startxref from matching.
  const qsizetype xref = tail.lastIndexOf("\nxref\n");
  const qsizetype trailer = tail.indexOf("trailer", xref);
  if (xref < 0 || trailer < 0) return;
  qsizetype line = tail.indexOf('\n', xref + 6) + 1;  // past "0 N"
  // An entry takes 20 bytes: ten digits of offset, the generation, then n for an object in use or
  // f for a free one, whose number is no offset and stays.
  while (line > 0 && line + 20 <= trailer) {
    if (tail[line + 17] == 'n') {
      const qint64 offset = tail.mid(line, 10).toLongLong();
      // Padded to ten digits again, so that neither the later entries nor the trailer move.
      tail.replace(line, 10, QByteArray::number(newOffset(offset)).rightJustified(10, '0'));
    }
    line += 20;
  }
  const qsizetype start = tail.lastIndexOf("startxref\n");
  if (start < 0) return;
  const qsizetype numberAt = start + 10;
  qsizetype numberEnd = numberAt;
  while (numberEnd < tail.size() && std::isdigit(static_cast<unsigned char>(tail[numberEnd]))) ++numberEnd;
  const qint64 old = tail.mid(numberAt, numberEnd - numberAt).toLongLong();
  // The table lies behind the maps and has moved too. This number may change its length, as it
  // comes after everything the offsets point to.
  tail.replace(numberAt, numberEnd - numberAt, QByteArray::number(newOffset(old)));
}

}  // namespace kanasoe::page
