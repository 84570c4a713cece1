// Where windows of ours open: centred on the screen, and never larger than
// what the screen has room for (its available area, panels left out).
#pragma once

class QString;
class QWidget;

namespace kanasoe {

// Moves `window` so that its frame is centred on the available area of the
// screen `near` is on (the primary screen when null).
void CentreOnScreen(QWidget& window, const QWidget* near = nullptr);

// Shrinks `window` to fit the available area of its screen, frame included,
// and moves it inside that area.
void FitOnScreen(QWidget& window);

// The width a window needs to show `title` whole in its title bar, with room
// for the frame's buttons.
int WidthForTitle(const QWidget& window, const QString& title);

}  // namespace kanasoe
