#include "readings/checked_dictionaries.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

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
    char pattern[] = "/tmp/kanasoe-checked-XXXXXX";
    root_ = ::mkdtemp(pattern);
    memo_ = root_ / "cache" / "kanasoe" / "checked-dictionaries";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder holding the four files the check reads.
  fs::path Folder(const std::string& name) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    for (const char* file : {"matrix.bin", "sys.dic", "unk.dic", "char.bin"})
      std::ofstream(dir / file) << file;
    return dir;
  }
  // Checks `dir` through the list, counting the walks in checks_.
  bool Check(const fs::path& dir, bool passes = true) {
    std::string error;
    return CheckDictionaryFilesOnce(dir.string(), memo_, &error,
                                    [&](const std::string&, std::string* why) {
                                      ++checks_;
                                      if (!passes) *why = "sys.dic is damaged";
                                      return passes;
                                    });
  }
  std::vector<std::string> MemoLines() {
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
  EXPECT_EQ(MemoLines()[0].substr(0, dir.string().size() + 1), dir.string() + "\t");
}

TEST_F(CheckedDictionariesTest, AChangedOrReplacedFileIsCheckedAgain) {
  const fs::path dir = Folder("dic");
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
    EXPECT_TRUE(Check(dir)) << change;
    EXPECT_EQ(checks_, ++expected) << change;
    EXPECT_TRUE(Check(dir)) << change;  // and remembered as it is now
    EXPECT_EQ(checks_, expected) << change;
  }
}

TEST_F(CheckedDictionariesTest, AFolderThatFailsIsNeverRemembered) {
  const fs::path dir = Folder("dic");
  EXPECT_FALSE(Check(dir, false));
  EXPECT_FALSE(Check(dir, false));
  EXPECT_EQ(checks_, 2);
  EXPECT_TRUE(MemoLines().empty());
}

TEST_F(CheckedDictionariesTest, WithoutAListToWriteEveryStartChecks) {
  const fs::path dir = Folder("dic");
  std::ofstream(root_ / "file") << "not a folder";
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
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), dirs[19].string());
  EXPECT_EQ(lines[15].substr(0, lines[15].find('\t')), dirs[4].string());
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
    if (name == "unk.dic") fs::copy_file(entry.path(), dir / name);
    else fs::create_symlink(entry.path(), dir / name);
  }
  std::string error;
  ASSERT_TRUE(CheckDictionaryFilesOnce(dir.string(), memo_, &error, CheckDictionaryFiles)) << error;
  {
    std::fstream unk(dir / "unk.dic", std::ios::in | std::ios::out | std::ios::binary);
    unk.seekp(714);
    unk.put('\xab');
  }
  EXPECT_FALSE(CheckDictionaryFilesOnce(dir.string(), memo_, &error, CheckDictionaryFiles));
  EXPECT_NE(error.find("unk.dic"), std::string::npos) << error;
}

TEST(DefaultCheckedDictionariesFile, FollowsTheCacheFolderOfTheUser) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/cache", "/home/u", "/x/cache/kanasoe/checked-dictionaries"},
      {nullptr, "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {"relative", "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {"", "/home/u", "/home/u/.cache/kanasoe/checked-dictionaries"},
      {nullptr, nullptr, ""},
  };
  const std::string oldXdg = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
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
