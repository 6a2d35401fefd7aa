// What a data folder holds: its dose data files and their nuclides.
#pragma once

#include "decaydata/NuclideList.h"

#include <QString>

namespace kdv {

class DataFolderScan {
 public:
  DataFolderScan() = delete;

  // Whether the folder has an entry named like a dose data file ("*.ulz").
  static bool HasDataFiles(const QString& dir);
  // The nuclides of the index that have a dose data file in the folder, in
  // periodic-table order.
  static void ListNuclides(const QString& dir, NuclideList& list);
};

}  // namespace kdv
