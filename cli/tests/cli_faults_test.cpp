// The program run as a hostile user would: output to full devices, closed
// and broken standard output, links and FIFOs as output files, bad UTF-32,
// too little memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/tests/cli_process.h"

namespace {

namespace fs = std::filesystem;

using namespace kanasoe::cli::test;

class CliFaults : public CliProcessTest {};

// Enough text that the output fills more than the program's buffer.
std::string LongInput() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "漢字を書く\n";
  return text;
}

TEST_F(CliFaults, FailingStandardOutputIsReported) {
  struct Case {
    const char* name;
    Stdout where;
    std::vector<std::string> args;
    std::string input;
    const char* reason;
  } cases[] = {
      {"full device", Stdout::kDevFull, {}, "漢字\n", "No space left on device"},
      {"full device, long", Stdout::kDevFull, {}, LongInput(), "No space left on device"},
      {"full device, help", Stdout::kDevFull, {"--help"}, "", "No space left on device"},
      {"full device, a file", Stdout::kDevFull, {"-"}, "漢字\n", "No space left on device"},
      {"closed", Stdout::kClosed, {}, "漢字\n", "Bad file descriptor"},
      {"closed, help", Stdout::kClosed, {"--help"}, "", "Bad file descriptor"},
      {"broken pipe", Stdout::kBrokenPipe, {}, LongInput(), "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Cli(c.args, c.input, c.where);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("kanasoe-cli: cannot write standard output: ") + c.reason + "\n");
  }
}

TEST_F(CliFaults, AClosedStandardOutputIsNotTakenByAnOutputFile) {
  const CliRun run = Cli({"-o", (dir_ / "out.txt").string()}, "漢字\n", Stdout::kClosed);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(dir_ / "out.txt"), std::string("\xFF\xFE\x22\x6F\x57\x5B<\0K0\x93\x30X0>\0\r\0\n\0", 20));
}

