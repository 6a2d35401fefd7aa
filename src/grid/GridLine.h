#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kdv {

class GridStore;

// One row or column of a grid seen as a list of texts (a view; the grid keeps the cells).
class GridLine {
 public:
  GridLine(GridStore& grid, bool isRow, int index) : FGrid(&grid), FIsRow(isRow), FIndex(index) {}
  int Count() const;
  QString Get(int i) const;
  void Put(int i, const QString& s);
  void* GetObject(int i) const;
  void PutObject(int i, void* o);
  // Stores into the first empty slot (an empty text as " "); -1 when none is free.
  int Add(const QString& s);
  [[noreturn]] void Insert(int, const QString&);
  [[noreturn]] void Delete(int);
  void Clear();  // texts and objects of every present cell
  void Assign(const QStringList& texts, const std::vector<void*>& objects = {});
  QStringList Texts() const;
  void BeginUpdate();
  void EndUpdate();

 private:
  GridStore* FGrid;
  bool FIsRow;
  int FIndex;
};

}  // namespace kdv
