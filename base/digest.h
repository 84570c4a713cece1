// A fast 64-bit digest of bytes, for caches that must notice a changed or
// damaged file: it tells contents apart, it does not stand up to someone
// who wants two contents to collide.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kanasoe {

// The digest of `bytes` (the same on every run and machine).
std::uint64_t Digest64(std::string_view bytes, std::uint64_t seed = 0);

// The digest of a sample of the open file `fd` of `size` bytes: all of it
// when it is small (kWholeSampleBytes at most), else kSampleBlocks blocks
// of kSampleBlockBytes spread evenly from its first byte to its last, so
// that a damaged header, end or stretch between shows without reading the
// whole file. Nothing when the file cannot be read or is shorter than `size`.
inline constexpr std::uint64_t kWholeSampleBytes = 128 * 1024;
inline constexpr std::uint64_t kSampleBlocks = 16;
inline constexpr std::uint64_t kSampleBlockBytes = 8192;
std::optional<std::uint64_t> SampleDigest(int fd, std::uint64_t size);

}  // namespace kanasoe
