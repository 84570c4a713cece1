#include "base/file_access.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(WriteFileAtomically, CreatesAndReplacesFilesLeavingNothingElse) {
  TempDir dir;
  fs::path file = dir / "Config.ini";
  WriteFileAtomically(file, "first");
  EXPECT_EQ(ReadBytes(file), "first");
  WriteFileAtomically(file, std::string("sec\0ond", 7));
  EXPECT_EQ(ReadBytes(file), std::string("sec\0ond", 7));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Config.ini"});
}

TEST(WriteFileAtomically, KeepsPermissionsAndSymbolicLinks) {
  TempDir dir;
  fs::path real = dir / "real.ini";
  fs::path link = dir / "Config.ini";
  WriteBytes(real, "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real.ini", link);

  WriteFileAtomically(link, "new");

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Each way the system can refuse a write: the error names the file, whatever
// stood there before is whole, and no temporary file is left behind.
TEST(WriteFileAtomically, RefusedWritesLeaveThePreviousFileWhole) {
  struct Case {
    const char* name;
    std::function<fs::path(const TempDir&)> arrange;  // returns the file to write
  };
  const std::string bigContent(64 * 1024, 'x');
  const Case cases[] = {
      {"a folder stands where the file should be",
       [](const TempDir& d) {
         fs::create_directory(d / "Config.ini");
         WriteBytes(d / "Config.ini" / "inside", "kept");
         return d / "Config.ini";
       }},
      {"the parent is a regular file",
       [](const TempDir& d) {
         WriteBytes(d / "data", "kept");
         return d / "data" / "Config.ini";
       }},
      {"the disk refuses to grow the file",
       [](const TempDir& d) {
         WriteBytes(d / "Config.ini", "old content");
         return d / "Config.ini";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = c.arrange(dir);
    std::vector<std::string> before = dir.Names();
    std::string oldBytes = fs::is_regular_file(file) ? ReadBytes(file) : "";
    try {
      test::FileSizeLimit limit(4096);
      WriteFileAtomically(file, bigContent);
      ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
      EXPECT_EQ(error.File(), file);
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("書き込めません"), std::string::npos);
      EXPECT_TRUE(error.Reason());
    }
    EXPECT_EQ(dir.Names(), before);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadBytes(file), oldBytes);
    } else if (fs::is_directory(file)) {
      EXPECT_EQ(ReadBytes(file / "inside"), "kept");
    }
  }
}

TEST(ReadFileIfExists, TellsMissingFromUnreadable) {
  TempDir dir;
  WriteBytes(dir / "data", "abc");
  EXPECT_EQ(ReadFileIfExists(dir / "data"), "abc");
  EXPECT_EQ(ReadFileIfExists(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFileIfExists(dir / "data" / "below"), std::nullopt);
  EXPECT_THROW(ReadFileIfExists(dir.Path()), FileReadError);
}

TEST(DeleteFileIfExists, DeletesFilesAndRefusesFolders) {
  TempDir dir;
  WriteBytes(dir / "Dictionary.ini", "abc");
  DeleteFileIfExists(dir / "Dictionary.ini");
  EXPECT_FALSE(fs::exists(dir / "Dictionary.ini"));
  EXPECT_NO_THROW(DeleteFileIfExists(dir / "Dictionary.ini"));

  fs::create_directory(dir / "folder");
  EXPECT_THROW(DeleteFileIfExists(dir / "folder"), FileDeleteError);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
}  // namespace kanasoe
