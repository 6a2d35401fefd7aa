#include "grid/CellValueText.h"
#include "grid/GridStore.h"
#include "settings/Units.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Plain numbers are read on a short way: a float cell must read every text
// exactly as the general reading (blanks dropped, then QString::toDouble) does.
TEST(GridFloatCells, PlainNumbersReadAsTheGeneralReadingDoes) {
  const QLocale old;
  QLocale::setDefault(QLocale::c());
  GridStore d;
  d.SetSize(2, 2);
  d.SetColValueType(1, vtFloat);
  const char* const texts[] = {"1.5",  ".5",    "5.",     "+5",   "-5",     "1e5",   "1E+05",   "-0",
                               "0012.50", "1 000.5", "1e",   "e5",     "+-1",    "--1",     "1.2.3",  "1e400",
                               "1e-400", "0x10",  "inf",    "nan",  " 7 ",    "\t7",   "1,5",     "-.25e-1",
                               "2.675",  "0.0005", "999.9995", "1e15", "123456789012345678", "+.5", "5e+", "."};
  for (const char* t : texts) {
    d.SetCell(1, 1, QString::fromLatin1(t));
    QString s = QString::fromLatin1(t);
    s.remove(QLatin1Char(' '));
    bool ok = false;
    const double v = s.toDouble(&ok);
    const QString expected = !ok || !std::isfinite(v) ? QStringLiteral("0")
                             : v == 0                  ? QStringLiteral("0")
                                                       : FormatFloatPattern(v, QStringLiteral("0.###"));
    EXPECT_EQ(d.Cell(1, 1).toStdString(), expected.toStdString()) << '"' << t << '"';
  }
  QLocale::setDefault(old);
}

}  // namespace

}  // namespace kdv
