// The filter run as a program on real files, with the real dictionary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class KanasoeCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kanasoe-cli-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  CliRun Cli(const std::string& args, const std::string& input = {}) {
    const fs::path in = Write("stdin", input);
    const std::string command = std::string(KANASOE_CLI) + " " + args + " <" + in.string() +
                                " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadAll(dir_ / "out"), ReadAll(dir_ / "err")};
  }

  fs::path dir_;
};

TEST_F(KanasoeCli, AnnotatesStandardInputLineForLine) {
  const CliRun run = Cli("", "漢字を書く\r\n今日は晴れ\n\nかな");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "漢字<かんじ>を書<か>く\r\n今日<きょう>は晴<は>れ\n\nかな");
  EXPECT_EQ(run.err, "");
}

TEST_F(KanasoeCli, OptionsAndFiles) {
  const fs::path a = Write("a.txt", "\xEF\xBB\xBF東京へ行った\n");
  const fs::path b = Write("b.txt", "学校の漢字\n");
  const CliRun run = Cli("--brackets '()' -m star -x 1 " + a.string() + " " + b.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "★東京(とうきょう)へ★行(い)った\n学校の★漢字(かんじ)\n");
}

TEST_F(KanasoeCli, UserDictionaryOverridesReadings) {
  // UTF-16LE with its mark, as the window writes it
  std::u16string ini = u"\uFEFF[RubiDic]\r\nへ行った=へ行<ゆ>った\r\n\r\n";
  std::string bytes;
  for (char16_t c : ini) bytes += {char(c & 0xFF), char(c >> 8)};
  const fs::path dic = Write("Dictionary.ini", bytes);
  const CliRun run = Cli("--user-dictionary " + dic.string(), "東京へ行った\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "東京<とうきょう>へ行<ゆ>った\n");

  const CliRun missing = Cli("-u " + (dir_ / "none.ini").string(), "x");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ini"), std::string::npos) << missing.err;
}

TEST_F(KanasoeCli, ReportsRunsWithoutReading) {
  const CliRun run = Cli("", "\xF0\xA0\xAE\xB7\n");  // 𠮷, unknown to the dictionary
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\xF0\xA0\xAE\xB7<?>\n");
  EXPECT_NE(run.err.find("1 kanji runs got no reading"), std::string::npos) << run.err;
}

TEST_F(KanasoeCli, BadInputIsNamed) {
  const fs::path bad = Write("bad.txt", "漢字\nab\xFF\n");
  CliRun run = Cli(bad.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("bad.txt: invalid UTF-8 at byte offset 9"), std::string::npos) << run.err;

  run = Cli((dir_ / "missing.txt").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing.txt"), std::string::npos);

  run = Cli("--frobnicate");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--frobnicate"), std::string::npos);

  run = Cli("-d " + (dir_ / "nodic").string(), "漢字");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find((dir_ / "nodic").string()), std::string::npos);
}

TEST_F(KanasoeCli, HelpExplainsTheOptions) {
  const CliRun run = Cli("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"--brackets", "--mark", "--exclude", "--dicdir", "KANASOE_MECAB_DICDIR"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
