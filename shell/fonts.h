// The fonts the windows are designed with. The Windows faces they name are
// usually missing here; each falls back to an installed Japanese face.
#pragma once

#include <QFont>
#include <QString>

namespace kanasoe {

// "ＭＳ ゴシック" at `pixels`, falling back to a Japanese monospaced gothic.
QFont GothicFont(int pixels);
// "MS UI Gothic" at `pixels`, falling back to a Japanese gothic.
QFont UiGothicFont(int pixels, bool bold = false);

}  // namespace kanasoe
