/*
 * Draws one OrganChartData as a Qt Charts bar chart: a male and a female bar per organ on a
 * base-10 log axis, with a dashed effective-dose line when that value can be shown. The same data
 * is exposed to accessibility tools as a read-only table with one row per organ and Organ, Male
 * and Female columns. Its value cells describe themselves with BarHint, the same text as the hover
 * tooltip. Png and Svg render the view into bytes after enlarging it to at least its designed size
 * for the duration of the export.
 */
#include "app/OrganChartView.h"

#include <QAccessibleWidget>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCursor>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <algorithm>
#include <map>

namespace kdv {

namespace {

// Column headings of the accessible table, indexed by column number.
const char* const ColumnNames[] = {"Organ", "Male", "Female"};

class ChartTableAccessible;

// One cell of the chart's table.
class ChartCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // FView is a QPointer, so once the view is gone the cell reports itself invalid and returns
  // empty text.
  ChartCellAccessible(OrganChartView* v, int row, int col) : FView(v), FRow(row), FCol(col) {}
  bool isValid() const override { return FView && FRow < FView->Data().Count(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FView); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    const OrganChartData& d = FView->Data();
    // Column 0 gives the organ name, column 1 the male value text and column 2 the female value
    // text.
    if (t == QAccessible::Name) return FCol == 0 ? d.Organs[FRow] : FCol == 1 ? d.MaleText[FRow] : d.FemaleText[FRow];
    // Value cells add the same sentence the tooltip shows.
    if (t == QAccessible::Description && FCol > 0) return FView->BarHint(FRow, FCol == 2);
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  // The organ cell acts as the row header for the two value cells of its row.
  QAccessible::Role role() const override { return FCol == 0 ? QAccessible::RowHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    s.readOnly = true;
    return s;
  }
  // Only the table cell interface is offered; any other kind gives null.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return FCol; }
  int rowIndex() const override { return FRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<OrganChartView> FView;
  int FRow, FCol;
};

// The accessible form of the view: a table on QAccessibleWidget whose cells cellAt creates on
// demand and keeps registered with Qt.
class ChartTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ChartTableAccessible(OrganChartView* v) : QAccessibleWidget(v, QAccessible::Table) {}
  // Each cell registered by cellAt leaves Qt's registry together with the table.
  ~ChartTableAccessible() override {
    for (const auto& [key, id] : FCells) QAccessible::deleteAccessibleInterface(id);
  }
  OrganChartView* View() const { return static_cast<OrganChartView*>(widget()); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    const OrganChartData& d = View()->Data();
    if (t == QAccessible::Name) return d.Title;
    if (t == QAccessible::Description)
      return QString::fromUtf8("Equivalent doses hT(\u03C4) by organ, %1; effective dose e(\u03C4) %2")
          .arg(d.Unit, d.EffectiveText.isEmpty() ? QStringLiteral("no value") : d.EffectiveText);
    return QAccessibleWidget::text(t);
  }
  // Cells are numbered row by row, three per organ.
  int childCount() const override { return rowCount() * columnCount(); }
  QAccessibleInterface* child(int i) const override {
    // Child i maps to row i / 3 and column i % 3: i = 7 is row 2, column 1, the male value of the
    // third organ.
    return i < 0 || i >= childCount() ? nullptr : cellAt(i / columnCount(), i % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    // Only cells of this table map back to an index, the inverse of child: row 2, column 1 gives 2
    // * 3 + 1 = 7.
    auto* cell = c ? const_cast<QAccessibleInterface*>(c)->tableCellInterface() : nullptr;
    return cell && cell->table() == this ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Returns the same registered cell for repeated requests while Qt still knows its id. A cell Qt
  // has dropped is made anew, and its id replaces the old one. Positions out of range give null.
  QAccessibleInterface* cellAt(int row, int col) const override {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
    const auto key = std::make_pair(row, col);
    auto it = FCells.find(key);
    if (it != FCells.end())
      if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
    auto* cell = new ChartCellAccessible(View(), row, col);
    FCells[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int col) const override {
    return col >= 0 && col < columnCount() ? QString::fromLatin1(ColumnNames[col]) : QString();
  }
  QString rowDescription(int row) const override {
    return row >= 0 && row < rowCount() ? View()->Data().Organs[row] : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return 3; }
  int rowCount() const override { return View()->Data().Count(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Mutable because the const cellAt fills it; the keys are (row, column).
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

// Value cells name the organ cell of their row as header, fetched through the table so it is the
// shared cached object.
QList<QAccessibleInterface*> ChartCellAccessible::rowHeaderCells() const {
  if (FCol == 0 || !isValid()) return {};
  auto* t = parent() ? parent()->tableInterface() : nullptr;
  return t ? QList<QAccessibleInterface*>{t->cellAt(FRow, 0)} : QList<QAccessibleInterface*>{};
}

// Only OrganChartView objects get the table; for anything else the null result lets Qt look
// further.
QAccessibleInterface* ChartFactory(const QString&, QObject* o) {
  if (auto* v = qobject_cast<OrganChartView*>(o)) return new ChartTableAccessible(v);
  return nullptr;
}

void InstallChartAccessibility() {
  // A function-local static runs installFactory once per process, however many views are built;
  // the comma expression yields true to initialise it.
  static const bool installed = (QAccessible::installFactory(ChartFactory), true);
  (void)installed;
}

}  // namespace

// Copies the data, installs the accessibility factory before the widget can be queried, then
// builds the chart; the chart takes ownership of each series and axis added to it.
OrganChartView::OrganChartView(const OrganChartData& data, QWidget* parent) : QChartView(parent), FData(data) {
  InstallChartAccessibility();
  setObjectName(QStringLiteral("OrganChartView"));
  setAccessibleName(FData.Title);
  setFocusPolicy(Qt::StrongFocus);
  setRenderHint(QPainter::Antialiasing);
  // Designed at 900 x 520; on a small or scaled screen the dialog shrinks
  // to fit and keeps its buttons.
  setMinimumSize(360, 260);

  double lo, hi;
  // Fills lo and hi with the log axis range for this data; the bars and the value axis below use
  // both.
  LogAxisRange(FData, lo, hi);
  // The log axis cannot show what is not above zero: such a bar stays at the
  // axis' foot, and its hint says there is no value.
  auto bars = [&](const char* name, const std::vector<double>& values, const QColor& color) {
    auto* set = new QBarSet(QString::fromLatin1(name));
    for (double v : values) *set << (OnLogAxis(v) ? v : lo);
    set->setColor(color);
    set->setBorderColor(color.darker(130));
    return set;
  };
  auto* series = new QBarSeries;
  series->append(bars("Male", FData.Male, QColor(70, 120, 190)));
  series->append(bars("Female", FData.Female, QColor(215, 110, 70)));
  series->setBarWidth(0.8);

  auto* c = new QChart;
  // Chart titles are rich text: the source goes on a smaller second line.
  c->setTitle(FData.Source.isEmpty() ? FData.Title.toHtmlEscaped()
                                     : FData.Title.toHtmlEscaped() + QStringLiteral("<br><small>") +
                                           FData.Source.toHtmlEscaped() + QStringLiteral("</small>"));
  c->addSeries(series);
  auto* organs = new QBarCategoryAxis;
  organs->append(FData.Organs);
  organs->setLabelsAngle(-90);
  c->addAxis(organs, Qt::AlignBottom);
  auto* values = new QLogValueAxis;
  values->setBase(10);
  // A hair beyond the decades: on the exact powers of ten, rounding in the
  // axis drops the lowest and highest labels.
  values->setRange(lo * (1 - 1e-6), hi * (1 + 1e-6));
  // %.0e prints each decade with no digits after the point, e.g. 1e-05 for a tick at 0.00001.
  values->setLabelFormat(QStringLiteral("%.0e"));
  values->setMinorTickCount(-1);
  values->setTitleText(QString::fromUtf8("hT(\u03C4), ") + FData.Unit);
  c->addAxis(values, Qt::AlignLeft);
  series->attachAxis(organs);
  series->attachAxis(values);
  // The effective-dose line is added only when its value can sit on the log axis; otherwise the
  // chart shows bars alone.
  if (OnLogAxis(FData.Effective)) {
    auto* line = new QLineSeries;
    line->setName(QString::fromUtf8("e(\u03C4)"));
    // Categories sit at x = 0 to Count-1, so -0.5 to Count-0.5 runs the line across every category
    // band from edge to edge: with 5 organs, from -0.5 to 4.5.
    line->append(-0.5, FData.Effective);
    line->append(FData.Count() - 0.5, FData.Effective);
    line->setPen(QPen(QColor(30, 140, 60), 2, Qt::DashLine));
    c->addSeries(line);
    line->attachAxis(organs);
    line->attachAxis(values);
  }
  c->legend()->setAlignment(Qt::AlignTop);
  c->setAnimationOptions(QChart::NoAnimation);
  setChart(c);

  // The bar set is told apart by its label, so the tooltip's female flag depends on the 'Female'
  // name given above.
  connect(series, &QBarSeries::hovered, this, [this](bool on, int index, QBarSet* set) {
    if (on)
      QToolTip::showText(QCursor::pos(), BarHint(index, set->label() == QLatin1String("Female")), this);
    else
      QToolTip::hideText();
  });
}

// An index out of range gives empty text; a value not on the log axis reads 'no value' instead of
// its text.
QString OrganChartView::BarHint(int organ, bool female) const {
  if (organ < 0 || organ >= FData.Count()) return QString();
  const double v = female ? FData.Female[organ] : FData.Male[organ];
  const QString& text = female ? FData.FemaleText[organ] : FData.MaleText[organ];
  const QString who = female ? QStringLiteral("female") : QStringLiteral("male");
  if (!OnLogAxis(v)) return QStringLiteral("%1, %2: no value").arg(FData.Organs[organ], who);
  return QStringLiteral("%1, %2: %3 %4").arg(FData.Organs[organ], who, text, FData.Unit);
}

// The designed size; the dialog starts from it, and exports are never smaller.
QSize OrganChartView::sizeHint() const { return {900, 520}; }

// Renders the whole view on white into an image scale times its size: a 900 x 520 view at scale 2
// gives 1800 x 1040.
QImage OrganChartView::Picture(qreal scale) {
  QImage img((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  render(&p, QRectF(img.rect()), rect());
  return img;
}

// Each side is at least the designed size: a view shown at 700 x 600 exports at 900 x 600.
QSize OrganChartView::ExportSize() const { return size().expandedTo(sizeHint()); }

// At least the screen's pixel ratio, and larger when needed to make the PNG MinPngWidth pixels
// wide; max(1, …) avoids dividing by a zero width.
qreal OrganChartView::PngScale() const {
  return std::max(devicePixelRatioF(), double(MinPngWidth) / std::max(1, ExportSize().width()));
}

// Resizes the view to ExportSize for draw and back afterwards, in each case only when the sizes
// differ.
void OrganChartView::AtExportSize(const std::function<void()>& draw) {
  // A view shrunk to a small screen would elide the organ names in the file.
  const QSize shown = size();
  if (shown != ExportSize()) resize(ExportSize());
  draw();
  if (size() != shown) resize(shown);
}

QByteArray OrganChartView::Png() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The picture is taken inside AtExportSize, so size() inside Picture is already the export size.
  AtExportSize([&] { Picture(PngScale()).save(&buffer, "PNG"); });
  return bytes;
}

QByteArray OrganChartView::Svg() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AtExportSize([&] {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box come from the enlarged view, since this runs inside AtExportSize.
    svg.setSize(size());
    svg.setViewBox(rect());
    svg.setTitle(FData.Title);
    QPainter p(&svg);
    render(&p);
    // Ending the painter finishes the SVG output into the buffer before the view is resized back
    // and the bytes are returned.
    p.end();
  });
  return bytes;
}

}  // namespace kdv
