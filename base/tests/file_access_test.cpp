/*
 * Runs the save, read and delete functions against real files, links, FIFOs and devices. Each test
 * that needs files works in its own TempDir, arranges a starting state, makes the call and then
 * looks at what is on disk. Save tests compare the folder's whole listing as well as the content,
 * so a stray temporary file fails them even when the target is right.
 */
#include "base/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <future>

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
  // Seven bytes with a zero in the middle: code that took the content for a C string would stop
  // after "sec".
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
  // The mask drops the file type bits. The save puts a new file in place, so 0640 survives only if
  // it is carried over from the old one.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomically, FollowsChainsOfLinksIntoOtherFolders) {
  TempDir dir;
  fs::create_directory(dir / "real");
  fs::create_directory(dir / "links");
  WriteBytes(dir / "real" / "doc.rtf", "old");
  ::chmod((dir / "real" / "doc.rtf").c_str(), 0604);
  // The chain runs links/doc.rtf, links/middle, real/doc.rtf. The relative step counts from the
  // folder holding the link, so resolving it against the working folder would miss the file.
  fs::create_symlink("../real/doc.rtf", dir / "links" / "middle");
  fs::create_symlink(dir / "links" / "middle", dir / "links" / "doc.rtf");
  // The target does not exist yet: the save must create new.txt beside the link, not put a file in
  // the link's place.
  fs::create_symlink("new.txt", dir / "dangling");

  WriteFileAtomically(dir / "links" / "doc.rtf", "new");
  WriteFileAtomically(dir / "dangling", "created");

  EXPECT_TRUE(fs::is_symlink(dir / "links" / "doc.rtf"));
  EXPECT_TRUE(fs::is_symlink(dir / "links" / "middle"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
  EXPECT_EQ(ReadBytes(dir / "real" / "doc.rtf"), "new");
  EXPECT_EQ(ReadBytes(dir / "new.txt"), "created");
  EXPECT_EQ(fs::status(dir / "real" / "doc.rtf").permissions(), fs::perms(0604));
  EXPECT_EQ(test::NamesIn(dir / "real"), std::vector<std::string>{"doc.rtf"});
  EXPECT_EQ(test::NamesIn(dir / "links"), (std::vector<std::string>{"doc.rtf", "middle"}));
}

// A FIFO, a device or a link to one is written into, and stays what it was.
TEST(WriteFileAtomically, WritesIntoFifosAndDevices) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  fs::create_symlink(dir / "pipe.txt", dir / "link");
  for (const fs::path& file : {dir / "pipe.txt", dir / "link"}) {
    SCOPED_TRACE(file.string());
    // Opening a FIFO normally waits for the other end, so the reader needs its own thread. Without
    // launch::async it could be deferred until get(), which comes after the write.
    auto reader = std::async(std::launch::async, [&] { return ReadBytes(dir / "pipe.txt"); });
    WriteFileAtomically(file, "through the pipe");
    EXPECT_EQ(reader.get(), "through the pipe");
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));

  fs::create_symlink("/dev/null", dir / "null");
  struct stat before {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  WriteFileAtomically("/dev/null", "gone");
  WriteFileAtomically(dir / "null", "gone");
  struct stat after {};
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  // A file renamed over the device would have another inode, so equal numbers show the node itself
  // was written into.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link", "null", "pipe.txt"}));
}

