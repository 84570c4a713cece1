// The encoding of a whole file, for opening it: the detector's answer on the
// file's opening bytes, corrected by what only the whole file shows.
//   - A file that is valid UTF-8 throughout and holds multi-byte sequences is
//     UTF-8, whatever its opening scored (1,026 bytes of 漢 score higher as
//     EUC-JP in a 1,024-byte sample); so is one that is so but for a last
//     character cut short.
//   - UTF-32 and UTF-16 without a byte-order mark are told by their zero
//     bytes: every fourth byte zero (and the one beside it nearly so), or
//     every zero byte at an odd (little-endian) or even (big-endian) place.
// Marks and ISO-2022-JP escapes stand as the detector found them. UTF-16
// that holds no ASCII at all has no zero bytes and is left to the detector.
#pragma once

#include <cstdint>
#include <span>

namespace kanasoe {

// An encoding code as DetectEncoding gives it; `sampleLimit` is the
// detector's sample.
int32_t DetectFileEncoding(std::span<const uint8_t> file, int32_t sampleLimit);

// Whether `bytes` is strict UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF) with at least one multi-byte sequence.
bool IsMultiByteUtf8(std::span<const uint8_t> bytes);

}  // namespace kanasoe
