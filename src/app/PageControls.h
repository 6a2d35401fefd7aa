// What the pages share: the copy and show-doses pictures and hints, image
// buttons, the unit slash, the sample-data notice and the "fA=" text.
#pragma once

#include <QIcon>
#include <QString>

class QLabel;
class QPainter;
class QRect;
class QToolButton;
class QWidget;

namespace kdv {

enum class DataSource;

// The hint of the AMTD/AMAD boxes (also of the mixture grid's size column).
QString AMADHint();
// The picture of the copy buttons.
QIcon CopyToClipboardIcon();
// The pictures of the show and hide equivalent doses buttons.
QIcon ShowHideDosesIcon(bool show);
// The picture of the chart buttons: a few bars.
QIcon ChartIcon();
// The hint of the copy buttons and actions.
QString CopyToClipboardHint();
// An image button of a page, named for screen readers by its hint's first line.
QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon);
// The "/" between a page's dose and activity unit boxes: the activity box's
// label for screen readers.
QLabel* NewUnitSlash(QWidget* parent, QWidget* activityBox);
// The red line a page shows beside tables of synthetic sample data (hidden at first).
QLabel* NewSampleNotice(QWidget* parent, const char* name);
// Shows the line of a data source in a notice label: the synthetic notice in
// red (redStyle), the public source line in the normal text colour; hides
// the label for unmarked data.
void ShowDataSource(QLabel* label, DataSource source, const QString& redStyle = QStringLiteral("color: #ff0000;"));
// Draws a material text with the "fA=" subscript rule at left + 2, centred
// vertically, in the painter's font and pen.
void DrawFASubscriptText(QPainter& p, const QRect& rect, const QString& text);

}  // namespace kdv
