/*
 * Declares one field of an integer series. Its value, limits, increment, multiply-divide factor
 * and limit behaviour pass straight through to its own integer editor. Its width settings and
 * separator text are read by the owner when it lays out the sections.
 */
#pragma once

#include "controls/IntegerEdit.h"

#include <cstdint>

class QLabel;

namespace kdv {

enum SectionEditWidthType : uint8_t { wtFixed, wtByValue, wtByMinMaxValue };

class IntSeriesEditBase;

// One field of a series editor: its own integer editor followed by the
// separator text.
class IntSection {
 public:
  IntSection(IntSeriesEditBase* owner, int index);
  ~IntSection();
  IntegerEdit* Edit() const { return FEdit; }
  QLabel* SeparatorLabel() const { return FSepLabel; }

  int32_t MinValue() const { return FEdit->MinValue(); }
  void SetMinValue(int32_t v) { FEdit->SetMinValue(v); }
  int32_t MaxValue() const { return FEdit->MaxValue(); }
  void SetMaxValue(int32_t v) { FEdit->SetMaxValue(v); }
  int32_t Value() const { return FEdit->Value(); }
  void SetValue(int32_t v) { FEdit->SetValue(v); }
  int32_t Increment() const { return FEdit->Increment(); }
  void SetIncrement(int32_t v) { FEdit->SetIncrement(v); }
  uint8_t MulDivValue() const { return FEdit->MulDivValue(); }
  void SetMulDivValue(int v) { FEdit->SetMulDivValue(v); }
  bool ReachLimit() const { return FEdit->ReachLimit(); }
  void SetReachLimit(bool v) { FEdit->SetReachLimit(v); }
  bool Cycling() const { return FEdit->Cycling(); }
  void SetCycling(bool v) { FEdit->SetCycling(v); }
  // Used only when EditWidthType is wtFixed; otherwise the width comes from the text.
  int EditWidth = 36;
  SectionEditWidthType EditWidthType = wtByValue;
  QString Separator() const;
  void SetSeparator(const QString& s);
  // Used only for wtFixed. An empty separator takes no width, whatever the type.
  int SeparatorWidth = 36;
  SectionEditWidthType SeparatorWidthType = wtByValue;
  int Tag = 0;

 private:
  IntSeriesEditBase* FOwner;
  IntegerEdit* FEdit;
  QLabel* FSepLabel;
};

}  // namespace kdv
