#include "encoding/encode_detect.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace kanasoe {
namespace {

// Scores are 32-bit; a sample of a gigabyte must not wrap them around.
void AddScore(int32_t& score, int32_t points) {
  if (score > std::numeric_limits<int32_t>::max() - points)
    score = std::numeric_limits<int32_t>::max();
  else
    score += points;
}

bool InRange(uint8_t b, uint8_t low, uint8_t high) { return b >= low && b <= high; }

// How a lead byte starts a character: its length in bytes (0 = not allowed)
// and what a whole character of that kind adds to the score.
struct LeadClass {
  int length;
  int32_t points;
};

// The walk shared by the Shift_JIS, EUC-JP and UTF-8 tests. `follows(lead,
// i, b)` says whether b may be byte i (1-based) after `lead`. A character cut
// off by the end of the sample still has its present bytes checked but scores
// nothing, and ends the walk.
template <class Classify, class Follows>
bool WalkLeadBytes(const uint8_t* s, int32_t n, int32_t& score, Classify classify,
                   Follows follows) {
  int64_t p = 0;
  while (p < n) {
    const uint8_t lead = s[p];
    const LeadClass c = classify(lead);
    if (c.length == 0) return false;
    for (int i = 1; i < c.length; ++i) {
      if (p + i >= n) return true;
      if (!follows(lead, i, s[p + i])) return false;
    }
    AddScore(score, c.points);
    p += c.length;
  }
  return true;
}

bool Matches(const uint8_t* s, int64_t n, int64_t p, const char* pattern, size_t length) {
  return p + static_cast<int64_t>(length) <= n && std::memcmp(s + p, pattern, length) == 0;
}

bool IsBase64(uint8_t b) {
  return InRange(b, 'A', 'Z') || InRange(b, 'a', 'z') || InRange(b, '0', '9') || b == '+' ||
         b == '/';
}

// Characters that never appear in UTF-7 text as we accept it.
bool IsExcludedFromUTF7(uint8_t b) {
  return InRange(b, 0x21, 0x26) || b == 0x2A || InRange(b, 0x3B, 0x3E) || b == 0x40 ||
         InRange(b, 0x5B, 0x60) || InRange(b, 0x7B, 0x7E);
}

// The limit when it is positive and within the file, else the whole file,
// never more than a signed 32-bit count.
int64_t SampleLength(int64_t size, int32_t sampleLimit) {
  int64_t n = size;
  if (sampleLimit > 0 && sampleLimit <= size) n = sampleLimit;
  return std::min<int64_t>(n, std::numeric_limits<int32_t>::max());
}

}  // namespace

int32_t CheckBOM(const uint8_t* s, int32_t n, TEncodeSkip skip) {
  if ((skip & esBOM) || s == nullptr) return kBomNone;
  if (n >= 4) {
    if (s[0] == 0xFF && s[1] == 0xFE && s[2] == 0x00 && s[3] == 0x00) return kBomUTF32LE;
    if (s[0] == 0x00 && s[1] == 0x00 && s[2] == 0xFE && s[3] == 0xFF) return kBomUTF32BE;
  }
  if (n >= 2) {
    if (s[0] == 0xFF && s[1] == 0xFE) return kBomUTF16LE;
    if (s[0] == 0xFE && s[1] == 0xFF) return kBomUTF16BE;
  }
  if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) return kBomUTF8;
  return kBomNone;
}

bool IsJIS(const uint8_t* s, int32_t n, TEncodeSkip skip) {
  if ((skip & esJIS) || s == nullptr) return false;
  for (int64_t p = 0; p < n; ++p) {
    if (s[p] > 0x7F) return false;  // escapes behind the first 8-bit byte are not looked for
    if (s[p] != 0x1B) continue;
    for (const char* escape : {"\x1B(B", "\x1B(J", "\x1B(I", "\x1B$@", "\x1B$B"})
      if (Matches(s, n, p, escape, 3)) return true;
    if (Matches(s, n, p, "\x1B$(D", 4)) return true;
    if (Matches(s, n, p, "\x1B&@\x1B$B", 6)) return true;
  }
  return false;
}

bool IsSJIS(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score) {
  if ((skip & esSJIS) || s == nullptr) return false;
  return WalkLeadBytes(
      s, n, score,
      [](uint8_t b) -> LeadClass {
        if (b <= 0x7F || InRange(b, 0xA1, 0xDF)) return {1, 0};
        if (InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC)) return {2, 2};
        return {0, 0};
      },
      [](uint8_t, int, uint8_t b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC); });
}

