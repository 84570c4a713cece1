#include "shell/fonts.h"

#include <QStringList>

namespace kanasoe {

namespace {
QFont Make(const QStringList& families, int pixels, bool bold) {
  QFont font(families.first());
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}
}  // namespace

QFont GothicFont(int pixels) {
  QFont font = Make({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"),
                     QStringLiteral("Noto Sans CJK JP")},
                    pixels, false);
  // Japanese needs no glyph shaping; skipping it lays a novel out in about
  // half the time. Scripts that need shaping still get it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QFont UiGothicFont(int pixels, bool bold) {
  return Make({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")}, pixels, bold);
}

}  // namespace kanasoe
