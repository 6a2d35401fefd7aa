#include "grid/widgets/TablePrinter.h"

#include "grid/TableFile.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace kdv {

namespace {

constexpr qreal BodyPoints = 9;
constexpr qreal SmallestPoints = 4;
constexpr qreal CaptionPoints = 11;

QFont PointFont(qreal points, bool bold = false) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Lays text out in lines of the given width, breaking between words where it
// can and anywhere else where it must; draws it at `at` when given a painter.
// Returns the height.
qreal WrapText(const QString& text, const QFont& font, QPaintDevice* device, qreal width, QPainter* p = nullptr,
               QPointF at = {}) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal y = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(1, width));
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();
    if (p) layout.draw(p, at);
  }
  return y;
}

struct Sheet {
  QFont Body, Title;
  qreal Pad = 0;
  std::vector<qreal> Widths;
  std::vector<qreal> Heights;  // one per row
};

// Per column: the widest line, and the widest word (narrower, it would break
// a word).
struct ColumnWidths {
  std::vector<qreal> Natural, Least;
};

// Measured the way WrapText lays it out, so that a measured width never wraps.
qreal TextWidth(const QString& text, const QFont& font, QPaintDevice* device) {
  QTextLayout layout(text, font, device);
  layout.beginLayout();
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e7);
  const qreal width = line.isValid() ? line.naturalTextWidth() : 0;
  layout.endLayout();
  return width;
}

ColumnWidths MeasureColumns(const PrintableTable& t, const QFont& body, const QFont& title, QPaintDevice* device,
                            qreal pad) {
  // Half a pad more, for rounding.
  const qreal edges = 2.5 * pad;
  ColumnWidths w{std::vector<qreal>(t.ColumnCount(), edges), std::vector<qreal>(t.ColumnCount(), edges)};
  static const QRegularExpression space(QStringLiteral("\\s+"));
  for (size_t r = 0; r < t.Rows.size(); ++r) {
    const QFont& font = static_cast<int>(r) < t.TitleRows ? title : body;
    const QStringList& row = t.Rows[r];
    for (int c = 0; c < row.size(); ++c) {
      for (const QString& line : row[c].split(QLatin1Char('\n')))
        w.Natural[c] = std::max(w.Natural[c], TextWidth(line, font, device) + edges);
      for (const QString& word : row[c].split(space, Qt::SkipEmptyParts))
        w.Least[c] = std::max(w.Least[c], TextWidth(word, font, device) + edges);
    }
  }
  return w;
}

qreal Sum(const std::vector<qreal>& v) { return std::accumulate(v.begin(), v.end(), qreal(0)); }

// The type stays at its size while wrapping between words makes the table
// fit; it shrinks only as far as the words need, and below the smallest size
// words break too.
Sheet FitColumns(const PrintableTable& t, QPaintDevice* device, qreal pageWidth) {
  Sheet s;
  s.Pad = device->logicalDpiX() / 72.0;  // one point
  qreal points = BodyPoints;
  ColumnWidths w;
  // Type does not shrink quite in proportion: a few rounds, a little to spare.
  for (int round = 0; round < 4; ++round) {
    s.Body = PointFont(points);
    s.Title = PointFont(points, true);
    w = MeasureColumns(t, s.Body, s.Title, device, s.Pad);
    const qreal least = Sum(w.Least);
    if (least <= pageWidth || points <= SmallestPoints) break;
    points = std::max(SmallestPoints, points * pageWidth / least * 0.98);
  }
  const qreal natural = Sum(w.Natural), least = Sum(w.Least);
  if (natural <= pageWidth) {
    s.Widths = w.Natural;
  } else if (least <= pageWidth) {
    // The room beyond the words goes to the columns that would wrap most.
    const qreal share = (pageWidth - least) / (natural - least);
    s.Widths = w.Least;
    for (size_t c = 0; c < s.Widths.size(); ++c) s.Widths[c] += (w.Natural[c] - w.Least[c]) * share;
  } else {
    s.Widths = w.Least;
    for (qreal& x : s.Widths) x *= pageWidth / least;
  }
  for (size_t r = 0; r < t.Rows.size(); ++r) {
    const QFont& font = static_cast<int>(r) < t.TitleRows ? s.Title : s.Body;
    qreal h = QFontMetricsF(font, device).height();
    const QStringList& row = t.Rows[r];
    for (int c = 0; c < row.size(); ++c) h = std::max(h, WrapText(row[c], font, device, s.Widths[c] - 2 * s.Pad));
    s.Heights.push_back(h + 2 * s.Pad);
  }
  return s;
}

