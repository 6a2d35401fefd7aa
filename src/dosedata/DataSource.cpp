/*
 * Classifies dose data by the reserved bytes of its file. It also supplies the source lines and
 * foot text shown with its tables, plus two helpers that depend on the data's origin or content.
 */
#include "dosedata/DataSource.h"

#include "dosedata/DoseTables.h"
#include "dosedata/SampleData.h"

#include <cmath>

namespace kdv {

const char Fgr13Marker[NuclideDoseData::ReservedSize + 1] = "EPA FGR13 PUBLIC v1";
const char* const Fgr13SourceLine = "U.S. EPA Federal Guidance Report No. 13 (members of the public)";

DataSource DataSourceOf(const QByteArray& reserved) {
  // The sample check comes first. Only the marker's prefix is compared, so a different version
  // suffix after it still counts as the public data.
  if (IsSampleData(reserved)) return DataSource::Synthetic;
  if (reserved.startsWith("EPA FGR13 PUBLIC")) return DataSource::Fgr13;
  return DataSource::Unmarked;
}

DataSource DataSourceOf(const NuclideDoseData& data) {
  return data.IsLoaded() ? DataSourceOf(data.Reserved()) : DataSource::Unmarked;
}

QString DataSourceLine(DataSource source) {
  switch (source) {
    case DataSource::Synthetic: return QString::fromLatin1(SampleDataNotice);
    case DataSource::Fgr13: return QString::fromLatin1(Fgr13SourceLine);
    case DataSource::Unmarked: break;
  }
  return QString();
}

QString DataSourceFoot(bool synthetic, bool fgr13) {
  QString foot;
  if (synthetic) foot += DataSourceLine(DataSource::Synthetic) + QStringLiteral("\r\n");
  if (fgr13) foot += DataSourceLine(DataSource::Fgr13) + QStringLiteral("\r\n");
  return foot;
}

QString DataSourceFoot(DataSource source) {
  return DataSourceFoot(source == DataSource::Synthetic, source == DataSource::Fgr13);
}

bool HasAerosolSize(const NuclideDoseData& data, int z) {
  if (z < 0 || z >= AMADCount) return false;
  // True as soon as one aerosol has any non-NaN effective dose for any age at this size.
  for (const auto& a : data.AerosolData())
    for (float e : a->FAerosolDataArr[z]->FEffDose)
      if (!std::isnan(e)) return true;
  return false;
}

QString AbsorptionLabel(DataSource source) {
  return source == DataSource::Fgr13 ? QStringLiteral("f1") : QStringLiteral("fA");
}

}  // namespace kdv
