/*
 * Builds one series section: a borderless integer editor without spin buttons, with both limits
 * enabled and a maximum of 100, plus a separator label. Both widgets are children of the owner,
 * and edits report back to the owner by section index.
 */
#include "controls/IntSection.h"

#include "controls/IntSeriesEditBase.h"

#include <QLabel>

namespace kdv {

IntSection::IntSection(IntSeriesEditBase* owner, int index) : FOwner(owner) {
  FEdit = new IntegerEdit(owner);
  // A section takes each digit at once, clamped, so that it can carry into its neighbours.
  FEdit->SetLimitsOnCommit(false);
  FEdit->SetUpDownButtons(false);
  FEdit->SetBorderStyle(bsNone);
  FEdit->SetUseAbsMinHeight(true);
  FEdit->SetMaxValue(100);
  FEdit->SetMinValueEnabled(true);
  FEdit->SetMaxValueEnabled(true);
  FEdit->SetReachLimit(true);
  // The owner's filter handles arrows, typed separators and moving on when a section is full.
  FEdit->installEventFilter(owner);
  // The owner relays the change by the index captured here.
  FEdit->OnChange = [owner, index] { owner->SectionChanged(index); };
  FSepLabel = new QLabel(QStringLiteral(" "), owner);
  FSepLabel->setAlignment(Qt::AlignCenter);
  FEdit->show();
  FSepLabel->show();
}

// Deleting here removes the widgets when the section goes, before their parent would.
IntSection::~IntSection() {
  delete FEdit;
  delete FSepLabel;
}

QString IntSection::Separator() const { return FSepLabel->text(); }
void IntSection::SetSeparator(const QString& s) {
  FSepLabel->setText(s);
  FOwner->UpdateLayout();
}

}  // namespace kdv
