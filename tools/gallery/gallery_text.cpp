// Samples of formatted text: grid header texts, radon captions, captions
// with per-character formats, a hint window.
#include "tools/gallery/Gallery.h"

#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "text/widgets/FormattedCaption.h"
#include "text/widgets/HintManager.h"
#include "text/widgets/MarkupRenderer.h"

#include <QPainter>

namespace kdv {

using namespace gallery;

namespace {

// A grid cell: grey fill, then the markup measured, centred and drawn.
void Cell(const QString& name, const QString& markup, int w, int h, const QColor& fill = QColor(230, 230, 230)) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  QPainter p(&img);
  p.setFont(Arial13());
  p.setPen(Qt::black);
  // The rectangle is one pixel smaller than the image in each direction so that the border drawn
  // with it below stays inside the image.
  QRect r(0, 0, w - 1, h - 1);
  // The text is inset 4 pixels on the left only and centred in what remains.
  DrawMarkupCentered(p, markup, r.adjusted(4, 0, 0, 0));
  // The grey border is drawn after the text, so it lies on top of anything the markup paints at
  // the edges.
  p.setPen(QColor(160, 160, 160));
  p.drawRect(0, 0, w - 1, h - 1);
  Save(img, name);
}

// The radon caption: the text sits at the bottom of the label.
void Caption(const QString& name, const QString& markup, int w = 760, int h = 48) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(240, 240, 240));
  QPainter p(&img);
  QFont f = Arial13();
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  // With h = 48 this rectangle spans y 0 to 46, and bottom() is 46.
  QRect r(1, 0, w - 2, h - 1);
  MarkupParams measure;
  measure.MeasureOnly = true;
  // The first pass only measures the markup, giving the height that the text will take in this
  // width.
  const int height = DrawMarkupText(p, markup, r, measure).Height;
  // Moving the top up from the bottom anchors the text to the lower edge. For example, with h = 48
  // and a measured height of 16, the top becomes 46 - 16 - 1 = 29.
  r.setTop(r.bottom() - height - 1);
  DrawMarkupText(p, markup, r);
  Save(img, name);
}

// Measures the caption within the image width less 8, then paints it 4 pixels from the left and
// centred vertically. For example, with h = 30 and a height of 14, y is (30 - 14) / 2 = 8.
void CaptionSample(const QString& name, FormattedCaption& c, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(240, 240, 240));
  QPainter p(&img);
  const QSize s = c.Size(&img, w - 8);
  c.Paint(p, 4, (h - s.height()) / 2, img.rect());
  Save(img, name);
}

}  // namespace

KDV_GALLERY(text) {
  // Texts of the dose grids.
  Cell("markup-hT", "h<sub>T</sub>", 80, 40);
  // The same subscript markup as the cell above, but inside a centred paragraph with a Greek
  // letter, in a wider cell.
  Cell("markup-hT-title", QString::fromUtf8("<p align=\"center\">Dose Coefficients h<sub>T</sub>(\u03C4)</p>"), 160, 40);
  Cell("markup-fA", "f<sub>A</sub>=", 80, 24);
  Cell("markup-fA-material", "Ingestion, Oxides and hydroxides, f<sub>A</sub>=5E-2", 360, 24, Qt::white);
  Cell("markup-progeny-title",
       QString::fromUtf8("<p align=\"center\">Effective dose per exposure,<br>mSv per mJ\u00B7h\u00B7m<sup>-3</sup></p>"),
       170, 60);
  // The same markup as the first cell but only 12 pixels wide, less the 4-pixel inset, so the
  // sample shows the markup drawn in very little width.
  Cell("markup-narrow-hT", "h<sub>T</sub>", 12, 40);

  // The four radon captions, with and without organ doses, and the notice.
  static const char* const types[] = {"radon-gas", "thoron-gas", "radon-progeny", "thoron-progeny"};
  // No data is loaded at this point, so this first caption is the one RadonData gives before
  // loading.
  RadonData radon(QStringLiteral("/nonexistent"));
  Caption("radon-caption-not-loaded", radon.Caption());
  // The captions that follow come from the built-in sample text, passed as UTF-8 bytes.
  radon.LoadFromBytes(SampleRadonText().toUtf8());
  // The loop index selects the name in types and the RadonTableKind at the same time, so the array
  // order has to follow that enum's ordinals 0 to 3.
  for (int t = 0; t < 4; ++t)
    for (bool organs : {false, true}) {
      radon.SetShowOrganDoses(organs);
      radon.SetRadonDataType(static_cast<RadonTableKind>(t));
      // For t = 2 with organs on, the file is "radon-caption-radon-progeny-organs". These captions
      // use a 64-pixel height instead of the default 48.
      Caption(QStringLiteral("radon-caption-%1%2").arg(types[t], organs ? "-organs" : ""), radon.Caption(), 760, 64);
    }

  // Formatted captions.
  FormattedCaption t12;
  QFont arial9(QStringLiteral("Arial"), 9);
  t12.SetFont(arial9);
  t12.SetText(QStringLiteral("T1/2"));
  // The same range 2, 4 is given to the font name, the size and the vertical place, so those
  // characters of "T1/2" are drawn as an Arial 9 subscript.
  t12.SetFontName(QStringLiteral("Arial"), 2, 4);
  t12.SetFontSize(9, 2, 4);
  t12.SetVertPlace(vpSubscript, 2, 4);
  CaptionSample("caption-T1-2", t12, 60, 30);

  FormattedCaption fancy;
  QFont big(QStringLiteral("Arial"), 20);
  big.setBold(true);
  // The caption's base font is bold Arial 20 in blue; the outline and shadow fields below are set
  // directly.
  fancy.SetFont(big, QColor(30, 60, 160));
  fancy.SetText(QStringLiteral("Outline^land shadow"));
  fancy.Outline.Style = osOutline;
  fancy.Outline.Width = 2;
  fancy.Outline.Color = XJRGB(255, 200, 0);
  fancy.Outline.TransitionColor = XJRGB(255, 255, 255);
  fancy.Outline.Transition.Style = tsLinear;
  fancy.Shadow.Visible = true;
  fancy.Shadow.Continuous = true;
  fancy.Shadow.HorzShift = 4;
  fancy.Shadow.VertShift = 4;
  fancy.Shadow.Color = XJRGB(80, 80, 80);
  fancy.Shadow.TransitionColor = XJRGB(220, 220, 220);
  // Update is called after every outline and shadow field has been assigned and before the caption
  // is measured and painted.
  fancy.Update();
  CaptionSample("caption-outline-shadow", fancy, 240, 90);

  // A hint window.
  HintText hint;
  hint.ParentControlFont = Arial13();
  hint.SetText(QString::fromUtf8("Particle size: AMTD below about 0.3 \u00B5m, AMAD from there up^l"
                                 "The context menu (right click or the Menu key) selects all sizes, none, or opens Help"));
  HintPopup window;
  // The hint opens at (10, 10) with a width of 400 and the application's hint colour. The popup
  // itself is then grabbed as the image.
  window.ActivateHint(QPoint(10, 10), &hint, 400, ApplicationHints().HintColor);
  Save(window.grab().toImage(), "hint-window");

}

}  // namespace kdv
