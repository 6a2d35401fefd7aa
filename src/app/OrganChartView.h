// The organ dose chart: male and female bars of hT(τ) per organ on a
// logarithmic axis, e(τ) as a line across. Screen readers read it as a table
// (Organ, Male, Female) with the table's own number texts.
#pragma once

#include "dosedata/OrganChartData.h"

#include <QChartView>
#include <functional>

namespace kdv {

class OrganChartView : public QChartView {
  Q_OBJECT
 public:
  explicit OrganChartView(const OrganChartData& data, QWidget* parent = nullptr);
  const OrganChartData& Data() const { return FData; }
  // What the bar of an organ says when hovered (also the accessible
  // description of its cells): "no value" for what the axis cannot show.
  QString BarHint(int organ, bool female) const;

  QSize sizeHint() const override;

  // The chart as a picture of the view's size times scale.
  QImage Picture(qreal scale = 1);
  // A PNG file is drawn at the screen's pixel ratio, and never narrower than
  // MinPngWidth pixels, sharp enough for print.
  static constexpr int MinPngWidth = 1600;
  qreal PngScale() const;
  // Files are drawn at least at the designed size.
  QSize ExportSize() const;
  QByteArray Png();
  QByteArray Svg();

 private:
  void AtExportSize(const std::function<void()>& draw);
  OrganChartData FData;
};

}  // namespace kdv
