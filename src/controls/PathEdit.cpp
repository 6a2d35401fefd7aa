/*
 * A line edit for a folder path with a browse button drawn inside its right edge. The typed text
 * and SetPath both keep FPath and the dialog's start folder (FOptions.StartPath) in step. The
 * button, or ExecuteBrowse, runs a BrowseDialog with those options; a confirmed folder comes back
 * through SetPath, and then OnExecuteBrowse is called. resizeEvent places the button, reserves
 * text room for it and picks the glyph size.
 */
#include "controls/PathEdit.h"

#include "controls/BrowseDialog.h"

#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace kdv {

namespace {
// The folder glyph, drawn for the button's size.
QIcon FolderGlyph(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(QPen(QColor(128, 96, 0), 1));
  p.setBrush(QColor(240, 200, 80));
  // The folder's body, and its tab above the body's left part.
  p.drawRect(QRectF(1.5, s * 0.3, s - 3, s * 0.55));
  p.drawRect(QRectF(1.5, s * 0.2, s * 0.4, s * 0.12));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  // A black circle with a line running from its lower right to the corner, drawn over the folder.
  p.drawEllipse(QRectF(s * 0.45, s * 0.42, s * 0.3, s * 0.3));
  p.drawLine(QPointF(s * 0.71, s * 0.68), QPointF(s - 1.5, s - 1.5));
  return QIcon(pm);
}
}  // namespace

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
  FBrowse = new HintButton(this);
  FBrowse->SetHintText(QStringLiteral("Browse for folder"));
  FBrowse->setCursor(Qt::ArrowCursor);
  FBrowse->setFocusPolicy(Qt::TabFocus);
  connect(FBrowse, &QToolButton::clicked, this, [this] { ExecuteBrowse(); });
  // Typing updates the path and the start folder at once, so the dialog opens at whatever was
  // typed.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    FPath = t;
    FOptions.StartPath = t;
  });
  UpdateGlyph();
  resize(121, sizeHint().height());
  setMinimumHeight(sizeHint().height());
}

void PathEdit::SetPath(const QString& p) {
  FPath = p;
  FOptions.StartPath = p;
  // The text is set only when it differs; otherwise the textChanged handler would repeat the same
  // two assignments.
  if (text() != p) setText(p);
}

void PathEdit::ExecuteBrowse() {
  BrowseDialog dlg(this);
  dlg.AssignBrowseDlgOptions(FOptions);
  // A cancelled dialog leaves the path alone and does not call OnExecuteBrowse.
  if (!dlg.Execute()) return;
  SetPath(QDir::toNativeSeparators(dlg.BrowseDir));
  if (OnExecuteBrowse) OnExecuteBrowse();
}

QSize PathEdit::sizeHint() const {
  const int t = fontMetrics().height();
  // A framed edit is the font height plus 8, an unframed one the font height plus 2, and neither
  // is below 21. For example, font height 13 framed gives 21, and font height 16 framed gives 24.
  return QSize(121, std::max(hasFrame() ? t + 2 * 1 + 2 + 4 : t + 2, 21));
}

void PathEdit::UpdateGlyph() {
  const bool small = FBrowse->height() <= 18;
  // The constructor's first call has no icon yet, so a glyph is always drawn once; after that it
  // is redrawn only when the size class changes.
  if (small == FSmallGlyph && !FBrowse->icon().isNull()) return;
  FSmallGlyph = small;
  const int g = small ? 13 : 16;
  FBrowse->setIcon(FolderGlyph(g));
  FBrowse->setIconSize(QSize(g, g));
}

void PathEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int fw = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  // For example, height 21 with frame width 1 gives h = 19 at y = 1. The button is 20 wide inside
  // the frame, and the 21 px right text margin keeps the text from running under it.
  const int h = std::min(19, height() - 2 * fw);
  FBrowse->setGeometry(width() - fw - 20, (height() - h) / 2, 20, h);
  setTextMargins(0, 0, 21, 0);
  UpdateGlyph();
}

void PathEdit::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) FBrowse->setEnabled(isEnabled());
  // A new font changes sizeHint, so the minimum height follows it.
  if (e->type() == QEvent::FontChange) setMinimumHeight(sizeHint().height());
  QLineEdit::changeEvent(e);
}

}  // namespace kdv
