/*
 * Builds a small install tree in a temporary folder for each case and checks which ReadMe is found
 * from the program's folder. The file beside the program comes first, then the one in the doc
 * folder, and an empty string means neither exists.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

struct ReadMeCase {
  const char* name;
  bool besideProgram;     // <prefix>/bin/ReadMe.txt
  bool inDocFolder;       // <prefix>/share/doc/kanasoe/ReadMe.txt
  bool folderNamedReadMe; // <prefix>/bin/ReadMe.txt is a folder
  const char* expected;   // relative to <prefix>, "" for none
  // Lets gtest print a failing case by its name instead of its raw bytes.
  friend void PrintTo(const ReadMeCase& c, std::ostream* os) { *os << c.name; }
};

class FindReadMeTest : public ::testing::TestWithParam<ReadMeCase> {};

TEST_P(FindReadMeTest, LooksBesideTheProgramThenInTheDocFolder) {
  const ReadMeCase& c = GetParam();
  test::TempDir prefix;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/doc/kanasoe");
  if (c.besideProgram) test::WriteBytes(prefix / "bin/ReadMe.txt", "beside");
  if (c.inDocFolder) test::WriteBytes(prefix / "share/doc/kanasoe/ReadMe.txt", "doc");
  // Uses the same path as besideProgram, so a case may set only one of the two.
  if (c.folderNamedReadMe) fs::create_directories(prefix / "bin/ReadMe.txt");

  // The result is expected with symbolic links resolved, as the temporary folder may itself be
  // reached through one.
  const QString expected =
      *c.expected ? Q(fs::canonical(prefix.Path()) / c.expected) : QString();
  EXPECT_EQ(FindReadMe(Q(prefix / "bin") + '/'), expected);
  EXPECT_EQ(FindReadMe(Q(prefix / "bin")), expected) << "without the trailing slash";
}

// In FolderIsNoFile the folder at bin/ReadMe.txt must be passed over, so the doc file is found.
// The case names become parts of test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FindReadMeTest,
    ::testing::Values(
        ReadMeCase{"BuildTree", true, false, false, "bin/ReadMe.txt"},
        ReadMeCase{"Installed", false, true, false, "share/doc/kanasoe/ReadMe.txt"},
        ReadMeCase{"BesideWins", true, true, false, "bin/ReadMe.txt"},
        ReadMeCase{"Neither", false, false, false, ""},
        ReadMeCase{"FolderIsNoFile", false, true, true, "share/doc/kanasoe/ReadMe.txt"},
        ReadMeCase{"OnlyAFolder", false, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kanasoe
