// Small hand-made nuclide indexes for tests that must not depend on the decay data.
#pragma once

#include "decaydata/NuclideIndex.h"

#include <QStringList>
#include <memory>

namespace kdv {

inline std::unique_ptr<Nuclide> MakeNode(const QString& name, float halfLife = 1, DurationUnit unit = tuDay,
                                          DecayModes modes = RadTypeBit(rtx_BetaMinus)) {
  auto n = std::make_unique<Nuclide>();
  const NuclideKey rec = NuclideIndex::GetRNXRecByString(name);
  n->Element = rec.El;
  n->AMass = rec.AMass;
  n->AMassInt = NuclideId::GetAMassInt(rec.AMass);
  n->HalfLife = halfLife;
  n->TimeUnit = unit;
  n->RTypeSet = modes;
  n->Lr = Nuclide::DecayConstant(halfLife, unit);
  return n;
}

// Loads an index of the given names (listed in index order) into the process-wide index.
inline void LoadTestIndex(const QStringList& names) {
  QByteArray stream;
  for (const QString& n : names) MakeNode(n)->SaveToStream(stream);
  NuclideIndex::ShutDown();
  NuclideIndex::LoadFromBuffer(stream.constData(), stream.size());
}

}  // namespace kdv
