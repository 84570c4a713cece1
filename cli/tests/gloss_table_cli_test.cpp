// The gloss table as the program finds it: from the data folder beside it
// (the build tree mirrors the installed layout), elsewhere when
// KANASOE_GLOSSES says, none when it names nothing; without it the program
// reads as the model trained without it, and says nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/tests/cli_process.h"
#include "readings/edict.h"
#include "readings/reading_model.h"

namespace kanasoe::cli::test {
namespace {

class GlossTableCli : public CliProcessTest {};

TEST_F(GlossTableCli, FoundBesideTheProgramAndSwitchedOffByTheEnvironment) {
  // IPADIC alone (the tests' dictionaries), with EDICT when it is installed:
  // the gloss table joins where the training found that it pays.
  const bool pays = GlossesPay(false, EdictInstalled());
  const std::string text = "田舎に帰る\n";
  ::unsetenv("KANASOE_GLOSSES");
  const CliRun found = Cli({"-f", "json"}, text);
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out.find("\"glosses\"") != std::string::npos, pays) << found.out;

  ::setenv("KANASOE_GLOSSES", "", 1);
  const CliRun none = Cli({"-f", "json"}, text);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err, "");
  EXPECT_EQ(none.out.find("\"glosses\""), std::string::npos) << none.out;

  const std::string notTables[] = {(dir_ / "missing.kgt").string(), Write("empty.kgt", "").string(),
                                   Write("text.kgt", "田舎 いなか\n").string(), dir_.string()};
  for (const std::string& path : notTables) {
    ::setenv("KANASOE_GLOSSES", path.c_str(), 1);
    const CliRun without = Cli({"-f", "json"}, text);
    EXPECT_EQ(without.status, 0) << path;
    EXPECT_EQ(without.err, "") << path;
    EXPECT_EQ(without.out, none.out) << path;
  }
  ::unsetenv("KANASOE_GLOSSES");
}

}  // namespace
}  // namespace kanasoe::cli::test
