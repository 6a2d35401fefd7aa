// Small hand-made nuclide indexes for tests that must not depend on the decay data.
#pragma once

#include "decaydata/NuclideIndex.h"

#include <QStringList>
#include <memory>

inline std::unique_ptr<TRNXnode> MakeNode(const QString& name, float halfLife = 1, TXJTimeUnit unit = tuDay,
                                          TRNXAllRadTypeSet modes = RadTypeBit(rtx_BetaMinus)) {
  auto n = std::make_unique<TRNXnode>();
  const TRNXRec rec = TRNXindex::GetRNXRecByString(name);
  n->Element = rec.El;
  n->AMass = rec.AMass;
  n->AMassInt = TBasicRNX::GetAMassInt(rec.AMass);
  n->HalfLife = halfLife;
  n->TimeUnit = unit;
  n->RTypeSet = modes;
  n->Lr = TRNXnode::DecayConstant(halfLife, unit);
  return n;
}

// Loads an index of the given names (listed in index order) into the process-wide index.
inline void LoadTestIndex(const QStringList& names) {
  QByteArray stream;
  for (const QString& n : names) MakeNode(n)->SaveToStream(stream);
  TRNXindex::ShutDown();
  TRNXindex::LoadFromBuffer(stream.constData(), stream.size());
}
