// The help context numbers the program opens and the built-in page and
// anchor of each.
#pragma once

#include "help/HelpTopics.h"

#include <vector>

namespace kdv {

enum HelpContext : int {
  hcNotice = 1002,             // "License" item of the help menu
  hcRadionuclidesPage = 1003,  // tsMixture
  hcMaterialsPage = 1004,      // tsDPUI
  hcKeyTerms = 1006,           // "Key Terms" item of the help menu
  hcMainWindow = 1007,
  hcDosePerIntake = 1008,      // pcDose
  hcDataSet = 1009,            // "Dose Data Set" item of the help menu
  hcAddRadionuclides = 1010,
  hcRadonPage = 1011,
  // Dialogs that had no context of their own.
  hcOptions = 1012,
  hcFilterDialog = 1013,
  hcAdvancedFilter = 1014,
};

struct HelpContextEntry {
  int Context;
  const char* Page;
  const char* Anchor;  // empty: the top of the page
};
const std::vector<HelpContextEntry>& HelpContextTable();

// The topic of a context number; an empty page when the number is unknown.
HelpTopic HelpTopicForContext(int context);

}  // namespace kdv
