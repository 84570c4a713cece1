/*
 * Checks that Digest64 and SampleDigest give different values for contents that differ slightly.
 * Digest64 is tried on strings in memory; SampleDigest needs a descriptor and a stated size, so
 * its fixture writes each content to a file first. Sizes that overstate the file must yield no
 * digest.
 */
#include "base/digest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

TEST(Digest64, TellsNearContentsApart) {
  // Every length around the lane and word boundaries, and each of them with
  // one bit changed: all different.
  std::set<std::uint64_t> seen;
  std::string bytes;
  // One set takes the digests of all 159 strings, so a clash between two different lengths fails
  // as well.
  for (int length = 0; length < 80; ++length) {
    EXPECT_TRUE(seen.insert(Digest64(bytes)).second) << length;
    if (!bytes.empty()) {
      std::string changed = bytes;
      // At length 5 the string is "abcde" and byte 2 changes from 'c' to 'b'.
      changed[length / 2] ^= 1;
      EXPECT_TRUE(seen.insert(Digest64(changed)).second) << length;
    }
    bytes += static_cast<char>('a' + length % 26);
  }
  EXPECT_EQ(Digest64("kanji"), Digest64("kanji"));
  EXPECT_NE(Digest64("kanji", 1), Digest64("kanji", 2));
}

class SampleDigestTest : public ::testing::Test {
 protected:
  // Each call rewrites the same file, so two digests differ by content alone, not by path.
  std::optional<std::uint64_t> DigestOf(const std::string& bytes) {
    test::WriteBytes(dir_ / "file", bytes);
    const int fd = ::open((dir_ / "file").c_str(), O_RDONLY | O_CLOEXEC);
    auto digest = SampleDigest(fd, bytes.size());
    ::close(fd);
    return digest;
  }
  test::TempDir dir_;
};

TEST_F(SampleDigestTest, ASmallFileCountsWholeALargeOneAtItsEndsAndBetween) {
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{kWholeSampleBytes},
                           std::size_t{3 * 1024 * 1024 + 17}}) {
    std::string bytes(size, 'x');
    const auto digest = DigestOf(bytes);
    ASSERT_TRUE(digest) << size;
    // A byte of the middle block (any byte when the file is read whole).
    const std::size_t middle =
        size <= kWholeSampleBytes
            ? size / 2
            : (size - kSampleBlockBytes) / (kSampleBlocks - 1) * (kSampleBlocks / 2) + 10;
    // For size 0 the last index wraps round to a huge value; the list is emptied before any index
    // is used.
    std::vector<std::size_t> damaged = {0, middle, size - 1};
    if (size == 0) damaged.clear();
    for (std::size_t at : damaged) {
      std::string changed = bytes;
      changed[at] = 'y';
      EXPECT_NE(DigestOf(changed), digest) << size << " at " << at;
    }
  }
}

TEST_F(SampleDigestTest, AFileShorterThanSaidHasNoDigest) {
  test::WriteBytes(dir_ / "file", "short");
  const int fd = ::open((dir_ / "file").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_FALSE(SampleDigest(fd, 6));
  // Larger than the whole-file limit, so the sampled case is asked to fail too.
  EXPECT_FALSE(SampleDigest(fd, 4 * kWholeSampleBytes));
  ::close(fd);
}

}  // namespace
}  // namespace kanasoe
