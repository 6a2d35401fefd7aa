// A caption drawn as mini-markup (sub- and superscripts); read as plain text.
#pragma once

#include <QString>
#include <QWidget>

namespace kdv {

class MarkupCaption : public QWidget {
 public:
  MarkupCaption(const QString& markup, QWidget* parent = nullptr);
  QString Markup() const { return FMarkup; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString FMarkup;
};

}  // namespace kdv
