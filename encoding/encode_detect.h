// Names the text encoding of a file from its first bytes: byte-order marks,
// ISO-2022-JP escapes, then four scored byte-pattern tests. Never fails; -1
// means "undecided" and the loader falls back to the system's code page.
#pragma once

#include <cstdint>
#include <istream>
#include <span>

namespace kanasoe {

// Encoding codes.
constexpr int32_t kEncodingUnknown = -1;
constexpr int32_t kEncodingSJIS = 0;
constexpr int32_t kEncodingEUC = 1;
constexpr int32_t kEncodingJIS = 2;
constexpr int32_t kEncodingUTF16LE = 3;
constexpr int32_t kEncodingUTF16BE = 4;
constexpr int32_t kEncodingUTF8 = 5;
constexpr int32_t kEncodingUTF8BOM = 6;
constexpr int32_t kEncodingUTF32LE = 7;
constexpr int32_t kEncodingUTF32BE = 8;
constexpr int32_t kEncodingUTF7 = 9;

// Skip set: each set flag switches one test off.
using TEncodeSkip = uint8_t;
constexpr TEncodeSkip esSJIS = 0x01;
constexpr TEncodeSkip esEUC = 0x02;
constexpr TEncodeSkip esUTF8 = 0x04;
constexpr TEncodeSkip esJIS = 0x08;
constexpr TEncodeSkip esBOM = 0x10;
constexpr TEncodeSkip esUTF7 = 0x20;

// Mark numbers returned by CheckBOM.
constexpr int32_t kBomNone = 0;
constexpr int32_t kBomUTF8 = 1;
constexpr int32_t kBomUTF16LE = 2;
constexpr int32_t kBomUTF16BE = 3;
constexpr int32_t kBomUTF32LE = 4;
constexpr int32_t kBomUTF32BE = 5;

// Reads at most `sampleLimit` bytes from the start of `stream` (the whole
// stream when the limit is 0 or less, or larger than the stream) and decides
// on them. Leaves the stream just behind the sample; an empty or unreadable
// stream gives -1 without reading.
int32_t DetectEncoding(std::istream& stream, int32_t sampleLimit, TEncodeSkip skip = 0);
// The same for a file already read into memory.
int32_t DetectEncoding(std::span<const uint8_t> file, int32_t sampleLimit, TEncodeSkip skip = 0);

// Decides on a sample already in memory. Example: {0xEF, 0xBB, 0xBF} gives 6.
int32_t DetectBufferEncoding(const uint8_t* buffer, int32_t n, TEncodeSkip skip = 0);
int32_t DetectBufferEncoding(std::span<const uint8_t> sample, TEncodeSkip skip = 0);

// The single tests. Scored tests add to `score` as they accept characters and
// keep what they added when they later fail.
int32_t CheckBOM(const uint8_t* s, int32_t n, TEncodeSkip skip);
bool IsJIS(const uint8_t* s, int32_t n, TEncodeSkip skip);
bool IsSJIS(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score);
bool IsEUC(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score);
bool IsUTF8(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score);
bool IsUTF7(const uint8_t* s, int32_t n, TEncodeSkip skip, int32_t& score);

}  // namespace kanasoe
