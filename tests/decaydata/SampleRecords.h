// Hand-made decay records shared by the record and index tests.
#pragma once

#include "support/TestIndex.h"

#include <memory>

namespace kdv {

inline std::unique_ptr<Nuclide> Node(const char* name, float halfLife, DurationUnit unit, DecayModes modes) {
  return MakeNode(name, halfLife, unit, modes);
}

// Builds a Co-60 record with spectrum line counts and positions, energies, mass and one stable
// daughter "Ni-0" with position -1 and yield 1. The record tests expect its stream form to be 89
// bytes.
inline std::unique_ptr<Nuclide> Cobalt() {
  auto n = Node("Co-60", 5.2713f, tuYear, RadTypeBit(rtx_BetaMinus));
  n->NLines = 64;
  n->SLinePos = 89260;
  n->BetaLines = 115;
  n->BetaLinePos = 21000;
  n->E_electron = 0.09686;
  n->E_photon = 2.50384;
  n->AMassReal = 59.933817;
  n->AirKermaRateConstant = 8.528e-17;
  n->AirKermaCoefficient = 8.528e-17;
  n->StableCount = 1;
  n->AddDaughter({"Ni-0", -1, 1.0f});
  return n;
}

}  // namespace kdv
