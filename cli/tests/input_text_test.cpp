// Standard input read whole: RTF by its opening, UTF-8 text otherwise, and a
// read error that stops the input is an error, not a shorter text.
#include "cli/input_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "cli/tests/failing_input.h"

namespace kanasoe::cli {
namespace {

TEST(StandardInputText, ReadsRtfOrUtf8AndNamesWhatWentWrong) {
  struct Case {
    const char* name;
    std::string bytes;
    bool fails;  // reading stops with an error after `bytes`
    std::optional<std::u16string> text;
    std::string error;
  };
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 kanji\\par}";
  const Case cases[] = {
      {"text", "漢字を書く\r\nかな\n", false, u"漢字を書く\r\nかな\n", ""},
      {"text after a mark", "\xEF\xBB\xBF漢字", false, u"漢字", ""},
      {"empty", "", false, u"", ""},
      {"RTF after white space", " \n" + rtf, false, u"kanji", ""},
      {"bad UTF-8 after a mark", "\xEF\xBB\xBF漢\xFF", false, std::nullopt,
       "standard input: invalid UTF-8 at byte offset 6"},
      {"text that cannot be read to its end", "漢字を書く", true, std::nullopt,
       "standard input: read error"},
      {"RTF that cannot be read to its end", rtf, true, std::nullopt, "standard input: read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailingInput failing(c.bytes);
    std::istringstream whole(c.bytes);
    std::istream in(c.fails ? static_cast<std::streambuf*>(&failing) : whole.rdbuf());
    std::string error;
    const std::optional<std::u16string> text = StandardInputText(in, error);
    ASSERT_EQ(text.has_value(), c.text.has_value()) << error;
    if (text) {
      EXPECT_EQ(text->substr(0, c.text->size()), *c.text);  // RTF may end with a paragraph break
    }
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace kanasoe::cli
