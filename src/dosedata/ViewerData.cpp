#include "dosedata/ViewerData.h"

#include "settings/Preferences.h"

bool ForceCellUpdate = true;
TStringList AvailableRNList;
TStringList AvailableElementList;

void FillAvailableLists(const TXJProgramPreference& preference) {
  preference.GetRNList(&AvailableRNList);
  RebuildAvailableElementList();
}

void RebuildAvailableElementList() {
  AvailableElementList.Clear();
  for (int i = 0; i < AvailableRNList.Count(); ++i) {
    const QString& name = AvailableRNList.Strings(i);
    const int dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0) continue;
    const QString element = name.left(dash);
    if (AvailableElementList.IndexOf(element) < 0) AvailableElementList.Add(element);
  }
}
