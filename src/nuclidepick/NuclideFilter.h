// The main filter of a selector: which elements and nuclides it offers. It
// combines a user element set, a list of names and an advanced filter.
#pragma once

#include "decaydata/ElementMask.h"
#include "decaydata/NuclideList.h"
#include "nuclidepick/AdvancedFilter.h"
#include "nuclidepick/FilterOwner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace kdv {

enum SaveFilterType : uint8_t { svNever, svOnlyIfUse, svAlways };

// The lines of an element or nuclide list file (any byte-order mark
// honoured, UTF-8 otherwise), blanks and tabs removed, empty lines dropped.
QStringList ListFileLines(const QByteArray& bytes);

class NuclideFilter : public SimpleFilter {
 public:
  explicit NuclideFilter(FilterOwner* AOwner = nullptr);
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;

  AdvancedFilter& Advanced() { return *FAdvanced; }
  const AdvancedFilter& Advanced() const { return *FAdvanced; }

  // The base list: replaced by a copy of names, resolved against the index.
  void SetRNXList(const QStringList& names);
  void SetRNXList(const NuclideList& list);
  const ElementMask& ElementSet() const { return FElementSet; }
  void SetElementSet(const ElementMask& v);
  bool UseElementFilter() const { return FUseElementFilter; }
  void SetUseElementFilter(bool v);
  bool UseRNXFilter() const { return FUseRNXFilter; }
  void SetUseRNXFilter(bool v);
  bool UseStable() const { return FUseStable; }
  void SetUseStable(bool v);
  SaveFilterType SaveElementSet = svOnlyIfUse;
  SaveFilterType SaveRNXList = svOnlyIfUse;

  const ElementMask& MixSet() const { return FMixSet; }
  const ElementMask& FullElementSet() const { return FFullElementSet; }
  const NuclideList& FullRNXList() const { return FFullRNXList; }

  // Resolves the base list against the index again, without notification.
  void UpdateFilter();

  // Element and nuclide lists from text files: one symbol or name a line,
  // blanks and tabs ignored. False with a message when the file cannot be
  // read; the filter is then unchanged.
  bool LoadElementListFile(const QString& path, QString& error);
  bool LoadRNXListFile(const QString& path, QString& error);
  // Titles of the open-file dialogs, in the owner's language.
  QString LoadElementListTitle() const;
  QString LoadRNXListTitle() const;

  // The stored form: "Name=Value" lines of every published setting, with
  // "ElementSet" (four 32-bit integers) and "RNXList" (names) as the save
  // options say. Loading sets a filter to what was saved.
  QString SaveToText() const;
  bool LoadFromText(const QString& text, QString& error);

  static QString ElementSetToText(const ElementMask& set);
  static bool ElementSetFromText(const QString& text, ElementMask& set);

 private:
  void RebuildMixSet();
  void RebuildFinalLists();
  void ResolveBaseList();

  std::unique_ptr<AdvancedFilter> FAdvanced;
  ElementMask FElementSet;
  ElementMask FMixSet;
  ElementMask FFullElementSet;
  NuclideList FFullRNXList;
  bool FUseElementFilter = false;
  bool FUseRNXFilter = false;
  bool FUseStable = false;
};

}  // namespace kdv
