#include "base/digest.h"

#include <cstring>
#include <string>

#include "base/regular_file.h"

namespace kanasoe {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

constexpr std::uint64_t Rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return Rotate(lane + word * kPrime2, 31) * kPrime1;
}

// Spreads every bit of `x` over the whole word.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= kPrime2;
  x ^= x >> 29;
  x *= kPrime3;
  return x ^ (x >> 32);
}

}  // namespace

std::uint64_t Digest64(std::string_view bytes, std::uint64_t seed) {
  // Four lanes side by side, so that the multiplications overlap.
  std::uint64_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  for (; end - at >= 32; at += 32)
    for (int i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], Word(at + 8 * i));
  std::uint64_t digest = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) +
                         Rotate(lanes[3], 18) + bytes.size();
  for (; end - at >= 8; at += 8) digest = Rotate(digest ^ Round(0, Word(at)), 27) * kPrime1 + kPrime3;
  for (; at < end; ++at)
    digest = Rotate(digest ^ (static_cast<unsigned char>(*at) * kPrime3), 11) * kPrime1;
  return Mix(digest);
}

std::optional<std::uint64_t> SampleDigest(int fd, std::uint64_t size) {
  std::string sample;
  if (size <= kWholeSampleBytes) {
    sample.resize(size);
    if (!ReadFully(fd, sample.data(), sample.size(), 0)) return std::nullopt;
    return Digest64(sample, size);
  }
  sample.resize(kSampleBlocks * kSampleBlockBytes);
  const std::uint64_t lastStart = size - kSampleBlockBytes;
  for (std::uint64_t i = 0; i < kSampleBlocks; ++i) {
    const std::uint64_t at = i + 1 == kSampleBlocks ? lastStart : lastStart / (kSampleBlocks - 1) * i;
    if (!ReadFully(fd, sample.data() + i * kSampleBlockBytes, kSampleBlockBytes, at)) return std::nullopt;
  }
  return Digest64(sample, size);
}

}  // namespace kanasoe
