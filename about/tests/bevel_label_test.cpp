// The raised lettering: which layers are drawn, and the same layers found
// again in the pixels of the label painted into an image.
#include "about/bevel_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace kanasoe {
namespace {

// Differs from every colour the labels below are painted in, so any other pixel belongs to a
// layer.
const QColor kBack(0, 0, 255);  // the ground the label is painted on in these tests

TEST(BevelLayers, DefaultsOnBlackTextAsTheSpecimen) {
  // btRightBottom, width 2, mixing on: grey 127 at (-1,-1), black at (1,1) and
  // (2,2), then black at (0,0).
  const std::vector<BevelLayer> expected = {{QColor(127, 127, 127), {-1, -1}},
                                            {QColor(0, 0, 0), {1, 1}},
                                            {QColor(0, 0, 0), {2, 2}},
                                            {QColor(0, 0, 0), {0, 0}}};
  // The light comes from (0 + 255) >> 1 = 127; the shade stays black because both of its halves
  // are black.
  EXPECT_EQ(BevelLayers(btRightBottom, 2, Qt::black, Qt::white, Qt::black, true, true, Qt::gray),
            expected);
}

TEST(BevelLayers, EveryTypeInItsOrder) {
  // Three unlike colours with mixing off, so that a layer in the wrong colour or place cannot pass
  // for another.
  const QColor f(10, 20, 30), h(250, 240, 230), s(1, 2, 3);
  struct Case {
    TBevelType type;
    std::vector<BevelLayer> layers;
  };
  // At width 3 each bevel has three shade layers and one of light. Where the shade goes up it
  // comes first, from the farthest step inwards; where it goes down it follows the light, from the
  // nearest step outwards.
  const Case cases[] = {
      {btLeftTop, {{s, {-3, -3}}, {s, {-2, -2}}, {s, {-1, -1}}, {h, {1, 1}}, {f, {0, 0}}}},
      {btRightBottom, {{h, {-1, -1}}, {s, {1, 1}}, {s, {2, 2}}, {s, {3, 3}}, {f, {0, 0}}}},
      {btRightTop, {{s, {3, -3}}, {s, {2, -2}}, {s, {1, -1}}, {h, {-1, 1}}, {f, {0, 0}}}},
      {btLeftBottom, {{h, {1, -1}}, {s, {-1, 1}}, {s, {-2, 2}}, {s, {-3, 3}}, {f, {0, 0}}}},
      {btNone, {{f, {0, 0}}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BevelLayers(c.type, 3, f, h, s, false, true, Qt::gray), c.layers) << c.type;
}

TEST(BevelLayers, MixingTakesHalfOfEachChannelRoundingDown) {
  EXPECT_EQ(MixColors(QColor(255, 0, 255), QColor(128, 0, 0)), QColor(191, 0, 127));
  // 1 + 0 halves to 0, which shows that the half is dropped and not rounded up.
  EXPECT_EQ(MixColors(QColor(1, 1, 1), QColor(0, 0, 0)), QColor(0, 0, 0));
  EXPECT_EQ(MixColors(Qt::white, Qt::white), QColor(Qt::white));
  // The light is (200 + 255) >> 1 = 227 for red and 255 >> 1 = 127 for the others; the shade is
  // 200 >> 1 = 100 for red.
  const auto layers = BevelLayers(btLeftTop, 1, QColor(200, 0, 0), Qt::white, Qt::black, true,
                                  true, Qt::gray);
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].Color, QColor(100, 0, 0));    // shade: mixed with black
  EXPECT_EQ(layers[1].Color, QColor(227, 127, 127));  // light: mixed with white
}

TEST(BevelLayers, ADisabledLabelIsWhiteUnderGrayWhateverItsBevel) {
  const std::vector<BevelLayer> expected = {{QColor(255, 255, 255), {0, 0}},
                                            {QColor(120, 120, 120), {-1, -1}}};
  // Width 5, mixing and the three bright colours are passed to show that none of them reaches a
  // disabled label's layers.
  for (TBevelType type : {btLeftTop, btRightBottom, btRightTop, btLeftBottom, btNone})
    EXPECT_EQ(BevelLayers(type, 5, Qt::red, Qt::green, Qt::blue, true, false, QColor(120, 120, 120)),
              expected);
}

TEST(BevelCaption, DropsTheFirstAmpersandOnly) {
  EXPECT_EQ(BevelCaption(QStringLiteral("A&B")), QStringLiteral("AB"));
  EXPECT_EQ(BevelCaption(QStringLiteral("A&B&C")), QStringLiteral("AB&C"));
  // A doubled ampersand loses one and keeps the other, so it comes out as a single sign.
  EXPECT_EQ(BevelCaption(QStringLiteral("A&&B")), QStringLiteral("A&B"));
  EXPECT_EQ(BevelCaption(QStringLiteral("朝凪舎")), QStringLiteral("朝凪舎"));
}

TEST(TBevelLabel, StartsWithItsDefaults) {
  TBevelLabel label;
  EXPECT_EQ(label.size(), QSize(125, 26));
  EXPECT_EQ(label.font().pointSize(), 20);
  EXPECT_TRUE(label.font().bold());
  EXPECT_EQ(label.FontColor(), QColor(0, 128, 128));
  EXPECT_EQ(label.HighLightColor(), QColor(255, 255, 255));
  EXPECT_EQ(label.ShadowColor(), QColor(0, 0, 0));
  EXPECT_EQ(label.BevelType(), btRightBottom);
  EXPECT_EQ(label.BevelWidth(), 2u);
  EXPECT_TRUE(label.ColorBrend());
  // Zero is stored as 1, not refused: the width had been 2 before.
  label.SetBevelWidth(0);
  EXPECT_EQ(label.BevelWidth(), 1u);
}

// Counts the label's paints.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on, so the label still paints while it is counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(TBevelLabel, RepaintsOnlyWhenAValueChanges) {
  TBevelLabel label;
  label.setText(QStringLiteral("朝凪舎"));
  label.show();
  PaintCounter counter;
  label.installEventFilter(&counter);
  // Lets the paints caused by showing the label happen first; the counter is then cleared so that
  // they do not count.
  QApplication::processEvents();
  counter.paints = 0;
  // Every value up to the caption equals the one already held, so no call may ask for a repaint.
  label.SetBevelWidth(2);
  label.SetBevelType(btRightBottom);
  label.SetColorBrend(true);
  label.SetHighLightColor(Qt::white);
  label.SetShadowColor(Qt::black);
  label.setText(QStringLiteral("朝凪舎"));
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  label.SetBevelWidth(3);
  // update() only schedules a paint, so the events must run before the count can be read.
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  label.setText(QStringLiteral("朝凪"));  // a new caption repaints too
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
}

