#pragma once

#include <QStandardItemModel>

namespace kdv {

class ComboBoxBase;

// The items' own strings stay in the model; what views, screen readers and
// keyboard search see is the text the combo box shows for them.
class ComboItemModel : public QStandardItemModel {
  Q_OBJECT
 public:
  explicit ComboItemModel(ComboBoxBase* owner);
  QVariant data(const QModelIndex& index, int role) const override;
  QString ItemString(int row) const;
  // Views re-read every shown text (after a language change).
  void TextsChanged();
  void Detach() { FOwner = nullptr; }

 private:
  ComboBoxBase* FOwner;
};

}  // namespace kdv
