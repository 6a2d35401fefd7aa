/*
 * Maps help context numbers to a built-in page and anchor through one fixed table, built on the
 * first call and kept for the rest of the run.
 */
#include "help/HelpContext.h"

namespace kdv {

const std::vector<HelpContextEntry>& HelpContextTable() {
  static const std::vector<HelpContextEntry> table = {
      {hcNotice, "Notice.htm", ""},
      {hcRadionuclidesPage, "Radionuclides.htm", ""},
      {hcMaterialsPage, "Materials.htm", ""},
      {hcKeyTerms, "KeyTerms.htm", ""},
      {hcMainWindow, "Overview.htm", ""},
      {hcDosePerIntake, "Overview.htm", "b_DosePerIntake"},
      {hcDataSet, "DataSet.htm", ""},
      {hcAddRadionuclides, "AddRadionuclides.htm", ""},
      {hcRadonPage, "Radon.htm", ""},
      {hcOptions, "Options.htm", ""},
      {hcFilterDialog, "Filters.htm", "b_Filter"},
      {hcAdvancedFilter, "Filters.htm", "b_Advanced"},
  };
  return table;
}

HelpTopic HelpTopicForContext(int context) {
  // Linear search where the first matching entry wins; an unknown number gives an empty topic,
  // which HelpUrl turns into the contents page.
  for (const HelpContextEntry& e : HelpContextTable())
    if (e.Context == context) return {QString::fromLatin1(e.Page), QString::fromLatin1(e.Anchor)};
  return {};
}

}  // namespace kdv
