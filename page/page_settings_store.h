// The page view's settings kept in "Config.ini" beside the program's own,
// each in a section of its own under "Value" (lengths in tenths of a point
// or of a millimetre, the reading size in percent of the text's):
//
//   [PageDirection] Value=1   (0 horizontal, 1 vertical)
//   [PagePaper] Value=0       (0 A4, 1 B5, 2 A5)
//   [PageLandscape] Value=0
//   [PageMargin] Value=200    (mm × 10)
//   [PageFontSize] Value=120  (pt × 10)
//   [PageReadingSize] Value=50
//   [PageFont] Value=Noto Serif CJK JP
//   [PageNumbers] Value=1     (each page's number at its foot)
//   [PageZoom] Value=100      (percent)
//
// A missing or unusable value gives the default.
#pragma once

#include "ini/profile_file.h"
#include "page/page_settings.h"

namespace kanasoe::page {

struct StoredPageView {
  PageSettings Settings;
  int ZoomPercent = 100;
  bool operator==(const StoredPageView&) const = default;
};

StoredPageView ReadPageView(const ProfileFile& file);
// Writes every key that differs from `before`; throws FileWriteError naming the file.
void WritePageView(ProfileFile& file, const StoredPageView& now, const StoredPageView& before);

}  // namespace kanasoe::page
