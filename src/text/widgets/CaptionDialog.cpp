// The caption editor dialog: no caption of the program is edited at run
// time, so a plain text field is all it offers.
#include "text/widgets/FormattedCaptionBase.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kdv {

bool FormattedCaptionBase::Dialog(QWidget* parent) {
  QDialog dlg(parent);
  dlg.setObjectName(QStringLiteral("CaptionEditor"));
  dlg.setWindowTitle(QStringLiteral("Caption"));
  auto* layout = new QVBoxLayout(&dlg);
  auto* label = new QLabel(QStringLiteral("&Text (^l starts a new line, ^p a new paragraph, ^^ is a caret):"), &dlg);
  auto* edit = new QPlainTextEdit(&dlg);
  edit->setObjectName(QStringLiteral("CaptionText"));
  edit->setAccessibleName(QStringLiteral("Caption text"));
  edit->setTabChangesFocus(true);
  edit->setPlainText(FText);
  label->setBuddy(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  dlg.resize(420, 200);
  edit->setFocus();
  if (dlg.exec() != QDialog::Accepted) return false;

  // Replace only what changed, so formats stay with the characters around it.
  const QString now = edit->toPlainText();
  if (now == FText) return true;
  int prefix = 0;
  const int oldLen = FText.size(), newLen = now.size();
  while (prefix < oldLen && prefix < newLen && FText[prefix] == now[prefix]) ++prefix;
  int suffix = 0;
  while (suffix < oldLen - prefix && suffix < newLen - prefix &&
         FText[oldLen - 1 - suffix] == now[newLen - 1 - suffix])
    ++suffix;
  const QString middle = now.mid(prefix, newLen - prefix - suffix);
  if (oldLen - prefix - suffix > 0) Delete(prefix + 1, oldLen - suffix);
  Insert(middle, prefix + 1, false);
  return true;
}

}  // namespace kdv
