/*
 * Tests the list that lets a dictionary folder which passed its check skip the full walk next
 * time. Most tests use a fake check that counts its calls, so checks_ tells whether the list was
 * believed; the others run the real check on copies of a dictionary with one file damaged or
 * replaced. Each test works in its own temporary folder, which holds both the list and the
 * dictionaries. The last test covers only where the list is kept for a given environment.
 */
#include "readings/checked_dictionaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <sstream>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "readings/dictionary_check.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

const fs::path kIpadic = "/var/lib/mecab/dic/ipadic-utf8";

class CheckedDictionariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kanasoe-checked-XXXXXX";
    root_ = ::mkdtemp(pattern);
    // None of the folders above the list exist yet, so the first check that passes has to create
    // them.
    memo_ = root_ / "cache" / "kanasoe" / "checked-dictionaries";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder holding the four files the check reads.
  fs::path Folder(const std::string& name) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    // Each file holds just its own name, which is enough because the fake check never looks
    // inside.
    for (const char* file : {"matrix.bin", "sys.dic", "unk.dic", "char.bin"})
      std::ofstream(dir / file) << file;
    return dir;
  }
  // Checks `dir` through the list, counting the walks in checks_.
  bool Check(const fs::path& dir, bool passes = true) {
    std::string error;
    return CheckDictionaryFilesOnce(dir.string(), memo_, &error,
                                    [&](const std::string&, std::string* why) {
                                      // Runs only when the list does not vouch for the folder, so
                                      // an unchanged checks_ means the list was believed.
                                      ++checks_;
                                      if (!passes) *why = "sys.dic is damaged";
                                      return passes;
                                    });
  }
  std::vector<std::string> MemoLines() {
    // A list that was never written fails to open and gives no lines, which tests of an empty list
    // rely on.
    std::ifstream in(memo_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path root_, memo_;
  int checks_ = 0;
};

TEST_F(CheckedDictionariesTest, AnUnchangedFolderIsWalkedOnce) {
  const fs::path dir = Folder("dic");
  EXPECT_TRUE(Check(dir));
  EXPECT_TRUE(Check(dir));
  EXPECT_TRUE(Check(dir));
  EXPECT_EQ(checks_, 1);
  ASSERT_EQ(MemoLines().size(), 1u);
  // The 9 added to the path's length is the 8 characters of "sampled " and the tab that ends the
  // first field.
  EXPECT_EQ(MemoLines()[0].substr(0, dir.string().size() + 9), "sampled " + dir.string() + "\t");
}

TEST_F(CheckedDictionariesTest, AChangedOrReplacedFileIsCheckedAgain) {
  const fs::path dir = Folder("dic");
  // The changes are made in this order to the same folder and add up. The first two keep the
  // file's size: X overwrites one byte of "sys.dic", and the new unk.dic has the same seven bytes
  // as the old one, so size and contents alone could not tell it apart.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a byte written in place", [&] { std::fstream(dir / "sys.dic", std::ios::in | std::ios::out) << 'X'; }},
      {"another file put in its place",
       [&] {
         std::ofstream(root_ / "new") << "unk.dic";
         fs::rename(root_ / "new", dir / "unk.dic");
       }},
      {"a file removed", [&] { fs::remove(dir / "char.bin"); }},
      {"its rights changed", [&] { fs::permissions(dir / "matrix.bin", fs::perms::owner_read); }},
  };
  ASSERT_TRUE(Check(dir));
  int expected = 1;
  for (const auto& [change, make] : changes) {
    make();
    // The fake check passes even with char.bin gone; what matters is that it was called again.
    EXPECT_TRUE(Check(dir)) << change;
    // Goes from 1 to 5 over the four changes, one walk for each; the second Check must leave it
    // alone.
    EXPECT_EQ(checks_, ++expected) << change;
    EXPECT_TRUE(Check(dir)) << change;  // and remembered as it is now
    EXPECT_EQ(checks_, expected) << change;
  }
}

TEST_F(CheckedDictionariesTest, AFolderThatFailsIsNeverRemembered) {
  const fs::path dir = Folder("dic");
  EXPECT_FALSE(Check(dir, false));
  EXPECT_FALSE(Check(dir, false));
  // Two walks for two calls: a failure must be found anew each time, or a repaired folder would
  // stay refused.
  EXPECT_EQ(checks_, 2);
  EXPECT_TRUE(MemoLines().empty());
}

TEST_F(CheckedDictionariesTest, WithoutAListToWriteEveryStartChecks) {
  const fs::path dir = Folder("dic");
  std::ofstream(root_ / "file") << "not a folder";
  // An empty path names no list at all, and the other lies below a regular file, so its folder
  // cannot be created. Neither may turn a passing check into a failure.
  for (const fs::path& memo : {fs::path(), root_ / "file" / "checked-dictionaries"}) {
    memo_ = memo;
    checks_ = 0;
    EXPECT_TRUE(Check(dir));
    EXPECT_TRUE(Check(dir));
    EXPECT_EQ(checks_, 2) << memo;
  }
}

