/*
 * Keeps the page view in a profile file, one section per setting, each under the key "Value".
 * Reading starts from a default view and replaces what the file validly gives; writing compares
 * two views and stores just the differences. Fractions are stored as scaled whole numbers, so both
 * directions must use the same scales.
 */
#include "page/page_settings_store.h"

#include <cmath>

namespace kanasoe::page {

namespace {

// An integer in [low, high], else the default.
int ReadIn(const ProfileFile& file, std::u16string_view section, int low, int high, int fallback) {
  const int value = file.ReadInteger(section, u"Value", fallback);
  return value >= low && value <= high ? value : fallback;
}

// Rounded, since a plain cast would lose a tenth when the product falls just below a whole number.
// 10.5 is stored as 105.
int Tenths(double value) { return int(std::lround(value * 10)); }

}  // namespace

StoredPageView ReadPageView(const ProfileFile& file) {
  StoredPageView view;
  PageSettings& s = view.Settings;
  s.Writing = ReadIn(file, u"PageDirection", 0, 1, 0) == 1 ? Direction::Vertical : Direction::Horizontal;
  // The stored number is the enumerator's position, so reordering Paper changes what existing
  // files mean, and a new paper needs a higher upper bound.
  s.PaperSize = Paper(ReadIn(file, u"PagePaper", 0, 2, 0));
  s.Landscape = file.ReadBool(u"PageLandscape", u"Value", false);
  // Limits are in stored units: 500 is 50 mm. A value outside them gives the default, not the
  // nearest limit.
  s.MarginMm = ReadIn(file, u"PageMargin", 0, 500, Tenths(s.MarginMm)) / 10.0;
  s.FontSize = ReadIn(file, u"PageFontSize", 50, 720, Tenths(s.FontSize)) / 10.0;
  s.ReadingScale = ReadIn(file, u"PageReadingSize", 20, 100, int(std::lround(s.ReadingScale * 100))) / 100.0;
  const std::u16string family = file.ReadString(u"PageFont", u"Value", s.FontFamily);
  if (!family.empty()) s.FontFamily = family;
  s.PageNumbers = file.ReadBool(u"PageNumbers", u"Value", s.PageNumbers);
  view.ZoomPercent = ReadIn(file, u"PageZoom", 25, 400, view.ZoomPercent);
  return view;
}

// Each write replaces the file by itself, so if one throws, the settings written before it stay
// stored.
void WritePageView(ProfileFile& file, const StoredPageView& now, const StoredPageView& before) {
  const PageSettings& s = now.Settings;
  const PageSettings& b = before.Settings;
  if (s.Writing != b.Writing) file.WriteInteger(u"PageDirection", u"Value", s.Writing == Direction::Vertical);
  if (s.PaperSize != b.PaperSize) file.WriteInteger(u"PagePaper", u"Value", int(s.PaperSize));
  if (s.Landscape != b.Landscape) file.WriteBool(u"PageLandscape", u"Value", s.Landscape);
  // Compared as stored: 20.01 and 20.04 are both 200, so no write follows.
  if (Tenths(s.MarginMm) != Tenths(b.MarginMm)) file.WriteInteger(u"PageMargin", u"Value", Tenths(s.MarginMm));
  if (Tenths(s.FontSize) != Tenths(b.FontSize)) file.WriteInteger(u"PageFontSize", u"Value", Tenths(s.FontSize));
  if (std::lround(s.ReadingScale * 100) != std::lround(b.ReadingScale * 100))
    file.WriteInteger(u"PageReadingSize", u"Value", int(std::lround(s.ReadingScale * 100)));
  if (s.FontFamily != b.FontFamily) file.WriteString(u"PageFont", u"Value", s.FontFamily);
  if (s.PageNumbers != b.PageNumbers) file.WriteBool(u"PageNumbers", u"Value", s.PageNumbers);
  if (now.ZoomPercent != before.ZoomPercent) file.WriteInteger(u"PageZoom", u"Value", now.ZoomPercent);
}

}  // namespace kanasoe::page