// A label showing one solid square, painted with hard edges onto kBack.
QImage Paint(TBevelLabel& label) {
  QFont font = label.font();
  font.setPixelSize(30);
  // Smoothed edges would blend neighbouring colours and break the runs counted later; with hard
  // edges each pixel has exactly one layer's colour.
  font.setStyleStrategy(QFont::NoAntialias);
  label.setFont(font);
  label.setAlignment(Qt::AlignCenter);
  // Large enough to leave ground around a 30 pixel character even when its layers are shifted by a
  // few pixels.
  label.resize(160, 70);
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(kBack);
  // Leaving out the window background flag keeps the label from filling the image with its own
  // background over kBack.
  label.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

struct ColourRun {
  QColor color;
  int length;
};

// The runs of colour other than the ground along the line through the
// middle of the square, across (horizontal) or down.
std::vector<ColourRun> Runs(const QImage& image, bool horizontal) {
  // The middle of everything painted.
  int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
  // The bounds start inside out, so the first painted pixel sets all four of them.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != kBack) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  std::vector<ColourRun> runs;
  const int length = horizontal ? image.width() : image.height();
  for (int i = 0; i < length; ++i) {
    // The middle row or column of the bounds crosses the square away from its corners, where the
    // diagonal shifts would mix the edges.
    const QColor c = horizontal ? image.pixelColor(i, (minY + maxY) / 2)
                                : image.pixelColor((minX + maxX) / 2, i);
    // Ground is skipped without ending a run, so only a change between painted colours starts a
    // new one.
    if (c == kBack) continue;
    if (!runs.empty() && runs.back().color == c) {
      ++runs.back().length;
    } else {
      runs.push_back({c, 1});
    }
  }
  return runs;
}

TEST(TBevelLabel, PaintsTheLayersOfEachTypeWhereTheTableSays) {
  // These are the colours after mixing: the labels below keep the default white light and black
  // shade.
  const QColor f(200, 0, 0), h(227, 127, 127), s(100, 0, 0);  // mixed with white and black
  struct Edge {
    QColor color;
    int width;
  };
  struct Case {
    TBevelType type;
    Edge left, right, top, bottom;
  };
  // For btLeftTop the copies at -3, -2 and -1 leave three columns of shade on the left and three
  // rows on top, and the one at +1 leaves a single line of light on the right and at the bottom.
  // The other types mirror this.
  const Case cases[] = {
      {btLeftTop, {s, 3}, {h, 1}, {s, 3}, {h, 1}},
      {btRightBottom, {h, 1}, {s, 3}, {h, 1}, {s, 3}},
      {btRightTop, {h, 1}, {s, 3}, {s, 3}, {h, 1}},
      {btLeftBottom, {s, 3}, {h, 1}, {h, 1}, {s, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TBevelLabel label;
    label.setText(QStringLiteral("■"));
    label.SetFontColor(f);
    label.SetBevelType(c.type);
    // Three against the light's single step, so that swapped sides show in the lengths as well as
    // in the colours.
    label.SetBevelWidth(3);
    const QImage image = Paint(label);
    const std::vector<ColourRun> across = Runs(image, true), down = Runs(image, false);
    // Edge, face, edge: the text drawn last covers everything between the two edges.
    ASSERT_EQ(across.size(), 3u);
    ASSERT_EQ(down.size(), 3u);
    EXPECT_EQ(across[1].color, f);
    EXPECT_EQ(across[0].color, c.left.color);
    EXPECT_EQ(across[0].length, c.left.width);
    EXPECT_EQ(across[2].color, c.right.color);
    EXPECT_EQ(across[2].length, c.right.width);
    EXPECT_EQ(down[0].color, c.top.color);
    EXPECT_EQ(down[0].length, c.top.width);
    EXPECT_EQ(down[2].color, c.bottom.color);
    EXPECT_EQ(down[2].length, c.bottom.width);
  }
}

TEST(TBevelLabel, WithoutABevelOnlyTheTextIsPainted) {
  TBevelLabel label;
  label.setText(QStringLiteral("■"));
  label.SetFontColor(QColor(200, 0, 0));
  label.SetBevelType(btNone);
  const std::vector<ColourRun> across = Runs(Paint(label), true);
  // Just one run, as the text at (0, 0) is the only layer.
  ASSERT_EQ(across.size(), 1u);
  EXPECT_EQ(across[0].color, QColor(200, 0, 0));
}

TEST(TBevelLabel, WithoutMixingTheEdgesTakeTheirOwnColours) {
  TBevelLabel label;
  label.setText(QStringLiteral("■"));
  label.SetFontColor(QColor(200, 0, 0));
  label.SetColorBrend(false);
  label.SetHighLightColor(QColor(0, 255, 0));
  label.SetShadowColor(QColor(128, 0, 0));
  const std::vector<ColourRun> across = Runs(Paint(label), true);
  ASSERT_EQ(across.size(), 3u);
  // The default type has its light at the upper left, so a row crosses the light first and the
  // shade last, both exactly as set.
  EXPECT_EQ(across[0].color, QColor(0, 255, 0));
  EXPECT_EQ(across[2].color, QColor(128, 0, 0));
}

TEST(TBevelLabel, ADisabledLabelShowsOnlyWhiteAndGray) {
  TBevelLabel label;
  label.setText(QStringLiteral("■"));
  // A bevel of width 4 is set to show that disabling the label overrides it.
  label.SetBevelType(btLeftTop);
  label.SetBevelWidth(4);
  label.setEnabled(false);
  const QColor gray = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  const std::vector<ColourRun> across = Runs(Paint(label), true);
  // Grey is drawn over white but one pixel to the left, so it covers all of the row except the
  // white's last column.
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0].color, gray);  // the grey drawing, one pixel up and left
  EXPECT_EQ(across[1].color, QColor(Qt::white));
  EXPECT_EQ(across[1].length, 1);
}

TEST(TBevelLabel, TheFirstAmpersandIsNotDrawn) {
  // A fresh label for each caption, so that two pictures can differ only through their text.
  auto picture = [](const QString& caption) {
    TBevelLabel label;
    label.setText(caption);
    return Paint(label);
  };
  EXPECT_EQ(picture(QStringLiteral("A&B")), picture(QStringLiteral("AB")));
  // The second ampersand stays.
  EXPECT_EQ(picture(QStringLiteral("A&B&C")), picture(QStringLiteral("&AB&C")));
  // These come down to "AB&C" and "ABC", so the pictures would be equal only if the second
  // ampersand were lost as well.
  EXPECT_NE(picture(QStringLiteral("A&B&C")), picture(QStringLiteral("&ABC")));
}

}  // namespace
}  // namespace kanasoe
