// Whether a window shows every control: inside its parents up to the window
// (the scrolled body of a scroll area counts as reachable), labels and
// buttons with their whole text.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace kdv {

inline QString Describe(const QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) s += QLatin1Char(' ') + w->objectName();
  if (!w->accessibleName().isEmpty()) s += QStringLiteral(" \"%1\"").arg(w->accessibleName());
  if (const auto* l = qobject_cast<const QLabel*>(w)) s += QStringLiteral(" \"%1\"").arg(l->text());
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) s += QStringLiteral(" \"%1\"").arg(b->text());
  return s;
}

// Every showing control: inside its parents up to the window, where the
// scrolled body of a scroll area counts as reachable; labels and buttons
// with their whole text.
inline QStringList Unreachable(QWidget* window) {
  QStringList bad;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow()) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                      l->width() < l->sizeHint().width())
      bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(l->width()).arg(l->sizeHint().width());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      // Its text whole: buttons may be narrower than the style's usual width.
      const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&')));
      if (!b->text().isEmpty() && b->width() < text)
        bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(b->width()).arg(text);
      if (b->inherits("kdv::EffectGroupButton") && b->width() < b->sizeHint().width())
        bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(b->width()).arg(b->sizeHint().width());
    }
    QWidget* c = w;
    QRect r = w->rect();
    while (c != window && c->parentWidget()) {
      QWidget* p = c->parentWidget();
      const QRect inP = r.translated(c->pos());
      auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
      if (area && area->viewport() == p) {  // scrolled contents: reachable
        c = area;
        r = area->rect();
        continue;
      }
      if (!p->rect().contains(inP)) {
        bad << Describe(w) + QStringLiteral(" outside ") + Describe(p);
        break;
      }
      c = p;
      r = inP;
    }
  }
  return bad;
}

}  // namespace kdv
