// The reader of FGR13INH.HDB, the inhalation file of every nuclide in the
// agency's data package. Its layout differs from FGR13INH.DAT: header line 1
// names the format "(a7,i5,f5.0,2(1x,a1),e8.0,i2,1x,a1,33e10.0)"; a record is
// an L line (nuclide 1-7, age in days 8-12, AMAD 13-17, class 19, model flag
// 21, f1 22-29, a count 30-31, "L" in 33, then 33 values of 10 columns from
// column 34: the 31 organs and regions of header line 2, h_Rem, e_50) and,
// for a nuclide with a high-LET part, an H line (columns 1-32 blank, "H" in
// 33) holding that part of the 31 organ values, its h_Rem and e_50 blank.
#pragma once

#include "dosedata/Fgr13Import.h"

namespace kdv {

// The format header line 1 names.
extern const char* const Fgr13HdbFormat;

// Parses the file into a table of kind InhalationHdb: one record per L line,
// its H line's values in high (h_Rem and e_50 there 0). On failure returns
// false, out without records, and a message naming the file and the line.
bool ParseFgr13Hdb(const QByteArray& bytes, const QString& fileName, Fgr13Table& out, QString& error);

}  // namespace kdv