QString HeadText(const PrintableTable& t) {
  QStringList lines;
  if (!t.Units.isEmpty()) lines << t.Units;
  if (!t.Source.isEmpty()) lines << t.Source;
  if (!t.Date.isEmpty()) lines << t.Date;
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void ChooseOrientation(const PrintableTable& table, QPagedPaintDevice& device) {
  device.setPageOrientation(QPageLayout::Portrait);
  const qreal pad = device.logicalDpiX() / 72.0;
  const qreal natural =
      Sum(MeasureColumns(table, PointFont(BodyPoints), PointFont(BodyPoints, true), &device, pad).Natural);
  if (natural > device.width()) device.setPageOrientation(QPageLayout::Landscape);
}

int PrintTable(const PrintableTable& t, QPagedPaintDevice& device) {
  QPainter p;
  if (!p.begin(&device)) return 0;
  const qreal W = device.width(), H = device.height();
  const qreal gap = device.logicalDpiY() / 12.0;  // six points
  const Sheet s = FitColumns(t, &device, W);

  const QFont captionFont = PointFont(CaptionPoints, true), headFont = PointFont(BodyPoints),
              footFont = PointFont(std::max(SmallestPoints, BodyPoints - 1));
  const qreal headHeight =
      WrapText(t.Caption, captionFont, &device, W) + WrapText(HeadText(t), headFont, &device, W) + gap;
  const qreal footHeight = QFontMetricsF(footFont, &device).height() + gap;
  const int titleRows = std::clamp(t.TitleRows, 0, static_cast<int>(t.Rows.size()));
  const qreal titleHeight = std::accumulate(s.Heights.begin(), s.Heights.begin() + titleRows, qreal(0));

  // Page breaks: each page gets as many rows as fit under its titles, at least one.
  std::vector<std::pair<int, int>> pages;
  for (int r = titleRows; r < static_cast<int>(t.Rows.size()) || pages.empty();) {
    const qreal room = H - footHeight - titleHeight - (pages.empty() ? headHeight : 0);
    int end = r;
    qreal used = 0;
    while (end < static_cast<int>(t.Rows.size()) && (end == r || used + s.Heights[end] <= room))
      used += s.Heights[end++];
    pages.emplace_back(r, end);
    r = end;
  }

  const QPen line(QColor(96, 96, 96), std::max<qreal>(1, device.logicalDpiX() / 144.0));
  auto drawRow = [&](int r, qreal y) {
    const bool title = r < titleRows;
    qreal x = 0;
    for (size_t c = 0; c < s.Widths.size(); ++c) {
      const QRectF cell(x, y, s.Widths[c], s.Heights[r]);
      if (title) p.fillRect(cell, QColor(232, 232, 232));
      p.setPen(line);
      p.drawRect(cell);
      p.setPen(Qt::black);
      if (static_cast<int>(c) < t.Rows[r].size())
        WrapText(t.Rows[r][static_cast<int>(c)], title ? s.Title : s.Body, &device, s.Widths[c] - 2 * s.Pad, &p,
                 QPointF(x + s.Pad, y + s.Pad));
      x += s.Widths[c];
    }
    return y + s.Heights[r];
  };

  for (size_t n = 0; n < pages.size(); ++n) {
    if (n > 0 && !device.newPage()) return 0;
    qreal y = 0;
    p.setPen(Qt::black);
    if (n == 0) {
      y += WrapText(t.Caption, captionFont, &device, W, &p, QPointF(0, y));
      y += WrapText(HeadText(t), headFont, &device, W, &p, QPointF(0, y)) + gap;
    }
    for (int r = 0; r < titleRows; ++r) y = drawRow(r, y);
    for (int r = pages[n].first; r < pages[n].second; ++r) y = drawRow(r, y);
    p.setFont(footFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, H - footHeight + gap, W, footHeight - gap), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1 of %2").arg(n + 1).arg(pages.size()));
  }
  return p.end() ? static_cast<int>(pages.size()) : 0;
}

}  // namespace kdv
