/*
 * Builds the small widgets, painted 16 by 16 icons and hint texts that the pages share, each by a
 * free function that returns a new object, parented to the given widget where it is a widget.
 * ShowPageUnits, ShowDataSource and DrawFASubscriptText instead work on unit boxes, labels or a
 * painter the caller already holds. The hints use CRLF between lines, and NewSpeedButton splits
 * them: the whole text for the tooltip, the first line for the accessible name.
 */
#include "app/PageControls.h"

#include "app/MaterialText.h"
#include "controls/UnitComboBox.h"
#include "dosedata/DataSource.h"
#include "dosedata/DoseTables.h"
#include "text/widgets/MarkupRenderer.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kdv {

void ShowPageUnits(DoseUnitComboBox* dose, ActivityUnitComboBox* activity, DoseUnitKind du, ActivityUnitKind au) {
  // The page set plus the chosen unit's bit, so a unit picked in Options that is outside the page
  // list still appears; the unit is enabled before it is set as the value.
  dose->SetEnabledDoseUnits(PageDoseUnits | 1u << du);
  dose->SetValue(du);
  activity->SetEnabledActivityUnits(PageActivityUnits | 1u << au);
  activity->SetValue(au);
}

// Both pictures share the framed square and the horizontal bar; the plus adds the vertical one.
QIcon ShowHideDosesIcon(bool plus) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(0, 90, 0));
  p.setBrush(QColor(230, 255, 230));
  p.drawRect(1, 1, 13, 13);
  p.fillRect(4, 7, 7, 2, QColor(0, 110, 0));
  // The vertical bar (x 6..7, y 5..10) crosses the horizontal one (x 4..10, y 7..8) at its middle.
  if (plus) p.fillRect(6, 5, 2, 6, QColor(0, 110, 0));
  return QIcon(pm);
}

QIcon ChartIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(1, 14, 14, 1, QColor(60, 60, 60));
  p.fillRect(2, 7, 3, 7, QColor(70, 120, 190));
  p.fillRect(6, 3, 3, 11, QColor(215, 110, 70));
  p.fillRect(10, 9, 3, 5, QColor(70, 120, 190));
  return QIcon(pm);
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setIcon(icon);
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(24, 24);
  b->setFocusPolicy(Qt::TabFocus);
  // The tooltip keeps every line, each break turned into a single LF.
  b->setToolTip(QString(hint).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  // Only the first line names the button: cut at the first CR, then at the first LF, then trimmed;
  // "Copy to Clipboard\r\nPaste into…" gives "Copy to Clipboard".
  b->setAccessibleName(hint.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed());
  return b;
}

QLabel* NewUnitSlash(QWidget* parent, QWidget* activityBox) {
  auto* l = new QLabel(QStringLiteral("/"), parent);
  l->setAccessibleName(QStringLiteral("Activity unit"));
  l->setBuddy(activityBox);
  return l;
}

QLabel* NewSampleNotice(QWidget* parent, const char* name) {
  // Hidden until a page finds its data to be samples.
  auto* l = new QLabel(QString::fromLatin1(SampleDataNotice), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setStyleSheet(QStringLiteral("color: #ff0000;"));
  l->setVisible(false);
  return l;
}

void ShowDataSource(QLabel* label, DataSource source, const QString& redStyle) {
  label->setText(DataSourceLine(source));
  // Explicitly normal: clearing a style sheet leaves its colour on a shown label.
  label->setStyleSheet(source == DataSource::Synthetic ? redStyle
                                                       : QStringLiteral("color: palette(window-text); font-weight: normal;"));
  // Unmarked data has no line to show, so the label hides; the text and style are still set first.
  label->setVisible(source != DataSource::Unmarked);
}

QIcon CopyToClipboardIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 8, 10);
  p.drawRect(6, 4, 8, 10);
  p.setPen(QColor(90, 120, 200));
  // Three text lines on the front sheet, at y 7, 9 and 11.
  for (int y = 7; y <= 12; y += 2) p.drawLine(8, y, 12, y);
  return QIcon(pm);
}

QString AMADMeaning() {
  return QString::fromUtf8("Particle size: AMTD below about 0.3 \u00B5m, AMAD from there up");
}

QString AMADHint() {
  // The first line is AMADMeaning, joined by CRLF like the other hints.
  return AMADMeaning() + QStringLiteral("\r\n") +
         QStringLiteral("The context menu (right click or the Menu key) selects all sizes, none, or opens Help");
}

QString CopyToClipboardHint() {
  return QStringLiteral("Copy to Clipboard\r\nPaste into a spreadsheet to keep the columns");
}

// AbsorptionLabelAt gives the index where the subscript rule starts, or a negative value when
// there is none. If it is the index of the "f" in "fA=0.1", then "…f" is drawn normally, "A" small
// and lowered, and "=0.1" normally again, so no character is dropped.
void DrawFASubscriptText(QPainter& p, const QRect& rect, const QString& text) {
  const QFontMetrics fm(p.font());
  const int at = static_cast<int>(AbsorptionLabelAt(text));
  const int x = rect.left() + 2;
  // The normal line is centred in the rect; its baseline is y + ascent.
  const int y = rect.top() + (rect.height() - fm.height()) / 2;  // top of the first part
  if (at < 0) {
    p.drawText(QPoint(x, y + fm.ascent()), text);
    return;
  }
  const QString first = text.left(at + 1), rest = text.mid(at + 2);
  p.drawText(QPoint(x, y + fm.ascent()), first);
  const int xA = x + fm.horizontalAdvance(first) + 3;
  QFont small = p.font();
  // Three points smaller, or four pixels when the font is set in pixels (pointSizeF is then not
  // positive), never below 1; 9 pt becomes 6 pt.
  if (small.pointSizeF() > 0) small.setPointSizeF(std::max(1.0, small.pointSizeF() - 3));
  else small.setPixelSize(std::max(1, small.pixelSize() - 4));
  const QFontMetrics sm(small);
  const QFont normal = p.font();
  p.setFont(small);
  // Its bottom one pixel below the first part's bottom.
  const int bottom = y + fm.height() + 1;
  const QChar sub = text[at + 1];
  // The baseline sits its descent above that bottom, so the small letter ends one pixel lower than
  // the normal text.
  p.drawText(QPoint(xA, bottom - sm.descent()), QString(sub));
  // The rest follows after a one-pixel gap, in the normal font on the first part's baseline.
  const int xRest = xA + sm.horizontalAdvance(sub) + 1;
  p.setFont(normal);
  p.drawText(QPoint(xRest, y + fm.ascent()), rest);
}

}  // namespace kdv
