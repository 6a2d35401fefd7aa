/*
 * Fills a combo box with font family names, filtered by option bits, sorted by name and marked
 * where a family is TrueType, and keeps the chosen name in FFontName, emitting FontNameChanged
 * when it changes. RebuildList reads the families, merges duplicates and puts the selection back
 * on the kept name. SetDevice, SetOptions and an application font change each rebuild the list.
 * DrawItem paints the mark, then the name, in the family's own face when that flag is on.
 */
#include "kit/FontNameComboBox.h"

#include "settings/PlainText.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QBitmap>
#include <QEvent>

namespace kdv {

bool FontPasses(const FontFamilyInfo& f, FontListOptions o) {
  // Each set bit is a requirement the family must meet, so with no bits set every family passes.
  auto on = [o](FontListOption x) { return (o & FontListBit(x)) != 0; };
  if (on(foAnsiOnly) && !f.Ansi) return false;
  if (on(foSymbolOnly) && !f.Symbol) return false;
  if (on(foRussianOnly) && !f.Russian) return false;
  if (on(foTrueTypeOnly) && !f.TrueType) return false;
  if (on(foFixedPitchOnly) && !f.FixedPitch) return false;
  if (on(foNoOEMFonts) && f.OEM) return false;
  if (on(foOEMFontsOnly) && !f.OEM) return false;
  if (on(foScalableOnly) && f.Raster) return false;
  return true;
}

namespace {

enum FontGlyph { fgNone, fgDevice, fgTrueType };
// Each item's glyph kind is stored as item data under this role, and DrawItem reads it back from
// there.
constexpr int GlyphRole = Qt::UserRole + 1;

// The TrueType mark, drawn once for the program.
const QPixmap& TrueTypeGlyph() {
  // The pixmap is built on the first call and then reused; a grey T is drawn behind a black T
  // shifted by 3 and 2 pixels, and the white background is masked out so the glyph is transparent
  // there.
  static const QPixmap glyph = [] {
    QPixmap pm(12, 12);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(128, 128, 128));
    p.drawText(QRect(0, 0, 9, 10), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(Qt::black);
    p.drawText(QRect(3, 2, 9, 10), Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    QPixmap masked = pm;
    masked.setMask(pm.createMaskFromColor(Qt::white));
    return masked;
  }();
  return glyph;
}

std::vector<FontFamilyInfo> SystemFamilies() {
  std::vector<FontFamilyInfo> out;
  for (const QString& name : QFontDatabase::families()) {
    FontFamilyInfo f;
    f.Name = name;
    const auto ws = QFontDatabase::writingSystems(name);
    f.Ansi = ws.contains(QFontDatabase::Latin);
    f.Symbol = ws.contains(QFontDatabase::Symbol);
    f.Russian = ws.contains(QFontDatabase::Cyrillic);
    f.TrueType = QFontDatabase::isSmoothlyScalable(name);
    f.FixedPitch = QFontDatabase::isFixedPitch(name);
    // A family that only scales as a bitmap counts as raster here, just as a non-scalable one
    // does, so foScalableOnly drops both.
    f.Raster = QFontDatabase::isBitmapScalable(name) || !QFontDatabase::isScalable(name);
    out.push_back(f);
  }
  return out;
}

}  // namespace

FontNameComboBox::FontNameComboBox(QWidget* parent) : LangComboBoxBase(parent) {
  SetItemHeight(15);
  RebuildList();
  // The handler ignores an empty name and an unchanged one, so FontNameChanged fires only on a
  // real change; RebuildList blocks signals, so its clearing never reaches this.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString name = ItemString(i);
    if (name.isEmpty() || name == FFontName) return;
    FFontName = name;
    emit FontNameChanged(FFontName);
  });
}

void FontNameComboBox::RebuildList() {
  // Printer fonts would need a printer driver; the screen's families serve
  // fdScreen and fdBoth.
  RebuildList(FDevice == fdPrinter ? std::vector<FontFamilyInfo>() : SystemFamilies());
}

