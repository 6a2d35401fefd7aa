// The item painter's value column.
#include "kit/ExtItemPainting.h"
#include "support/TestFonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Where the red ink of a painted value starts and ends.
std::pair<int, int> RedSpan(const QImage& img) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return {first, last};
}

TEST(ItemPainter, ValueIsAnchoredAtValuePos) {
  ExtItemFormat f;
  FontData font;
  font.AssignFromFont(Arial13(), XJRGB(255, 0, 0));
  f.SetFont(font);
  f.SetValuePos(100);
  struct Case {
    HorzAlign align;
    int left, right;  // expected ink span, within a pixel or two
  };
  QFontMetrics fm(Arial13());
  const int w = fm.horizontalAdvance("WWW");
  const Case cases[] = {{haLeft, 100, 100 + w}, {haRight, 100 - w, 100}, {haCenter, 100 - w / 2, 100 + w / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    f.SetHorzValueAlignment(c.align);
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const ItemPaintResult r = PaintExtItem(p, QRect(0, 0, 200, 20), f, QString(), nullptr, "WWW", nullptr);
    p.end();
    const auto [first, last] = RedSpan(img);
    EXPECT_NEAR(first, c.left, 2);
    EXPECT_NEAR(last, c.right, 2);
    EXPECT_EQ(r.ValueRect.left(), c.left);
  }
  // Margins cut the content box; an empty one draws no text.
  f.SetMargins({150, 150, 0, 0});
  QImage img(200, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  const ItemPaintResult r = PaintExtItem(p, QRect(0, 0, 200, 20), f, "Text", nullptr, QString(), nullptr);
  EXPECT_TRUE(r.ItemRect.isNull());
}

}  // namespace

}  // namespace kdv
