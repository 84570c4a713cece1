#include "rtf/phonetic_guide.h"

#include <vector>

namespace kanasoe::rtf {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 0x20 : c; }

// Whether `text` at `at` holds `word` (lower case ASCII), in any case.
bool HasWordAt(std::u16string_view text, size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

// The field's switches before an argument list: \o and its alignment, \s
// and its raise (\up N, \do N), in any order, up to the list's "(".
size_t SkipSwitches(std::u16string_view text, size_t at) {
  while (at < text.size()) {
    if (IsSpace(text[at]) || (text[at] >= u'0' && text[at] <= u'9')) {
      ++at;
    } else if (text[at] == u'\\' && at + 1 < text.size() && text[at + 1] != u'(' &&
               text[at + 1] != u')' && text[at + 1] != u',' && text[at + 1] != u'\\') {
      at += 2;
      while (at < text.size() && ((text[at] >= u'a' && text[at] <= u'z') ||
                                  (text[at] >= u'A' && text[at] <= u'Z')))
        ++at;
    } else {
      break;
    }
  }
  return at;
}

// The arguments of the list that opens at `open`, split at its own commas;
// where it ends goes to `end`. Nothing when it is not closed.
std::optional<std::vector<std::u16string_view>> Arguments(std::u16string_view text, size_t open,
                                                          size_t& end) {
  std::vector<std::u16string_view> arguments;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\' && i + 1 < text.size()) {
      ++i;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && depth > 0) {
      --depth;
    } else if (c == u')' || (c == u',' && depth == 0)) {
      arguments.push_back(text.substr(start, i - start));
      start = i + 1;
      if (c == u')') {
        end = i + 1;
        return arguments;
      }
    }
  }
  return std::nullopt;
}

// An argument's text: escapes undone, spaces at either end dropped.
std::u16string ArgumentText(std::u16string_view argument) {
  std::u16string text;
  for (size_t i = 0; i < argument.size(); ++i) {
    if (argument[i] == u'\\' && i + 1 < argument.size()) ++i;
    text += argument[i];
  }
  while (!text.empty() && IsSpace(text.back())) text.pop_back();
  size_t lead = 0;
  while (lead < text.size() && IsSpace(text[lead])) ++lead;
  return text.substr(lead);
}

}  // namespace

std::optional<PhoneticGuide> ReadPhoneticGuide(std::u16string_view instruction) {
  size_t at = 0;
  while (at < instruction.size() && IsSpace(instruction[at])) ++at;
  if (!HasWordAt(instruction, at, u"eq")) return std::nullopt;
  // The overstrike \o that holds the guide; the \* switches before it are
  // formatting only.
  size_t o = instruction.find(u"\\o", at);
  while (o != std::u16string_view::npos && o + 2 < instruction.size() &&
         ((instruction[o + 2] >= u'a' && instruction[o + 2] <= u'z') &&
          instruction[o + 2] != u'a'))
    o = instruction.find(u"\\o", o + 2);
  if (o == std::u16string_view::npos) return std::nullopt;
  const size_t open = SkipSwitches(instruction, o);
  if (open >= instruction.size() || instruction[open] != u'(') return std::nullopt;
  size_t end = 0;
  const auto arguments = Arguments(instruction, open, end);
  if (!arguments || arguments->size() != 2) return std::nullopt;
  // The first argument is the raised reading: \s\up N(reading).
  const std::u16string_view raised = (*arguments)[0];
  const size_t inner = SkipSwitches(raised, 0);
  if (inner >= raised.size() || raised[inner] != u'(') return std::nullopt;
  size_t innerEnd = 0;
  const auto reading = Arguments(raised, inner, innerEnd);
  if (!reading || reading->size() != 1) return std::nullopt;
  PhoneticGuide guide{ArgumentText((*arguments)[1]), ArgumentText((*reading)[0])};
  if (guide.Base.empty() || guide.Reading.empty()) return std::nullopt;
  return guide;
}

}  // namespace kanasoe::rtf