// The output file given through a link, a FIFO or a device: written into,
// never replaced by a regular file.
TEST_F(CliFaults, OutputGoesThroughLinksFifosAndDevices) {
  const std::string expected("\xFF\xFE\x22\x6F\x57\x5B<\0K0\x93\x30X0>\0\r\0\n\0", 20);
  fs::create_symlink("/proc/self/fd/1", dir_ / "stdout.txt");
  for (const std::string& target : {(dir_ / "stdout.txt").string(), std::string("/dev/stdout")}) {
    SCOPED_TRACE(target);
    const CliRun run = Cli({"-o", target}, "漢字\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Any name but *.txt gets RTF.
    EXPECT_EQ(run.out.substr(0, 6), target.ends_with(".txt") ? expected.substr(0, 6) : "{\\rtf1");
    if (target.ends_with(".txt")) {
      EXPECT_EQ(run.out, expected);
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "stdout.txt"));

  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  auto reader = std::async(std::launch::async, [&] { return ReadAll(dir_ / "fifo.txt"); });
  CliRun run = Cli({"-o", (dir_ / "fifo.txt").string()}, "漢字\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(reader.get(), expected);
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.txt"));

  struct stat before {}, after {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  run = Cli({"-o", "/dev/null"}, "漢字\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);

  run = Cli({"-o", "/dev/full"}, "漢字\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kanasoe-cli: cannot write \"/dev/full\": No space left on device\n");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A value above U+10FFFF or a surrogate in a UTF-32 file is one bad character,
// not the loss of the whole text.
TEST_F(CliFaults, BadUtf32UnitsBecomeReplacementCharacters) {
  auto utf32 = [](std::vector<char32_t> units) {
    std::string bytes("\xFF\xFE\0\0", 4);
    for (char32_t u : units)
      for (int shift = 0; shift < 32; shift += 8) bytes += char((u >> shift) & 0xFF);
    return bytes;
  };
  const fs::path file = Write("u32.txt", utf32({U'漢', U'字', 0x110000, U'\n', 0xD800, U'書', U'く', U'\n'}));
  const CliRun run = Cli({file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "漢字<かんじ>\uFFFD\n\uFFFD書<か>く\n");
}

// Standard input is UTF-8 with or without an output file.
TEST_F(CliFaults, StandardInputIsUtf8EvenWithAnOutputFile) {
  const std::string sjis = "\x8A\xBF\x8E\x9A\n";  // 漢字 in Shift_JIS
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"-o", (dir_ / "out.rtf").string()}}) {
    const CliRun run = Cli(args, sjis);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("standard input: invalid UTF-8 at byte offset 0"), std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "out.rtf"));
  const CliRun run = Cli({"-o", (dir_ / "out.txt").string()}, "\xEF\xBB\xBF漢字\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(dir_ / "out.txt"), std::string("\xFF\xFE\x22\x6F\x57\x5B<\0K0\x93\x30X0>\0\r\0\n\0", 20));
}

// An output file that cannot be written is found before any text is
// annotated; every message is English.
TEST_F(CliFaults, UnwritableOutputIsFoundFirstAndToldInEnglish) {
  const std::string unknown = "\xF0\xA0\xAE\xB7\n";  // 𠮷: the pass would report it
  CliRun run = Cli({"-o", (dir_ / "missing" / "out.rtf").string()}, unknown);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kanasoe-cli: cannot write \"" + (dir_ / "missing" / "out.rtf").string() +
                         "\": No such file or directory\n");

  fs::create_directory(dir_ / "folder.rtf");
  const std::vector<std::vector<std::string>> failing = {
      {"-o", (dir_ / "folder.rtf").string()},
      {(dir_ / "none.txt").string()},
      {"-u", (dir_ / "none.ini").string()},
      {(dir_ / "folder.rtf").string()},
  };
  for (const auto& args : failing) {
    SCOPED_TRACE(args.back());
    run = Cli(args, "x\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("kanasoe-cli: cannot "), std::string::npos) << run.err;
    for (unsigned char c : run.err) EXPECT_LT(c, 0x80) << run.err;
  }
}

// Running out of memory ends with a message and status 1, not an abort.
TEST_F(CliFaults, RunningOutOfMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under a memory limit";
#endif
  // Room for the dictionary, the word list and the threads (about 160 MB of
  // address space), not for the text: 128 MB of bytes, and twice that decoded.
  const fs::path big = dir_ / "big.txt";
  { std::ofstream(big) << ""; }
  fs::resize_file(big, 128 << 20);  // sparse: no disk used
  const CliRun run = Cli({big.string()}, "", Stdout::kCaptured, 250u << 20);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kanasoe-cli: out of memory\n");
}

// A dictionary damaged by one byte (here a node of unk.dic's double array
// pointing far past its end) is refused with exit 3 and the file named,
// instead of crashing inside MeCab.
TEST_F(CliFaults, ADamagedDictionaryIsRefusedBeforeMeCabReadsIt) {
  const fs::path ipadic = "/var/lib/mecab/dic/ipadic-utf8", damaged = dir_ / "dic";
  fs::create_directory(damaged);
  for (const auto& entry : fs::directory_iterator(ipadic))
    if (entry.path().filename() != "unk.dic")
      fs::create_symlink(entry.path(), damaged / entry.path().filename());
  std::string unk = ReadAll(ipadic / "unk.dic");
  unk[714] = '\xab';
  Write("dic/unk.dic", unk);
  const CliRun run = Cli({"--single", "--dicdir", damaged.string()}, "漢字\n");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("unk.dic is damaged"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// A hand-edited entry with an empty form would delete its word from the
// text: it is skipped, and said so.
TEST_F(CliFaults, UserDictionaryEntriesWithAnEmptyFormAreSkipped) {
  const fs::path dic = Write("Dictionary.ini", "[RubiDic]\n漢字=\n東京=\n");
  const CliRun run = Cli({"-u", dic.string()}, "漢字と東京\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "漢字<かんじ>と東京<とうきょう>\n");
  EXPECT_NE(run.err.find("Dictionary.ini: skipped 2 entries with an empty form"), std::string::npos)
      << run.err;
}

// Files whose opening looks like another encoding are read as what the
// whole file is.
TEST_F(CliFaults, EncodingsAreToldByTheWholeFile) {
  std::string kanji, utf16, utf32;
  for (int i = 0; i < 342; ++i) kanji += "漢";
  for (char16_t c : std::u16string(u"漢字\n")) {
    utf16 += {char(c & 0xFF), char(c >> 8)};
    utf32 += {char(c & 0xFF), char(c >> 8), 0, 0};
  }
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } kCases[] = {
      {"kanji.txt", kanji + "\n", kanji + "<" /* read as UTF-8: the run gets a reading */},
      {"utf16.txt", utf16, "漢字<かんじ>\n"},
      {"utf32.txt", utf32, "漢字<かんじ>\n"},
  };
  for (const auto& c : kCases) {
    const CliRun run = Cli({Write(c.name, c.bytes).string()});
    EXPECT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(run.out.substr(0, c.expected.size()), c.expected) << c.name;
    EXPECT_EQ(run.out.find('\0'), std::string::npos) << c.name;
  }
}

// Standard input is RTF when it starts with {\rtf, whatever the format; any
// other input is UTF-8 text.
TEST_F(CliFaults, StandardInputIsRtfByItsOpeningInEveryFormat) {
  const std::string rtf = "\xEF\xBB\xBF \r\n{\\rtf1\\ansi\\ansicpg932 \\'8a\\'bf\\'8e\\'9a\\par}";
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } kCases[] = {
      {{}, "漢字<かんじ>\n"},
      {{"-f", "brackets"}, "漢字<かんじ>\n"},
      {{"-f", "novel"}, "｜漢字《かんじ》\n"},
      {{"-f", "html"}, "<p><ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby></p>"},
  };
  for (const auto& c : kCases) {
    const CliRun run = Cli(c.args, rtf);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
  }
  // Text that merely holds {\rtf later on stays text.
  const CliRun text = Cli({"-f", "novel"}, "漢字 {\\rtf1}\n");
  EXPECT_EQ(text.out, "｜漢字《かんじ》 {\\rtf1}\n");
}

// A device given as a file stops at the documents' size limit; standard
// input that never ends runs out of memory and says so.
TEST_F(CliFaults, EndlessInputsStop) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under a memory limit";
#endif
  CliRun run = Cli({"/dev/zero"}, "", Stdout::kCaptured, 1024u << 20);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "kanasoe-cli: cannot read \"/dev/zero\": more than 256 MiB, the most a document may "
            "hold\n");
  run = CliFrom("/dev/zero", {}, Stdout::kCaptured, 300u << 20);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kanasoe-cli: out of memory\n");
}

// Memory is bounded by the work, not by the number of lines or the length of
// a line: 3 MB of line breaks as a file, and a 10 MB line on standard input
// as an HTML page and as RTF phonetic guides, run in 250 MB of
// address space (dictionary and libraries included).
TEST_F(CliFaults, LongInputsRunInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under a memory limit";
#endif
  constexpr rlim_t kLimit = 250u << 20;
  const fs::path breaks = Write("breaks.txt", std::string(3'000'000, '\n'));
  CliRun run = Cli({breaks.string()}, "", Stdout::kCaptured, kLimit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.size(), 3'000'000u);

  std::string line;
  while (line.size() < 10'000'000) line += "漢字を書く。";
  const fs::path longLine = Write("line.txt", line + "\n");
  const std::pair<const char*, const char*> kFormats[] = {
      {"html", "<ruby>書<rp>(</rp><rt>か</rt>"},
      {"ruby-rtf", "\\\\o\\\\ad(\\\\s\\\\up 11(\\u12363"},
  };
  for (const auto& [format, expected] : kFormats) {
    run = CliFrom(longLine, {"-f", format}, Stdout::kCaptured, kLimit);
    EXPECT_EQ(run.status, 0) << format << ": " << run.err;
    EXPECT_NE(run.out.find(expected), std::string::npos) << format;
  }
}

// EDICT files that give no table are no EDICT, said once; damaged lines are
// skipped, said once, at this run and the next (which maps the kept table).
TEST_F(CliFaults, EdictThatCannotBeReadIsSaidOnceAndLeftOut) {
  const std::string sample = std::string(KANASOE_TEST_EDICT);
  std::string damaged = ReadAll(sample);
  damaged[damaged.find("\xbd\xf1\xa4\xaf [") + 1] = ' ';  // 書く, cut short
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    std::string Edict;
    std::string Warning;
  } cases[] = {
      {"/dev/zero", "kanasoe-cli: EDICT \"/dev/zero\" not used: not a regular file\n"},
      {(dir_ / "fifo").string(), "kanasoe-cli: EDICT \"" + (dir_ / "fifo").string() +
                                     "\" not used: not a regular file\n"},
      {Write("empty", "").string(),
       "kanasoe-cli: EDICT \"" + (dir_ / "empty").string() + "\" not used: no entries\n"},
      {Write("damaged.euc", damaged).string(),
       "kanasoe-cli: EDICT \"" + (dir_ / "damaged.euc").string() + "\": skipped 1 damaged line\n"},
      {sample, ""},
      {(dir_ / "missing").string(), ""},  // EDICT switched off
  };
  ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  ::setenv("KANASOE_EDICT", "", 1);
  const CliRun without = Cli({"--single"}, "漢字を書く\n");
  for (const auto& c : cases) {
    ::setenv("KANASOE_EDICT", c.Edict.c_str(), 1);
    for (int run = 0; run < 2; ++run) {
      const CliRun with = Cli({"--single"}, "漢字を書く\n");
      EXPECT_EQ(with.status, 0) << c.Edict;
      EXPECT_EQ(with.err, c.Warning) << c.Edict << " run " << run;
      if (c.Edict != sample) {
        EXPECT_EQ(with.out, without.out) << c.Edict;
      }
    }
  }
  ::unsetenv("KANASOE_EDICT");
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_FALSE(fs::is_empty(dir_ / "cache" / "kanasoe"));  // the tables kept
}

}  // namespace
