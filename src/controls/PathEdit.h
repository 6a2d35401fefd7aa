#pragma once

#include "controls/BrowseOptions.h"
#include "controls/HintButton.h"

#include <QLineEdit>
#include <functional>

namespace kdv {

class PathEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit PathEdit(QWidget* parent = nullptr);

  QString Path() const { return FPath; }
  // Also the browse dialog's start folder.
  void SetPath(const QString& p);
  BrowseOptions& BrowseDlgOptions() { return FOptions; }
  HintButton* BrowseButton() const { return FBrowse; }
  // Opens the browse dialog as the button does.
  void ExecuteBrowse();
  std::function<void()> OnExecuteBrowse;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void UpdateGlyph();
  BrowseOptions FOptions;
  QString FPath;
  HintButton* FBrowse;
  bool FSmallGlyph = false;
};

}  // namespace kdv
