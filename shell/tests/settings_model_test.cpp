// The settings held once: the document owns the annotation settings, the
// model the rest of Config.ini, and what the model shows of the document's
// part is the document's own.
#include "shell/settings_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

using test::TempDir;
using test::WriteBytes;

TEST(SettingsModel, LoadGivesTheDocumentItsPartAndKeepsItsDictionary) {
  TempDir dir;
  WriteBytes(dir / "Config.ini",
             "[StartRubi]\r\nValue=1\r\n[ExceptRubi]\r\nValue=4\r\n[RubiChar]\r\nValue=2\r\n"
             "[IsRubiColor]\r\nValue=0\r\n[RubiColor]\r\nValue=3\r\n[KanjiMark]\r\nValue=1\r\n"
             "[HotKey]\r\nValue=17\r\nName=[Ctrl]\r\n");
  Document doc;
  doc.SetDictionary({{u"東京", u"東京<とうきょう>"}});
  SettingsModel settings(doc);
  settings.Load(dir / "Config.ini");

  const DocumentSettings& s = doc.Settings();
  EXPECT_EQ(s.ExceptRubiLevel, 4);
  EXPECT_EQ(s.RubiCharIndex, 2);
  EXPECT_FALSE(s.IsRubiColor);
  EXPECT_EQ(s.RubiColorIndex, 3);
  EXPECT_EQ(s.KanjiMarkIndex, 1);
  EXPECT_EQ(s.Dic.size(), 1u);
  EXPECT_TRUE(settings.Values().StartRubi);
  EXPECT_EQ(settings.Values().HotKey, 17);
}

// What the model shows, and what it writes, is what the document holds:
// no handler has to change two copies.
TEST(SettingsModel, ShowsAndWritesTheDocumentsSettings) {
  struct Case {
    const char* name;
    std::function<void(Document&)> change;
    std::function<void(SettingsModel&)> write;
    std::function<int(const StoredSettings&)> field;
    int expected;
  };
  const Case cases[] = {
      {"level", [](Document& d) { d.SetExceptRubiLevel(5); }, [](SettingsModel& m) { m.WriteExceptRubi(); },
       [](const StoredSettings& s) { return s.ExceptRubi; }, 5},
      {"brackets", [](Document& d) { d.ChangeBrackets(3); }, [](SettingsModel& m) { m.WriteRubiChar(); },
       [](const StoredSettings& s) { return s.RubiChar; }, 3},
      {"colouring", [](Document& d) { d.SetColouring(false); }, [](SettingsModel& m) { m.WriteIsRubiColor(); },
       [](const StoredSettings& s) { return int(s.IsRubiColor); }, 0},
      {"colour", [](Document& d) { d.SetRubiColour(2); }, [](SettingsModel& m) { m.WriteRubiColor(); },
       [](const StoredSettings& s) { return s.RubiColor; }, 2},
      {"mark", [](Document& d) { d.ChangeMark(3); }, [](SettingsModel& m) { m.WriteKanjiMark(); },
       [](const StoredSettings& s) { return s.KanjiMark; }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Document doc;
    SettingsModel settings(doc);
    settings.Load(dir / "Config.ini");
    c.change(doc);
    EXPECT_EQ(c.field(settings.Values()), c.expected);  // seen at once, nothing written yet
    EXPECT_EQ(c.field(SettingsFile(dir / "Config.ini").Read()), c.field(StoredSettings{}));
    c.write(settings);
    EXPECT_EQ(c.field(SettingsFile(dir / "Config.ini").Read()), c.expected);
  }
}

}  // namespace
}  // namespace kanasoe