TEST_F(CheckedDictionariesTest, TheListKeepsTheLastSixteenFoldersNewestFirst) {
  std::vector<fs::path> dirs;
  for (int i = 0; i < 20; ++i) {
    dirs.push_back(Folder("dic" + std::to_string(i)));
    ASSERT_TRUE(Check(dirs.back()));
  }
  const std::vector<std::string> lines = MemoLines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), "sampled " + dirs[19].string());
  // Twenty folders were checked in the order 0 to 19, so the sixteen kept run from 19 down to 19 -
  // 15 = 4, and 0 to 3 have dropped out.
  EXPECT_EQ(lines[15].substr(0, lines[15].find('\t')), "sampled " + dirs[4].string());
  checks_ = 0;
  EXPECT_TRUE(Check(dirs[10]));  // still known
  EXPECT_TRUE(Check(dirs[0]));   // forgotten: walked again
  EXPECT_EQ(checks_, 1);
}

// With the real check: a dictionary damaged after it passed is refused.
TEST_F(CheckedDictionariesTest, DamageAfterAPassIsFound) {
  const fs::path dir = root_ / "ipadic";
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(kIpadic)) {
    const fs::path name = entry.path().filename();
    // Only the file to be damaged is copied. The others are links, so writing through one of them
    // would change the installed dictionary.
    if (name == "unk.dic") fs::copy_file(entry.path(), dir / name);
    else fs::create_symlink(entry.path(), dir / name);
  }
  std::string error;
  ASSERT_TRUE(CheckDictionaryFilesOnce(dir.string(), memo_, &error, CheckDictionaryFiles)) << error;
  {
    // Opened for both reading and writing so that the file is not emptied, and closed by the
    // block's end so that the byte is on file before the next check.
    std::fstream unk(dir / "unk.dic", std::ios::in | std::ios::out | std::ios::binary);
    unk.seekp(714);
    unk.put('\xab');
  }
  EXPECT_FALSE(CheckDictionaryFilesOnce(dir.string(), memo_, &error, CheckDictionaryFiles));
  EXPECT_NE(error.find("unk.dic"), std::string::npos) << error;
}

// Runs `call` while a FIFO at `fifo` has no other end; when `call` blocks on
// it (an open waits for the other end) the test fails, and the FIFO is
// opened at both ends, again and again, until the call ends.
template <typename Call>
auto WithoutHanging(const fs::path& fifo, Call call) {
  // Run on another thread so that a blocked open can be noticed. Returning early would not help,
  // as the future's destructor waits for the call as well.
  auto result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "waited for the other end of " << fifo;
    do {
      // Opening a FIFO for reading and writing does not wait on Linux and supplies both ends,
      // which lets the blocked open go on.
      const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
      char drain[4096];
      // Empties the pipe so that a call blocked on writing can finish too; O_NONBLOCK ends the
      // loop once nothing is left.
      while (fd >= 0 && ::read(fd, drain, sizeof drain) > 0) {
      }
      ::close(fd);
    } while (result.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout);
  }
  return result.get();
}

TEST_F(CheckedDictionariesTest, AnOlderListsLinesAreKeptBesideTheNewOnes) {
  const fs::path dir = Folder("dic");
  fs::create_directories(memo_.parent_path());
  // A line without the "sampled " mark, whose stamps match no real file, so the first Check still
  // has to walk the folder.
  const std::string older = dir.string() + "\t1 2 3 4 5 6 7 \t-\t-\t-";
  std::ofstream(memo_) << older << "\n";
  EXPECT_TRUE(Check(dir));
  EXPECT_TRUE(Check(dir));
  EXPECT_EQ(checks_, 1);
  const std::vector<std::string> lines = MemoLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], older);
}