void FontNameComboBox::RebuildList(const std::vector<FontFamilyInfo>& families) {
  // A name met twice keeps a single entry, and that entry gets the TrueType mark if any of its
  // entries is TrueType; order holds each name once.
  std::map<QString, int> glyphs;  // by name, the best glyph met
  std::vector<QString> order;
  for (const FontFamilyInfo& f : families) {
    if (!FontPasses(f, FOptions)) continue;
    const int g = f.TrueType ? fgTrueType : fgNone;
    auto it = glyphs.find(f.Name);
    if (it == glyphs.end()) {
      glyphs[f.Name] = g;
      order.push_back(f.Name);
    } else if (g == fgTrueType) {
      it->second = fgTrueType;
    }
  }
  std::sort(order.begin(), order.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  // Signals stay blocked while the list is rebuilt, so FFontName survives. The kept name then
  // picks the index, or -1 if it is gone.
  const QSignalBlocker block(this);
  clear();
  for (const QString& name : order) {
    addItem(name);
    setItemData(count() - 1, glyphs[name], GlyphRole);
  }
  int at = -1;
  for (int i = 0; i < count(); ++i)
    if (ItemString(i) == FFontName) at = i;
  setCurrentIndex(at);
}

void FontNameComboBox::SetDevice(FontDialogDevice d) {
  if (d == FDevice) return;
  FDevice = d;
  RebuildList();
}

void FontNameComboBox::SetOptions(FontListOptions o) {
  if (o == FOptions) return;
  FOptions = o;
  RebuildList();
}

// An unknown name changes nothing. setCurrentIndex may already have updated FFontName through the
// handler, so the check stops a second emit.
void FontNameComboBox::SetFontName(const QString& name) {
  for (int i = 0; i < count(); ++i)
    if (ItemString(i) == name) {
      setCurrentIndex(i);
      if (FFontName != name) {
        FFontName = name;
        emit FontNameChanged(name);
      }
      return;
    }
}

void FontNameComboBox::SetUseFontNameForDisplayFontName(bool v) {
  if (v == FUseFontNameForDisplayFontName) return;
  FUseFontNameForDisplayFontName = v;
  update();
  RepaintList();
}

void FontNameComboBox::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  if (index < 0) return;
  const QString name = ItemString(index);
  canvas.setPen((state & odSelected) ? SelFontColor() : FontColor(state));
  if (itemData(index, GlyphRole).toInt() == fgTrueType) canvas.drawPixmap(rect.left() + 1, rect.top() + 1, TrueTypeGlyph());
  QFont f = font();
  if (FUseFontNameForDisplayFontName) f.setFamily(name);
  canvas.setFont(f);
  // Text starts 16 pixels in, past the glyph, and ends 2 pixels short: a rect at x 0 with width
  // 100 gives text at 16 with width 82.
  const QRect text(rect.left() + 16, rect.top(), rect.left() + rect.width() - 2 - (rect.left() + 16), rect.height());
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
}

void FontNameComboBox::AssignToComboBox(LangComboBoxBase* Dest) const {
  LangComboBoxBase::AssignToComboBox(Dest);
  auto* d = qobject_cast<FontNameComboBox*>(Dest);
  if (!d || d == this) return;
  // Device and options are copied before the name, so the name is looked up in the list they
  // rebuild.
  d->SetDevice(FDevice);
  d->SetOptions(FOptions);
  d->SetFontName(FFontName);
  d->SetUseFontNameForDisplayFontName(FUseFontNameForDisplayFontName);
}

bool FontNameComboBox::event(QEvent* e) {
  // The list is rebuilt before the base class handles the event.
  if (e->type() == QEvent::ApplicationFontChange) RebuildList();
  return LangComboBoxBase::event(e);
}

}  // namespace kdv
