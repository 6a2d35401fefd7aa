// The "Radon" page: one of the four radon tables of RadonData, picked by a
// radio group, with its caption above the grid. RadonData fills the grid
// and writes the caption and the copy text, so the page and `kdv radon` agree.
#pragma once

#include "grid/TableFile.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace kdv {

class EffectRadioGroup;
class RadonCaptionLabel;
class RadonData;
class GridView;

class RadonPage : public QWidget {
  Q_OBJECT
 public:
  explicit RadonPage(QWidget* parent = nullptr);
  ~RadonPage() override;

  // Binds the data (owned by the main window) to the grid and the caption.
  void SetUp(RadonData* data);
  RadonData* Data() const { return FData; }
  // What "Copy to Clipboard" puts on the clipboard.
  QString CopyText() const;
  // The table for saving and printing, built afresh.
  PageTable ExportTable(bool pointDecimals) const;

  // Handlers.
  void rgRadonClick();
  void ShowOrganDoses(bool show);
  void CopyToClipboard();
  // The caption and the sample notice from the data; the grid back at its first scrolling column.
  void UpdateCaption();

  EffectRadioGroup* rgRadon = nullptr;
  RadonCaptionLabel* lRadonCaption = nullptr;
  GridView* sgRadon = nullptr;
  QToolButton* sbPlusRadon = nullptr;
  QToolButton* sbMinusRadon = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QLabel* lSampleNotice = nullptr;
  QMenu* pmRadon = nullptr;
  QAction* aShowRadonEquivalentDoses = nullptr;
  QAction* aRadonCopy2Clipboard = nullptr;

  // The font of the Materials grid's title cells, which the title texts take.
  QFont TitleFont;

 private:
  RadonData* FData = nullptr;
};

}  // namespace kdv