TEST_F(CheckedDictionariesTest, AFifoInTheListsPlaceIsNeitherReadNorWritten) {
  const fs::path dir = Folder("dic");
  fs::create_directories(memo_.parent_path());
  ASSERT_EQ(::mkfifo(memo_.c_str(), 0600), 0);
  EXPECT_TRUE(WithoutHanging(memo_, [&] { return Check(dir); }));
  EXPECT_TRUE(WithoutHanging(memo_, [&] { return Check(dir); }));
  EXPECT_EQ(checks_, 2);  // nothing remembered: checked at every start
  struct stat info {};
  ASSERT_EQ(::stat(memo_.c_str(), &info), 0);
  // The FIFO must still be there: replacing it with a regular file would also count as writing to
  // the list's place.
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A copy of the tiny dictionary, checked for real.
class CheckedTinyDictionaryTest : public CheckedDictionariesTest {
 protected:
  void SetUp() override {
    // Must run first, as it makes root_, under which the copy is placed.
    CheckedDictionariesTest::SetUp();
    dir_ = root_ / "tiny";
    fs::create_directories(dir_);
    for (const char* name : {"matrix.bin", "sys.dic", "unk.dic", "char.bin", "dicrc"})
      fs::copy_file(fs::path(TINY_IPADIC) / name, dir_ / name);
  }
  bool CheckForReal() {
    // A message left by an earlier call could otherwise satisfy the search for the expected words.
    error_.clear();
    return CheckDictionaryFilesOnce(dir_.string(), memo_, &error_, CheckDictionaryFiles);
  }
  // The memo's line for the folder with every file's stamps as they are now
  // and all else kept: what someone who copied the new times into an old
  // line would write.
  void ForgeTheLine() {
    std::vector<std::string> lines = MemoLines();
    ASSERT_EQ(lines.size(), 1u);
    std::istringstream fields(lines[0]);
    std::string forged, field;
    // The first field, mark and folder, is taken over as it stands; the loop then rebuilds one
    // field for each file.
    std::getline(fields, forged, '\t');
    // The names must come in the order of the line's fields, or one file's stamps would land in
    // another's field.
    for (const char* name : {"matrix.bin", "sys.dic", "unk.dic", "char.bin"}) {
      std::getline(fields, field, '\t');
      struct stat info {};
      ASSERT_EQ(::stat((dir_ / name).c_str(), &info), 0);
      std::string stamps;
      for (long long n : {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
                          static_cast<long long>(info.st_size),
                          static_cast<long long>(info.st_mtim.tv_sec),
                          static_cast<long long>(info.st_mtim.tv_nsec),
                          static_cast<long long>(info.st_ctim.tv_sec),
                          static_cast<long long>(info.st_ctim.tv_nsec)})
        stamps += std::to_string(n) + ' ';
      // The seven numbers replaced, whatever followed them kept.
      size_t end = 0;
      // Each step moves past one number and its space: in "1 2 3 4 5 6 7 rest" `end` goes 2, 4 and
      // so on to 14, where "rest" begins.
      for (int n = 0; n < 7; ++n) end = field.find(' ', end) + 1;
      forged += '\t' + stamps + field.substr(end);
    }
    std::ofstream(memo_) << forged << '\n';
  }
  fs::path dir_;
  std::string error_;
};

TEST_F(CheckedTinyDictionaryTest, AForgedLineCannotVouchForADamagedDictionary) {
  ASSERT_TRUE(CheckForReal()) << error_;
  {
    // Its version damaged: MeCab would read it by another layout.
    std::fstream dic(dir_ / "sys.dic", std::ios::in | std::ios::out | std::ios::binary);
    // One byte is overwritten in place, so the file keeps its size and only its contents and times
    // differ.
    dic.seekp(4);
    dic.put('\x7f');
  }
  // Has to follow the damage, since it copies the stamps the damaged file has now. With those
  // matching, only what follows them in the line can still give the change away.
  ForgeTheLine();
  EXPECT_FALSE(CheckForReal());
  EXPECT_NE(error_.find("sys.dic is damaged"), std::string::npos) << error_;
}

TEST_F(CheckedTinyDictionaryTest, AFifoInADictionaryFilesPlaceIsRefused) {
  fs::remove(dir_ / "unk.dic");
  ASSERT_EQ(::mkfifo((dir_ / "unk.dic").c_str(), 0600), 0);
  EXPECT_FALSE(WithoutHanging(dir_ / "unk.dic", [&] { return CheckForReal(); }));
  // The wording shows that the file was refused for its type, and WithoutHanging that it was not
  // opened in a way that waits for a writer.
  EXPECT_NE(error_.find("unk.dic is damaged: it is not a regular file"), std::string::npos) << error_;
}

TEST(DefaultCheckedDictionariesFile, FollowsTheCacheFolderOfTheUser) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_CACHE_HOME counts only as an absolute path; unset, empty or relative, it gives way to
  // .cache under HOME. With neither variable the result is an empty path, which stands for no
  // list.
  const Case cases[] = {
      {"/x/cache", "/home/u", "/x/cache/kanasoe/checked-dictionaries"},
      {nullptr, "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {"relative", "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {"", "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {nullptr, nullptr, ""},
  };
  // Copied into strings, because the setenv calls below may invalidate what getenv returned.
  const std::string oldXdg = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
  // Unset and empty both leave oldXdg empty, so this flag is needed to restore the right one.
  const bool hadXdg = getenv("XDG_CACHE_HOME") != nullptr;
  const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(DefaultCheckedDictionariesFile().string(), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
  hadXdg ? setenv("XDG_CACHE_HOME", oldXdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace kanasoe
