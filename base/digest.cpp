#include "base/digest.h"

#include <cstring>
#include <string>

#include "base/regular_file.h"

namespace kanasoe {

namespace {

constexpr std::uint64_t kSecret[4] = {0xa0761d6478bd642full, 0xe7037ed1a0b428dbull,
                                      0x8ebc6af09c88c6e3ull, 0x589965cc75374cc3ull};

std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The two halves of the 128-bit product folded into one word: one
// multiplication takes in sixteen bytes.
std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

std::uint64_t Digest64(std::string_view bytes, std::uint64_t seed) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  // Three lanes side by side, so that the multiplications overlap.
  std::uint64_t lanes[3] = {seed ^ kSecret[0], seed ^ kSecret[1], seed ^ kSecret[2]};
  for (; left >= 48; at += 48, left -= 48)
    for (int i = 0; i < 3; ++i)
      lanes[i] = Fold(Word(at + 16 * i) ^ kSecret[i + 1], Word(at + 16 * i + 8) ^ lanes[i]);
  std::uint64_t digest = lanes[0] ^ lanes[1] ^ lanes[2];
  for (; left >= 16; at += 16, left -= 16)
    digest = Fold(Word(at) ^ kSecret[1], Word(at + 8) ^ digest);
  // The last bytes, and the length, so that zeros at the end count.
  char tail[16] = {};
  std::memcpy(tail, at, left);
  digest = Fold(Word(tail) ^ kSecret[1], Word(tail + 8) ^ digest);
  return Fold(digest ^ kSecret[0], bytes.size() ^ kSecret[3]);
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
