#include "base/mapped_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

TEST(MappedFolder, FindsTheReadableMappingsOfTheFolderFilesOnly) {
  const std::string maps =
      "7f00-7f10 r--s 00000000 fe:00 123                        /a/dic/sys.dic\n"
      "7f10-7f20 r--s 00000000 fe:00 124                        /a/dic/two words.bin\n"
      "7f20-7f30 r--s 00000000 fe:00 125                        /a/dic2/sys.dic\n"
      "7f30-7f40 r--s 00000000 fe:00 126                        /a/dic/sub/sys.dic\n"
      "7f40-7f50 ---p 00000000 fe:00 127                        /a/dic/sys.dic\n"
      "7f50-7f60 rw-p 00000000 00:00 0                          [heap]\n"
      "7f60-7f70 r--s 00000000 fe:00 128                        /a/sys.dic\n"
      "7f70 r--s 00000000 fe:00 129                             /a/dic/torn.dic\n"
      "garbage\n";
  const auto ranges = MappedFolder::RangesOfFolder(maps, "/a/dic");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].Begin, 0x7f00u);
  EXPECT_EQ(ranges[0].End, 0x7f10u);
  EXPECT_EQ(ranges[1].Begin, 0x7f10u);
  EXPECT_EQ(ranges[1].End, 0x7f20u);
}

struct Mapping {
  explicit Mapping(const fs::path& file) : size(fs::file_size(file)) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
  }
  ~Mapping() { ::munmap(at, size); }
  size_t size;
  void* at;
};

// A megabyte file in folder dic, and one in dic2, whose name merely starts the same.
void MakeTwoFolders(const fs::path& dir) {
  fs::create_directory(dir / "dic");
  fs::create_directory(dir / "dic2");
  const std::string bytes(1 << 20, 'x');
  test::WriteBytes(dir / "dic" / "sys.dic", bytes);
  test::WriteBytes(dir / "dic2" / "sys.dic", bytes);
}

// Named through a link, the folder's mapped files come in whole; a file of
// a folder whose name merely starts the same stays as it was.
TEST(MappedFolder, BringsInTheFolderFilesOnce) {
  test::TempDir dir;
  MakeTwoFolders(dir.Path());
  fs::create_directory_symlink(dir / "dic", dir / "link");
  Mapping mine(dir / "dic" / "sys.dic"), other(dir / "dic2" / "sys.dic");
  ASSERT_NE(mine.at, MAP_FAILED);
  ASSERT_NE(other.at, MAP_FAILED);
  const size_t pages = mine.size / static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  ASSERT_EQ(test::PresentPages(mine.at, mine.size), 0u);

  MappedFolder folder((dir / "link").string());
  folder.BringIn();
  EXPECT_EQ(test::PresentPages(mine.at, mine.size), pages);
  EXPECT_EQ(test::PresentPages(other.at, other.size), 0u);

  // Once only: a mapping made later is left to come in as it is touched.
  Mapping later(dir / "dic" / "sys.dic");
  folder.BringIn();
  EXPECT_EQ(test::PresentPages(later.at, later.size), 0u);
}

// The flags the kernel shows for the mapping at `at` in /proc/self/smaps.
std::string MappingFlags(const void* at) {
  std::ifstream smaps("/proc/self/smaps");
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(at));
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind(start, 0) == 0) inside = true;
    else if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

// Huge pages are asked for the folder's mappings alone, where the kernel
// has them at all.
TEST(MappedFolder, AsksForHugePagesForTheFolderFilesOnly) {
  if (!fs::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no huge pages here";
  test::TempDir dir;
  MakeTwoFolders(dir.Path());
  Mapping mine(dir / "dic" / "sys.dic"), other(dir / "dic2" / "sys.dic");
  ASSERT_NE(mine.at, MAP_FAILED);
  ASSERT_NE(other.at, MAP_FAILED);

  MappedFolder((dir / "dic").string()).AskForHugePages();
  EXPECT_NE(MappingFlags(mine.at).find(" hg"), std::string::npos) << MappingFlags(mine.at);
  EXPECT_EQ(MappingFlags(other.at).find(" hg"), std::string::npos) << MappingFlags(other.at);
  // Nothing is read for it.
  EXPECT_EQ(test::PresentPages(mine.at, mine.size), 0u);
}

TEST(MappedFolder, AFolderThatIsNotThereChangesNothing) {
  test::TempDir dir;
  MappedFolder((dir / "missing").string()).BringIn();
}

}  // namespace
}  // namespace kanasoe
