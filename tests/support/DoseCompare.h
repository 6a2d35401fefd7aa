// Bit-for-bit comparison of dose data.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kdv {

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline void ExpectSameMaterial(const MaterialDoses& a, const MaterialDoses& b) {
  EXPECT_EQ(a.FName, b.FName);
  EXPECT_EQ(a.FModelName, b.FModelName);
  EXPECT_EQ(a.FMaterial, b.FMaterial);
  EXPECT_EQ(a.FIntakePath, b.FIntakePath);
  // Each age has one f1 value, one effective dose and MORVDoseCount organ doses.
  for (int i = 0; i < MORVAgeCount; ++i) {
    EXPECT_TRUE(SameBits(a.FF1[i], b.FF1[i]));
    EXPECT_TRUE(SameBits(a.FEffDose[i], b.FEffDose[i]));
    for (int k = 0; k < MORVDoseCount; ++k) EXPECT_TRUE(SameBits(a.FDose[i][k], b.FDose[i][k]));
  }
}

inline void ExpectSameDoseData(const NuclideDoseData& a, const NuclideDoseData& b) {
  // ASSERT returns from this function on a mismatch, so the loops below never index past the
  // shorter list.
  ASSERT_EQ(a.InjectDataCount(), b.InjectDataCount());
  ASSERT_EQ(a.IngestDataCount(), b.IngestDataCount());
  ASSERT_EQ(a.AerosolDataCount(), b.AerosolDataCount());
  ASSERT_EQ(a.GasDataCount(), b.GasDataCount());
  for (int i = 0; i < a.InjectDataCount(); ++i) ExpectSameMaterial(*a.InjectData()[i], *b.InjectData()[i]);
  for (int i = 0; i < a.IngestDataCount(); ++i) ExpectSameMaterial(*a.IngestData()[i], *b.IngestData()[i]);
  for (int i = 0; i < a.GasDataCount(); ++i) ExpectSameMaterial(*a.GasData()[i], *b.GasData()[i]);
  // Aerosol entries have their own name and f1 values, plus AMADCount materials compared in full.
  for (int i = 0; i < a.AerosolDataCount(); ++i) {
    const auto& x = *a.AerosolData()[i];
    const auto& y = *b.AerosolData()[i];
    EXPECT_EQ(x.FAerosolName, y.FAerosolName);
    EXPECT_EQ(x.FModelName, y.FModelName);
    for (int k = 0; k < MORVAgeCount; ++k) EXPECT_TRUE(SameBits(x.FF1[k], y.FF1[k]));
    for (int s = 0; s < AMADCount; ++s) ExpectSameMaterial(*x.FAerosolDataArr[s], *y.FAerosolDataArr[s]);
  }
}

}  // namespace kdv
