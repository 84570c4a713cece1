// Output kept aside in an unnamed temporary file and copied into place: the
// bytes arrive whole and in order, and a failed write is never taken for a
// finished file.
#include "base/spooled_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/file_access.h"
#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

TEST(SpooledBytes, CopiesEverythingWrittenAfterTheHead) {
  test::TempDir dir;
  const auto file = dir / "out.rtf";
  SpooledBytes body(file);
  std::string written;
  // Small pieces, one byte at a time and one piece larger than the buffer.
  for (std::size_t size : {1, 7, 1, 4096, 65535, 200000, 3, 70000}) {
    const std::string piece = Pattern(size);
    if (size == 1) {
      body.Stream().put(piece[0]);
    } else {
      body.Stream() << piece;
    }
    written += piece;
  }
  ASSERT_TRUE(body.Stream());
  WriteFileAtomically(file, [&](int fd) { return WriteAll(fd, "{head}") && body.CopyTo(fd); });
  EXPECT_EQ(test::ReadBytes(file), "{head}" + written);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.rtf"});  // the spool has no name
}

TEST(SpooledBytes, WorksWithoutATemporaryFolder) {
  test::TempDir dir;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", (dir / "missing").c_str(), 1);
  {
    SpooledBytes body(dir / "out.txt");
    body.Stream() << "text";
    WriteFileAtomically(dir / "out.txt", [&](int fd) { return body.CopyTo(fd); });
  }
  old ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
  EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "text");
}

// A spool that could not take its bytes (a full disk) fails the file's
// write, and the old file stays as it was.
TEST(SpooledBytes, AFailedSpoolLeavesTheOldFile) {
  test::TempDir dir;
  const auto file = dir / "out.txt";
  test::WriteBytes(file, "old");
  SpooledBytes body(file);
  {
    test::FileSizeLimit limit(100000);
    body.Stream() << Pattern(300000);
    body.Stream().flush();
  }
  EXPECT_FALSE(body.Stream());
  EXPECT_THROW(WriteFileAtomically(file, [&](int fd) { return body.CopyTo(fd); }), FileWriteError);
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace kanasoe
