// What the pages share: the copy and show-doses pictures and hints, image
// buttons, the unit slash, the sample-data notice and the "fA=" text.
#pragma once

#include "settings/Units.h"

#include <QIcon>
#include <QString>

class QLabel;
class QPainter;
class QRect;
class QToolButton;
class QWidget;

namespace kdv {

enum class DataSource;
class ActivityUnitComboBox;
class DoseUnitComboBox;

// What the pages' unit boxes list: SI and the common conventional units. The
// Options dialog picks any of the 30 of each kind.
constexpr DoseUnitSet PageDoseUnits = 1u << du_Sv | 1u << du_mSv | 1u << du_mkSv | 1u << du_Rem | 1u << du_mRem;
constexpr ActivityUnitSet PageActivityUnits = 1u << au_Bq | 1u << au_kBq | 1u << au_MBq | 1u << au_GBq |
                                              1u << au_Ci | 1u << au_mCi | 1u << au_mkCi | 1u << au_nCi;
// A page's unit boxes: their lists with the given units added, those units chosen.
void ShowPageUnits(DoseUnitComboBox* dose, ActivityUnitComboBox* activity, DoseUnitKind du, ActivityUnitKind au);

// The hint of the AMTD/AMAD boxes (also of the mixture grid's size column).
// What the particle sizes are, one line.
QString AMADMeaning();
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
