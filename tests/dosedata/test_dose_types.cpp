// Ages, routes and AMAD texts by name.
#include "dosedata/DoseTypes.h"
#include "settings/Exceptions.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// AgeByName ignores letter case and throws, naming itself and the text, on an unknown age.
// PathByName is case-sensitive, and "inhalation" resolves to ipIngestion.
TEST(Names, AgePathAndSize) {
  EXPECT_EQ(AgeByName("adult"), apAdult);
  EXPECT_EQ(AgeByName("1 YEAR"), ap01);
  EXPECT_THROW(AgeByName("teen"), Exception);
  try {
    AgeByName("teen");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "AgeByName: Wrong age name: teen");
  }
  EXPECT_EQ(PathByName("Inhalation"), ipInhalation);
  EXPECT_EQ(PathByName("Injection"), ipInjection);
  EXPECT_EQ(PathByName("inhalation"), ipIngestion);  // case matters
  // The AMAD texts follow the default locale at the time InitAMADStrings runs. They are rebuilt
  // after each locale change, and the test ends back in C so later code sees "." decimals.
  QLocale::setDefault(QLocale::c());
  InitAMADStrings();
  EXPECT_EQ(AMADStrings(), (QStringList{"0.001", "0.003", "0.01", "0.03", "0.1", "0.3", "1", "3", "5", "10", "20"}));
  int i;
  EXPECT_TRUE(AMADIndexByName("0.3", i));
  EXPECT_EQ(i, 5);
  // A failed lookup sets the index to -1, not to an untouched value.
  EXPECT_FALSE(AMADIndexByName("0,3", i));
  EXPECT_EQ(i, -1);
  QLocale::setDefault(QLocale(QLocale::German));
  InitAMADStrings();
  EXPECT_EQ(AMADStrings()[0], "0,001");
  QLocale::setDefault(QLocale::c());
  InitAMADStrings();
}

}  // namespace

}  // namespace kdv
