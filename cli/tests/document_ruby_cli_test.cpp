// A text that brings its own ruby through the filter with the real IPADIC:
// the first gloss of a word tells how to read the word where the text does
// not gloss it again, and a text without it reads the word as usual.
#include <cstdlib>
#include <string>

#include "cli/tests/cli_process.h"

namespace kanasoe::cli::test {
namespace {

class DocumentRubyCli : public CliProcessTest {};

TEST_F(DocumentRubyCli, AWordIsReadAsTheTextGlossedItBefore) {
  const std::string later = "夜になると、この辺りはすっかり人気がなくなる。\n";
  for (const char* edict : {"/nonexistent", KANASOE_TEST_EDICT}) {
    SCOPED_TRACE(edict);
    ::setenv("KANASOE_EDICT", edict, 1);
    const CliRun plain = Cli({}, later);
    const CliRun glossed = Cli({}, "人気《ひとけ》のない通りを歩いた。\n" + later);
    ::unsetenv("KANASOE_EDICT");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(glossed.status, 0) << glossed.err;
    EXPECT_NE(plain.out.find("人気<にんき>がなくなる"), std::string::npos) << plain.out;
    EXPECT_EQ(glossed.out, "人気<ひとけ>のない通<とお>りを歩<ある>いた。\n"
                           "夜<よる>になると、この辺<あた>りはすっかり人気<ひとけ>がなくなる。\n");
  }
}

}  // namespace
}  // namespace kanasoe::cli::test
