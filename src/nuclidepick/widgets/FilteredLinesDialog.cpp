/*
 * Builds a frameless tool dialog with two check lists of radiation types: electron-class types on
 * the left, photon-class types on the right. Each type starts checked when its bit is set in the
 * betaSet or gammaSet mask passed in. OK runs TryAccept, which lets LinesSelectionAccept approve
 * the checks. BetaSet and GammaSet pack the final checks back into bit masks.
 */
#include "nuclidepick/widgets/FilteredLinesDialog.h"

#include "controls/CheckListBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kdv {

FilteredLinesDialog::FilteredLinesDialog(LanguageId lang, uint16_t betaSet, uint16_t gammaSet, QWidget* parent)
    : QDialog(parent) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setAccessibleName(QStringLiteral("Spectrum lines"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  auto* h = new QHBoxLayout;
  clbBeta = new CheckListBox(this);
  clbGamma = new CheckListBox(this);
  clbBeta->setAccessibleName(QStringLiteral("Electron-class radiation"));
  clbGamma->setAccessibleName(QStringLiteral("Photon-class radiation"));
  // Type t belongs to a box when bit t is set in that box's class mask. For example, t = 3 tests
  // bit value 8. If a type were in both masks, the photon box would win, because it is tested
  // second.
  for (int t = 1; t <= RNXRadTypeCount; ++t) {
    CheckListBox* l = nullptr;
    bool on = false;
    if (RNXBetaRadiationSet & (1u << t)) l = clbBeta, on = betaSet & (1u << t);
    if (RNXGammaRadiationSet & (1u << t)) l = clbGamma, on = gammaSet & (1u << t);
    if (!l) continue;
    const int i = l->AddItem(RadiationTypeName(t, lang), t);
    l->SetChecked(i, on);
  }
  for (CheckListBox* l : {clbBeta, clbGamma}) {
    l->setMinimumSize(230, 5 * 18 + 6);
    // No click handler on either box, so checking an item only changes its check state.
    l->OnClickCheck = nullptr;
  }
  h->addWidget(clbBeta);
  h->addWidget(clbGamma);
  v->addLayout(h);
  auto* b = new QHBoxLayout;
  b->addStretch();
  bbOK = new QPushButton(QStringLiteral("OK"), this);
  bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bbOK->setDefault(true);
  b->addWidget(bbOK);
  b->addWidget(bbCancel);
  v->addLayout(b);
  connect(bbOK, &QPushButton::clicked, this, &FilteredLinesDialog::TryAccept);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<bool> FilteredLinesDialog::Checks(CheckListBox* l) const {
  std::vector<bool> c;
  for (int i = 0; i < l->Count(); ++i) c.push_back(l->GetChecked(i));
  return c;
}

void FilteredLinesDialog::TryAccept() {
  std::vector<bool> beta = Checks(clbBeta), gamma = Checks(clbGamma);
  // LinesSelectionAccept gets the vectors themselves. When it refuses, the dialog stays open.
  if (LinesSelectionAccept(beta, gamma)) return accept();
  // The vectors are written back into the boxes, so any change LinesSelectionAccept made to them
  // shows on screen.
  for (int i = 0; i < clbBeta->Count(); ++i) clbBeta->SetChecked(i, beta[i]);
  for (int i = 0; i < clbGamma->Count(); ++i) clbGamma->SetChecked(i, gamma[i]);
}

// The checks are matched by position against the type list of LinesSelectionTypes(true), so the
// box order must follow that list.
uint16_t FilteredLinesDialog::BetaSet() const {
  return LinesSelectionSet(LinesSelectionTypes(true), Checks(clbBeta));
}
uint16_t FilteredLinesDialog::GammaSet() const {
  return LinesSelectionSet(LinesSelectionTypes(false), Checks(clbGamma));
}

}  // namespace kdv
