// Display formats of the float editor chosen by value.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kdv {

struct FloatFormatEntry {
  double Value = 0;
  QString Format;
};

// Display formats chosen by value: at most 10 records strictly ascending by
// value, and a default below the first.
class FloatFormats {
 public:
  static constexpr int MaxFormats = 10;

  QString DefaultFormat() const { return FDefaultFormat; }
  void SetDefaultFormat(const QString& f);
  QString GetFormat(double v) const;
  void SetFormat(const QString& format, double v);
  int AddValue(const QString& format, double v);
  int AddValue(double v);
  void DeleteValue(int index);
  void DeleteValueOf(double v);
  void ClearFormats();
  int FormatCount() const { return static_cast<int>(FList.size()); }
  const FloatFormatEntry& FloatFormatData(int index) const { return FList.at(index); }
  QString FormatValue(int index) const;
  void SetFormatValue(int index, const QString& format);
  void Assign(const FloatFormats& o);

  std::function<void()> OnChange;

 private:
  int Search(double v) const;
  int IndexOf(double v) const;
  void Changed() {
    if (OnChange) OnChange();
  }
  QString FDefaultFormat = QStringLiteral("0.###");
  std::vector<FloatFormatEntry> FList;
};

}  // namespace kdv
