/*
 * Pins down how names and folders are handled, using tables of sample paths and argument lists
 * plus one real folder under the system's temporary directory. The tables need no disk; the
 * listing test makes its own files, pipes and links, and removes them at the end.
 */
#include "documents/file_names.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

// The suffix goes in front of the last dot of the file name: "a.b.txt" gives "a.b_rubi.txt", while
// the dot in the folder "/d.x" is ignored. An output name gets the suffix again, and ".TXT" does
// not count as plain text.
TEST(FileNames, ExtensionsAndOutputNames) {
  struct Case {
    fs::path source;
    std::string extension;
    bool plainText;
    fs::path output;
    bool isOutput;
  } cases[] = {
      {"/d/memo.txt", ".txt", true, "/d/memo_rubi.txt", false},
      {"/d/A.TXT", ".TXT", false, "/d/A_rubi.TXT", false},
      {"/d/memo.rtf", ".rtf", false, "/d/memo_rubi.rtf", false},
      {"/d/a.b.txt", ".txt", true, "/d/a.b_rubi.txt", false},
      {"/d/noext", "", false, "/d/noext_rubi", false},
      {"/d.x/noext", "", false, "/d.x/noext_rubi", false},
      {"/d/a_rubi.txt", ".txt", true, "/d/a_rubi_rubi.txt", true},
      {"/日本語 フォルダ/作文.txt", ".txt", true, "/日本語 フォルダ/作文_rubi.txt", false},
      {"/memo.txt", ".txt", true, "/memo_rubi.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExtension(c.source), c.extension) << c.source;
    EXPECT_EQ(IsPlainTextName(c.source), c.plainText) << c.source;
    EXPECT_EQ(RubiOutputName(c.source), c.output) << c.source;
    EXPECT_EQ(IsRubiOutputName(c.source), c.isOutput) << c.source;
  }
}

TEST(FileNames, ListsMatchingFilesOfTheFolderOnly) {
  const fs::path dir = fs::temp_directory_path() / ("kanasoe-list-" + std::to_string(::getpid()));
  // A folder with a matching name: neither it nor the file inside may be listed.
  fs::create_directories(dir / "sub.txt");
  for (const char* name : {"b.txt", "A.TXT", "c.rtf", "d.txt.bak", "e_rubi.txt"})
    std::ofstream(dir / name) << "x";
  std::ofstream(dir / "sub.txt" / "inner.txt") << "x";
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  fs::create_symlink("b.txt", dir / "link.txt");
  fs::create_symlink("missing", dir / "dangling.txt");  // fails later, by name
  fs::create_symlink("fifo.txt", dir / "fifolink.txt");
  fs::create_symlink("/dev/null", dir / "null.txt");

  // The vector fixes the order too, "A.TXT" before "b.txt". The extension matches in either case,
  // and links to a pipe or device are left out like the pipe itself.
  EXPECT_EQ(ListFilesWithExtension(dir, ".txt"),
            (std::vector<fs::path>{dir / "A.TXT", dir / "b.txt", dir / "dangling.txt",
                                   dir / "e_rubi.txt", dir / "link.txt"}));
  EXPECT_EQ(ListFilesWithExtension(dir, ".rtf"), (std::vector<fs::path>{dir / "c.rtf"}));
  EXPECT_TRUE(ListFilesWithExtension(dir / "missing", ".txt").empty());
  fs::remove_all(dir);
}

TEST(FileNames, BatchCommandLine) {
  EXPECT_FALSE(ParseBatchCommandLine({}));
  EXPECT_FALSE(ParseBatchCommandLine({"/folder"}));
  struct Case {
    std::vector<std::string> args;
    // Switches count by position and exact case: "/R" second, "/N" third. Other words there are
    // ignored.
    bool richText, quiet;
  } cases[] = {
      {{"/f", "x"}, false, false},        {{"/f", "/R"}, true, false},
      {{"/f", "/r"}, false, false},       {{"/f", "x", "/N"}, false, true},
      {{"/f", "/R", "/n"}, true, false},  {{"/f", "/R", "/N", "extra"}, true, true},
  };
  for (const auto& c : cases) {
    const auto batch = ParseBatchCommandLine(c.args);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->Folder, "/f");
    EXPECT_EQ(batch->RichText, c.richText);
    EXPECT_EQ(batch->Quiet, c.quiet);
  }
}

}  // namespace
}  // namespace kanasoe