bool IsEUC(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score) {
  if ((skip & esEUC) || s == nullptr) return false;
  return WalkLeadBytes(
      s, n, score,
      [](uint8_t b) -> LeadClass {
        if (b <= 0x7F) return {1, 0};
        if (InRange(b, 0xA1, 0xFE) || b == 0x8E) return {2, 2};
        if (b == 0x8F) return {3, 3};
        return {0, 0};
      },
      [](uint8_t lead, int, uint8_t b) {
        return lead == 0x8E ? InRange(b, 0xA1, 0xDF) : InRange(b, 0xA1, 0xFE);
      });
}

bool IsUTF8(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score) {
  if ((skip & esUTF8) || s == nullptr) return false;
  return WalkLeadBytes(
      s, n, score,
      [](uint8_t b) -> LeadClass {
        if (b <= 0x7F) return {1, 0};
        if (InRange(b, 0xC0, 0xDF)) return {2, 2};
        if (InRange(b, 0xE0, 0xEF)) return {3, 3};
        if (InRange(b, 0xF0, 0xF7)) return {4, 4};
        return {0, 0};
      },
      [](uint8_t, int, uint8_t b) { return InRange(b, 0x80, 0xBF); });
}

bool IsUTF7(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score) {
  if ((skip & esUTF7) || s == nullptr) return false;
  bool shifted = false;
  for (int64_t p = 0; p < n; ++p) {
    const uint8_t b = s[p];
    if (b > 0x7F || IsExcludedFromUTF7(b)) return false;
    if (b == '+' && !shifted)
      shifted = true;
    else if (b == '-' && shifted)
      shifted = false;
    if (!shifted) continue;
    // Inside a shift only Base64 may follow, up to an explicit "-".
    if (!IsBase64(b)) return false;
    AddScore(score, 2);
  }
  return true;
}

int32_t DetectBufferEncoding(const uint8_t* buffer, int32_t n, TEncodeSkip skip) {
  if (n <= 0 || buffer == nullptr) return kEncodingUnknown;
  switch (CheckBOM(buffer, n, skip)) {
    case kBomUTF8: return kEncodingUTF8BOM;
    case kBomUTF16LE: return kEncodingUTF16LE;
    case kBomUTF16BE: return kEncodingUTF16BE;
    case kBomUTF32LE: return kEncodingUTF32LE;
    case kBomUTF32BE: return kEncodingUTF32BE;
    default: break;
  }
  if (IsJIS(buffer, n, skip)) return kEncodingJIS;

  struct Candidate {
    int32_t code;
    bool valid;
    int32_t score;
  };
  Candidate candidates[4] = {{kEncodingSJIS, false, 0},
                             {kEncodingEUC, false, 0},
                             {kEncodingUTF8, false, 0},
                             {kEncodingUTF7, false, 0}};
  candidates[0].valid = IsSJIS(buffer, n, skip, candidates[0].score);
  candidates[1].valid = IsEUC(buffer, n, skip, candidates[1].score);
  candidates[2].valid = IsUTF8(buffer, n, skip, candidates[2].score);
  candidates[3].valid = IsUTF7(buffer, n, skip, candidates[3].score);

  // A winner beats every other score strictly, partial scores of failed tests
  // included, and passed its own test.
  for (const Candidate& c : candidates) {
    if (!c.valid) continue;
    bool beatsAll = true;
    for (const Candidate& other : candidates)
      if (&other != &c && other.score >= c.score) beatsAll = false;
    if (beatsAll) return c.code;
  }
  return kEncodingUnknown;
}

int32_t DetectBufferEncoding(std::span<const uint8_t> sample, TEncodeSkip skip) {
  const size_t n = std::min<size_t>(sample.size(), std::numeric_limits<int32_t>::max());
  return DetectBufferEncoding(sample.data(), static_cast<int32_t>(n), skip);
}

int32_t DetectEncoding(std::istream& stream, int32_t sampleLimit, TEncodeSkip skip) {
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.fail() ? -1 : static_cast<std::streamoff>(stream.tellg());
  if (size <= 0) {
    stream.clear();
    return kEncodingUnknown;
  }
  stream.seekg(0, std::ios::beg);

  const int64_t n = SampleLength(size, sampleLimit);
  std::vector<uint8_t> sample(static_cast<size_t>(n));
  stream.read(reinterpret_cast<char*>(sample.data()), static_cast<std::streamsize>(n));
  const std::streamsize got = stream.gcount();
  stream.clear();  // a short read leaves the stream usable for the caller
  return DetectBufferEncoding(sample.data(), static_cast<int32_t>(got), skip);
}

int32_t DetectEncoding(std::span<const uint8_t> file, int32_t sampleLimit, TEncodeSkip skip) {
  if (file.empty()) return kEncodingUnknown;
  const int64_t n = SampleLength(static_cast<int64_t>(file.size()), sampleLimit);
  return DetectBufferEncoding(file.data(), static_cast<int32_t>(n), skip);
}

}  // namespace kanasoe
