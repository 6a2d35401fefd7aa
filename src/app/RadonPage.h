// The "Radon" page: one of the four radon tables of TRadonData, picked by a
// radio group, with its caption above the grid. TRadonData fills the grid
// and writes the caption and the copy text, so the page and `kdv radon` agree.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TKTRadioGroup;
class TRadonData;
class TXJStringGrid;

// The caption over the radon grid: mini-HTML drawn with its bottom one pixel
// above the label's bottom.
class TRadonCaptionLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TRadonCaptionLabel(QWidget* parent = nullptr);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& markup);
  bool Transparent = false;
  QColor Color() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString FCaption;
};

class TRadonPage : public QWidget {
  Q_OBJECT
 public:
  explicit TRadonPage(QWidget* parent = nullptr);
  ~TRadonPage() override;

  // Binds the data (owned by the main window) to the grid and the caption.
  void SetUp(TRadonData* data);
  TRadonData* Data() const { return FData; }
  // What "Copy to Clipboard" puts on the clipboard.
  QString CopyText() const;

  // Handlers.
  void rgRadonClick();
  void ShowOrganDoses(bool show);
  void CopyToClipboard();
  // The caption and the sample notice from the data; the grid back at its first scrolling column.
  void UpdateCaption();

  TKTRadioGroup* rgRadon = nullptr;
  TRadonCaptionLabel* lRadonCaption = nullptr;
  TXJStringGrid* sgRadon = nullptr;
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
  TRadonData* FData = nullptr;
};
