#include "readings/sentence_splitter.h"

#include <algorithm>

#include "base/kanji.h"
#include "base/utf.h"

namespace kanasoe {

namespace {

bool EndsSentence(char16_t c) {
  return c == u'。' || c == u'！' || c == u'？' || c == u'!' || c == u'?' || c == u'｡';
}

bool IsBreak(char16_t c) {
  return c == u'\v' || c == u'\f' || c == u'\x85' || c == u'\x2028' || c == u'\x2029' ||
         c == u'\r' || c == u'\n';
}

// What may close a sentence after its end mark: 」』）) and more marks (？！).
bool ClosesSentence(char16_t c) {
  return EndsSentence(c) || c == u'」' || c == u'』' || c == u'）' || c == u')' || c == u'】' ||
         c == u'〉' || c == u'》' || c == u'”' || c == u'’';
}

bool IsSoftBreak(char16_t c) { return c == u'、' || c == u'，' || c == u',' || c == u' ' || c == u'　'; }

char16_t At(std::u16string_view text, size_t i) { return i < text.size() ? text[i] : 0; }

// Whether a piece may end before text[i]: no surrogate pair and no kanji run
// is cut there.
bool CanCutBefore(std::u16string_view text, size_t i) {
  if (i == 0 || i >= text.size()) return true;
  if (IsLowSurrogate(text[i])) return false;
  return !(IsKanjiAt(text[i - 1], text[i]) && IsKanjiAt(text[i], At(text, i + 1)));
}

}  // namespace

size_t SentenceEnd(std::u16string_view text, size_t begin, size_t cap) {
  const size_t n = text.size();
  if (begin >= n) return n;
  const size_t limit = std::min(n, begin + std::max<size_t>(cap, 2));
  for (size_t i = begin; i < limit; ++i) {
    if (IsBreak(text[i])) return i + 1;
    if (EndsSentence(text[i])) {
      size_t end = i + 1;
      while (end < n && end - begin < 2 * cap && ClosesSentence(text[end])) ++end;
      return end;
    }
  }
  if (limit == n) return n;
  // Too long: cut after the last comma or space, else where no word is cut.
  for (size_t i = limit; i > begin; --i)
    if (IsSoftBreak(text[i - 1])) return i;
  for (size_t i = limit; i > begin; --i)
    if (CanCutBefore(text, i)) return i;
  // One kanji run longer than the cap: cut it, but never inside a pair.
  const bool inPair = IsLowSurrogate(text[limit]);
  return inPair ? (limit > begin + 1 ? limit - 1 : limit + 1) : limit;
}

size_t PieceEnd(std::u16string_view text, size_t begin, size_t cap) {
  if (text.size() - std::min(begin, text.size()) <= cap) return text.size();
  size_t end = SentenceEnd(text, begin, cap);
  while (end < text.size()) {
    const size_t next = SentenceEnd(text, end, cap);
    if (next - begin > cap) break;
    end = next;
  }
  return end;
}

}  // namespace kanasoe
