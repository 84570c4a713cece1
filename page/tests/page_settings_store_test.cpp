/*
 * Takes page settings through an ini file in a temporary folder and back. Reading falls back to
 * the defaults for what is absent or unusable; writing compares the new view with the one last
 * stored, so that unchanged values and the sections of other settings stay as they are.
 */
#include "page/page_settings_store.h"

#include <gtest/gtest.h>

#include "base/tests/test_files.h"

namespace kanasoe::page {
namespace {

TEST(PageSettingsStore, MissingFileGivesDefaults) {
  test::TempDir dir;
  EXPECT_EQ(ReadPageView(ProfileFile(dir / "Config.ini")), StoredPageView());
}

TEST(PageSettingsStore, WrittenValuesReadBackAndOtherKeysStay) {
  test::TempDir dir;
  test::WriteBytes(dir / "Config.ini", "[RubiChar]\r\nValue=2\r\n");
  ProfileFile file(dir / "Config.ini");
  StoredPageView view;
  view.Settings.Writing = Direction::Vertical;
  view.Settings.PaperSize = Paper::B5;
  view.Settings.Landscape = true;
  view.Settings.MarginMm = 15.5;
  view.Settings.FontSize = 10.5;
  view.Settings.ReadingScale = 0.6;
  view.Settings.FontFamily = u"Noto Sans CJK JP";
  view.Settings.PageNumbers = false;
  view.ZoomPercent = 150;
  WritePageView(file, view, StoredPageView());
  EXPECT_EQ(ReadPageView(file), view);
  EXPECT_EQ(file.ReadInteger(u"RubiChar", u"Value", 0), 2);
  // Nothing changed: nothing written.
  const std::string before = test::ReadBytes(dir / "Config.ini");
  WritePageView(file, view, view);
  EXPECT_EQ(test::ReadBytes(dir / "Config.ini"), before);
}

TEST(PageSettingsStore, PageNumbersAreOnUnlessTheFileSaysOff) {
  test::TempDir dir;
  EXPECT_TRUE(ReadPageView(ProfileFile(dir / "Config.ini")).Settings.PageNumbers);
  test::WriteBytes(dir / "Config.ini", "[PageNumbers]\r\nValue=0\r\n");
  ProfileFile file(dir / "Config.ini");
  StoredPageView view = ReadPageView(file);
  EXPECT_FALSE(view.Settings.PageNumbers);
  const StoredPageView off = view;
  view.Settings.PageNumbers = true;
  WritePageView(file, view, off);
  // Switching back to the default still has to write the key; the fallback of -1 tells a missing
  // key from a stored 0.
  EXPECT_EQ(file.ReadInteger(u"PageNumbers", u"Value", -1), 1);
  EXPECT_TRUE(ReadPageView(file).Settings.PageNumbers);
}

TEST(PageSettingsStore, ValuesOutOfRangeGiveDefaults) {
  test::TempDir dir;
  // The values fail in different ways, such as 7 for a direction, -1 for a paper or letters for a
  // number, and one comparison with the defaults covers them all.
  test::WriteBytes(dir / "Config.ini",
                   "[PageDirection]\r\nValue=7\r\n[PagePaper]\r\nValue=-1\r\n[PageFontSize]\r\nValue=9999\r\n"
                   "[PageReadingSize]\r\nValue=abc\r\n[PageZoom]\r\nValue=5\r\n[PageFont]\r\nValue=\r\n");
  EXPECT_EQ(ReadPageView(ProfileFile(dir / "Config.ini")), StoredPageView());
}

TEST(PageSettingsStore, UnwritableFileIsReported) {
  test::TempDir dir;
  ProfileFile file(dir / "missing" / "Config.ini");
  StoredPageView view;
  // Something has to change, as equal views write nothing. The folder was not created, so the
  // write cannot succeed and must throw.
  view.ZoomPercent = 200;
  EXPECT_ANY_THROW(WritePageView(file, view, StoredPageView()));
}

}  // namespace
}  // namespace kanasoe::page
