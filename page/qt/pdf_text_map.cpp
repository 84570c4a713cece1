#include "page/qt/pdf_text_map.h"

#include <QString>

namespace kanasoe::page {

namespace {

// Kangxi radicals, CJK radicals supplement and vertical presentation forms.
bool Repairable(char16_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xFE10 && c <= 0xFE4F);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Replaces a four-digit <XXXX> target at `at` when it names a repairable character.
void RepairTarget(QByteArray& pdf, qsizetype at) {
  if (at + 6 > pdf.size() || pdf[at] != '<' || pdf[at + 5] != '>') return;
  int value = 0;
  for (int i = 1; i <= 4; ++i) {
    const int digit = HexValue(pdf[at + i]);
    if (digit < 0) return;
    value = value * 16 + digit;
  }
  if (!Repairable(char16_t(value))) return;
  const QString plain = QString(QChar(char16_t(value))).normalized(QString::NormalizationForm_KC);
  if (plain.size() != 1 || plain[0].unicode() == value) return;
  const QByteArray hex = QByteArray::number(plain[0].unicode(), 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) pdf[at + 1 + i] = hex[i];
}

// The <...> tokens of one map line from the `skip`+1-th on.
void RepairLine(QByteArray& pdf, qsizetype begin, qsizetype end, int skip) {
  int token = 0;
  for (qsizetype i = begin; i < end; ++i) {
    if (pdf[i] != '<') continue;
    if (token++ >= skip) RepairTarget(pdf, i);
    while (i < end && pdf[i] != '>') ++i;
  }
}

void RepairSections(QByteArray& pdf, const QByteArray& open, const QByteArray& close, int skip) {
  for (qsizetype at = pdf.indexOf(open); at >= 0; at = pdf.indexOf(open, at)) {
    const qsizetype end = pdf.indexOf(close, at);
    if (end < 0) return;
    for (qsizetype line = pdf.indexOf('\n', at) + 1; line > 0 && line < end;) {
      qsizetype next = pdf.indexOf('\n', line);
      if (next < 0 || next > end) next = end;
      RepairLine(pdf, line, next, skip);
      line = next + 1;
    }
    at = end;
  }
}

}  // namespace

void RepairTextMaps(QByteArray& pdf) {
  RepairSections(pdf, "beginbfchar", "endbfchar", 1);    // <glyph> <target>
  RepairSections(pdf, "beginbfrange", "endbfrange", 2);  // <first> <last> <target> or [<target> ...]
}

}  // namespace kanasoe::page
