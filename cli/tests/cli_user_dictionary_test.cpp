// The user dictionary given with -u as a hostile user would give it:
// damaged and misencoded files, a huge sparse file, a device, a FIFO, and
// forms whose brackets do not pair up, run twice over the program's output.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/tests/cli_process.h"

namespace {

namespace fs = std::filesystem;
using namespace kanasoe::cli::test;

std::string Utf16LE(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

// The dictionary line "京都=京都<きょうと" with its last byte lost.
const std::string kCutLine = std::string("京都=京都<きょうと").substr(0, std::string("京都=京都<きょうと").size() - 1);

class CliUserDictionary : public CliProcessTest {
 protected:
  // In at most 1 GB of address space (but under AddressSanitizer, which
  // cannot start under a limit).
  CliRun Cli(std::vector<std::string> args, const std::string& input) {
#if defined(__SANITIZE_ADDRESS__)
    const rlim_t limit = RLIM_INFINITY;
#else
    const rlim_t limit = rlim_t{1} << 30;
#endif
    return CliProcessTest::Cli(std::move(args), input, Stdout::kCaptured, limit);
  }
};

TEST_F(CliUserDictionary, AMisencodedOrDamagedFileIsReadAsItIsAndTheLostLinesCounted) {
  const struct {
    const char* name;
    std::string bytes;
    const char* said;  // on standard error; empty: nothing
  } kCases[] = {
      {"UTF-8, the last character cut short", "[RubiDic]\n東京=東京<ひがしきょう>\n" + kCutLine,
       "Dictionary.ini: could not read 1 line"},
      {"UTF-16LE without a mark", Utf16LE(u"[RubiDic]\r\n東京=東京<ひがしきょう>\r\n"), ""},
      {"UTF-8 with a mark, two damaged lines",
       "\xEF\xBB\xBF[RubiDic]\n東京=東京<ひがしきょう>\n家=家<\xff\xfe>\n\x80=x<y>\n",
       "could not read 2 lines"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path dic = Write("Dictionary.ini", c.bytes);
    const CliRun run = Cli({"--single", "-u", dic.string()}, "東京\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "東京<ひがしきょう>\n");
    if (*c.said) {
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST_F(CliUserDictionary, OnlyARegularFileWithinTheBoundIsReadAndItIsNamed) {
  const fs::path sparse = Write("sparse.ini", ""), fifo = dir_ / "fifo.ini";
  fs::resize_file(sparse, std::uintmax_t{2} << 30);  // 2 GiB, no block of it on disk
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    fs::path file;
    const char* reason;
  } kCases[] = {
      {sparse, "more than 256 MiB, the most a user dictionary may hold"},
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {dir_, "Is a directory"},
      {dir_ / "missing.ini", "No such file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file.string());
    const CliRun run = Cli({"--single", "-u", c.file.string()}, "東京\n");
    EXPECT_EQ(run.status, 1) << run.err;  // not ended by the alarm, nor out of memory
    EXPECT_NE(run.err.find("kanasoe-cli: cannot read \"" + c.file.string() + "\""), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// Forms that would swallow the text after them, or be put in again by a
// second pass over the output, are skipped and counted; a reading holding
// the novel notation's characters keeps them in the novel output.
TEST_F(CliUserDictionary, FormsWhoseBracketsDoNotPairUpAreSkippedAndTheOutputIsStable) {
  const fs::path dic = Write("Dictionary.ini",
                             "[RubiDic]\n京都=京都<きょう\n奈良=奈良>なら<\n大阪=大阪<｜《》>\n");
  const std::string text = "京都と奈良と大阪\n";
  const CliRun first = Cli({"--single", "-u", dic.string()}, text);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("Dictionary.ini: skipped 2 entries whose brackets do not pair up around a reading"),
            std::string::npos)
      << first.err;
  EXPECT_EQ(first.out, "京都<きょうと>と奈良<なら>と大阪<｜《》>\n");
  const CliRun second = Cli({"--single", "-u", dic.string()}, first.out);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, first.out);

  const CliRun novel = Cli({"--single", "-u", dic.string(), "-f", "novel"}, text + "漢字\n");
  EXPECT_EQ(novel.status, 0) << novel.err;
  EXPECT_EQ(novel.out, "｜京都《きょうと》と｜奈良《なら》と｜大阪《｜｜｜《｜》》\n｜漢字《かんじ》\n");
}

}  // namespace
