/*
 * Presents one row (FIsRow) or one column of the grid at FIndex as an indexed list of texts and
 * objects, where i is the column within a row or the row within a column. Bulk changes sit between
 * the grid's BeginUpdate and EndUpdate, and Insert and Delete always throw.
 */
#include "grid/GridLine.h"

#include "grid/EGridError.h"
#include "grid/GridStore.h"

namespace kdv {

int GridLine::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }

QString GridLine::Get(int i) const { return FIsRow ? FGrid->Cell(i, FIndex) : FGrid->Cell(FIndex, i); }

void GridLine::Put(int i, const QString& s) {
  FIsRow ? FGrid->SetCell(i, FIndex, s) : FGrid->SetCell(FIndex, i, s);
}

void* GridLine::GetObject(int i) const {
  return FIsRow ? FGrid->Object(i, FIndex) : FGrid->Object(FIndex, i);
}

void GridLine::PutObject(int i, void* o) {
  FIsRow ? FGrid->SetObject(i, FIndex, o) : FGrid->SetObject(FIndex, i, o);
}

// Fills the first cell whose raw text is empty, storing an empty s as a blank so that the cell
// counts as filled next time; returns -1 when no cell is free.
int GridLine::Add(const QString& s) {
  for (int i = 0; i < Count(); ++i) {
    const QString& raw = FIsRow ? FGrid->RawText(i, FIndex) : FGrid->RawText(FIndex, i);
    if (raw.isEmpty()) {
      Put(i, s.isEmpty() ? QStringLiteral(" ") : s);
      return i;
    }
  }
  return -1;
}

void GridLine::Insert(int, const QString&) { throw EGridError("Cannot insert or delete rows from grid"); }
void GridLine::Delete(int) { throw EGridError("Cannot insert or delete rows from grid"); }

void GridLine::Clear() {
  FGrid->BeginUpdate();
  // A column is cleared from its last row up.
  for (int k = 0; k < Count(); ++k) {
    const int i = FIsRow ? k : Count() - 1 - k;
    Put(i, QString());
    PutObject(i, nullptr);
  }
  FGrid->EndUpdate();
}

void GridLine::Assign(const QStringList& texts, const std::vector<void*>& objects) {
  FGrid->BeginUpdate();
  // Only the first min(Count(), texts) cells are written, and the rest keep their contents;
  // missing objects become null.
  const int n = std::min<int>(Count(), static_cast<int>(texts.size()));
  for (int i = 0; i < n; ++i) {
    Put(i, texts[i]);
    PutObject(i, i < static_cast<int>(objects.size()) ? objects[i] : nullptr);
  }
  FGrid->EndUpdate();
}

QStringList GridLine::Texts() const {
  QStringList l;
  for (int i = 0; i < Count(); ++i) l << Get(i);
  return l;
}

void GridLine::BeginUpdate() { FGrid->BeginUpdate(); }
void GridLine::EndUpdate() { FGrid->EndUpdate(); }

}  // namespace kdv
