// A label drawn in raised (or sunken) lettering: the caption is drawn
// several times, shifted, in a lit and a shaded colour, and once more on top
// in the font colour.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <vector>

enum TBevelType { btLeftTop, btRightBottom, btRightTop, btLeftBottom, btNone };

namespace kanasoe {

// One drawing of the caption: its colour and its shift from where the label
// draws its caption.
struct BevelLayer {
  QColor Color;
  QPoint Offset;
  bool operator==(const BevelLayer&) const = default;
};

// Half and half of two colours, each of red, green and blue as (a + b) >> 1.
QColor MixColors(const QColor& a, const QColor& b);

// The layers in drawing order, the font colour's last at (0, 0). A disabled
// label is white at (0, 0) under `grayText` at (-1, -1), whatever its bevel.
std::vector<BevelLayer> BevelLayers(TBevelType type, unsigned width, const QColor& font,
                                    const QColor& highLight, const QColor& shadow, bool mix,
                                    bool enabled, const QColor& grayText);

// The caption as drawn: without its first "&".
QString BevelCaption(const QString& caption);

}  // namespace kanasoe

class TBevelLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TBevelLabel(QWidget* parent = nullptr);

  QColor HighLightColor() const { return FHighLight; }
  QColor ShadowColor() const { return FShadow; }
  TBevelType BevelType() const { return FBevelType; }
  unsigned BevelWidth() const { return FBevelWidth; }
  bool ColorBrend() const { return FColorBrend; }
  // Each setter repaints only when the value changes; a width of 0 is kept as 1.
  void SetHighLightColor(const QColor& color);
  void SetShadowColor(const QColor& color);
  void SetBevelType(TBevelType type);
  void SetBevelWidth(unsigned width);
  void SetColorBrend(bool mix);

  // The font colour (the palette's window-text colour).
  QColor FontColor() const;
  void SetFontColor(const QColor& color);

  // What the next paint draws, in order.
  std::vector<kanasoe::BevelLayer> Layers() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FHighLight{255, 255, 255};
  QColor FShadow{0, 0, 0};
  TBevelType FBevelType = btRightBottom;
  unsigned FBevelWidth = 2;
  bool FColorBrend = true;
};
