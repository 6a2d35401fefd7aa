#include "dosedata/MaterialDoses.h"

#include "dosedata/DataSource.h"
#include "dosedata/NuclideDoseData.h"
#include "settings/Units.h"

#include <cmath>

namespace kdv {

namespace {

bool PositiveOrNaN(float v) { return v > 0 || std::isnan(v); }

// Deletes from the first "(" through the first ")" after it.
QString WithoutParenthesis(QString s) {
  const int open = s.indexOf('(');
  if (open < 0) return s;
  const int close = s.indexOf(')', open + 1);
  if (close < 0) return s;
  return s.remove(open, close - open + 1);
}

}  // namespace

QString MaterialDoses::Description() const {
  // The public data name their ingested forms, gases and vapours in full.
  if ((FIntakePath == ipIngestion || (FIntakePath == ipInhalation && FMaterial == imGas)) && FMORVRNData &&
      DataSourceOf(FMORVRNData->Reserved()) == DataSource::Fgr13)
    return FName.simplified();
  // "All compounds (default)" shows as "All compounds": no blank left where
  // the parenthesis was, nor doubled inside.
  QString s = WithoutParenthesis(FName).simplified();
  if (FIntakePath == ipInhalation && FMaterial == imGas)
    s = (PositiveOrNaN(FF1[apAdult]) ? QStringLiteral("Gas or vapour Type F, ") : QStringLiteral("Gas or vapour Type V, ")) + s;
  return s;
}

// A NaN fA is no value: no text (and the descriptions leave out "fA=").
QString MaterialDoses::GetfAString(int aAge) const {
  return FF1[aAge] > 0 ? FormatSignificant(3, FF1[aAge]) : QString();
}

}  // namespace kdv