TEST(WriteFileAtomically, AFullDeviceIsReported) {
  try {
    // Linux's /dev/full refuses each write with ENOSPC, which gives a full disk without filling
    // one.
    WriteFileAtomically("/dev/full", "x");
    ADD_FAILURE() << "no error";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(error.Reason(), std::errc::no_space_on_device);
    EXPECT_EQ(error.File(), "/dev/full");
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A save killed outright leaves its temporary file; the next save of the
// same name removes it, but not the file of a save still running.
TEST(WriteFileAtomically, RemovesLeftoversOfKilledSaves) {
  TempDir dir;
  auto leftover = [&](const std::string& name, bool old) {
    WriteBytes(dir / name, "partial");
    if (old) {
      // UTIME_OMIT leaves the access time alone; the modification time goes back 60 seconds, well
      // past the 3 seconds a leftover must reach before it is removed.
      const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
      ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
    }
  };
  // The one file that meets every condition for removal: right prefix, six random characters, old
  // enough and unlocked.
  leftover(".doc.txt.kanasoe-tmp-a1B2c3", true);
  leftover(".doc.txt.kanasoe-tmp-running", true);  // not six characters: not ours
  leftover(".doc.txt.kanasoe-tmp-Zz9Zz9", false);  // a save that has just begun
  // Nothing locks this one, whatever its name says; six characters make it a candidate and only
  // its fresh modification time keeps it.
  leftover(".doc.txt.kanasoe-tmp-locked", false);
  // Old enough and rightly named, so the lock taken below is all that keeps it.
  leftover(".doc.txt.kanasoe-tmp-Locked", true);
  leftover(".other.txt.kanasoe-tmp-a1B2c3", true);
  // flock belongs to the open file description, so the save's own open of this file conflicts with
  // it even within one process. The descriptor must stay open until the save is over.
  const int held = ::open((dir / ".doc.txt.kanasoe-tmp-Locked").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  WriteFileAtomically(dir / "doc.txt", "saved");
  ::close(held);

  EXPECT_EQ(dir.Names(), (std::vector<std::string>{
                             ".doc.txt.kanasoe-tmp-Locked", ".doc.txt.kanasoe-tmp-Zz9Zz9",
                             ".doc.txt.kanasoe-tmp-locked", ".doc.txt.kanasoe-tmp-running",
                             ".other.txt.kanasoe-tmp-a1B2c3", "doc.txt"}));
}

// Saves of one name running at once (each also looking for leftovers) all
// succeed; the file ends whole, as one of them wrote it.
TEST(WriteFileAtomically, ConcurrentSavesOfOneNameAllSucceed) {
  TempDir dir;
  std::vector<std::future<void>> writers;
  for (int w = 0; w < 8; ++w)
    writers.push_back(std::async(std::launch::async, [&dir, w] {
      // Length and letter both identify the writer: w = 3 writes 100003 times 'd'. Mixed letters
      // would show two saves interleaved, and a length that does not fit the letter a cut or
      // overlong file.
      const std::string content(100000 + w, char('a' + w));
      for (int i = 0; i < 20; ++i) WriteFileAtomically(dir / "doc.txt", content);
    }));
  // get() rethrows what the writer's thread threw, so a failed save surfaces here.
  for (auto& writer : writers) EXPECT_NO_THROW(writer.get());
  const std::string last = ReadBytes(dir / "doc.txt");
  // Stops the test on a short file, since last[0] below needs at least one byte.
  ASSERT_GE(last.size(), 100000u);
  EXPECT_EQ(last, std::string(last.size(), last[0]));
  EXPECT_EQ(last.size(), 100000u + (last[0] - 'a'));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
}

// Each way the system can refuse a write: the error names the file, whatever
// stood there before is whole, and no temporary file is left behind.
TEST(WriteFileAtomically, RefusedWritesLeaveThePreviousFileWhole) {
  struct Case {
    const char* name;
    std::function<fs::path(const TempDir&)> arrange;  // returns the file to write
  };
  // 65536 bytes, far more than the 4096 given to FileSizeLimit below, so the third case fails on
  // size though its folder is writable.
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
    // For a path below a regular file is_regular_file gives false and does not throw, so only the
    // third case has old bytes to compare.
    std::string oldBytes = fs::is_regular_file(file) ? ReadBytes(file) : "";
    try {
      // Declared inside the try block so that unwinding destroys it before the handler and the
      // checks after it run.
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
  // A path that leads through a regular file counts as missing, not as unreadable.
  EXPECT_EQ(ReadFileIfExists(dir / "data" / "below"), std::nullopt);
  EXPECT_THROW(ReadFileIfExists(dir.Path()), FileReadError);
}

TEST(ReadFileInChunks, HandsOverTheFileInPiecesAndTellsMissingFromUnreadable) {
  TempDir dir;
  WriteBytes(dir / "data", "abcdefg");
  std::vector<std::string> pieces;
  // The pieces are stored as strings, so nothing here relies on a view staying valid after the
  // call.
  auto take = [&pieces](std::string_view piece) { pieces.emplace_back(piece); };
  EXPECT_TRUE(ReadFileInChunks(dir / "data", 3, take));
  // Seven bytes in threes give 3 + 3 + 1: the last piece is short, not padded.
  EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "g"}));
  pieces.clear();
  WriteBytes(dir / "empty", "");
  // An empty file still counts as found, but take is not called, not even with an empty piece.
  EXPECT_TRUE(ReadFileInChunks(dir / "empty", 3, take));
  EXPECT_TRUE(pieces.empty());
  EXPECT_FALSE(ReadFileInChunks(dir / "missing", 3, take));
  EXPECT_FALSE(ReadFileInChunks(dir / "data" / "below", 3, take));
  EXPECT_THROW(ReadFileInChunks(dir.Path(), 3, take), FileReadError);
  // Still empty since the clear above, so neither the missing paths nor the refused folder handed
  // over anything.
  EXPECT_TRUE(pieces.empty());
}

TEST(DeleteFileIfExists, DeletesFilesAndRefusesFolders) {
  TempDir dir;
  WriteBytes(dir / "Dictionary.ini", "abc");
  DeleteFileIfExists(dir / "Dictionary.ini");
  EXPECT_FALSE(fs::exists(dir / "Dictionary.ini"));
  EXPECT_NO_THROW(DeleteFileIfExists(dir / "Dictionary.ini"));

  fs::create_directory(dir / "folder");
  // The folder is empty on purpose: std::filesystem::remove would delete it, so the refusal has to
  // come from DeleteFileIfExists.
  EXPECT_THROW(DeleteFileIfExists(dir / "folder"), FileDeleteError);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
}  // namespace kanasoe
