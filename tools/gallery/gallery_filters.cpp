// The filter dialogs: both pages of the filter dialog, every page of the
// advanced dialog, the wide advanced dialog with a lines list and with the
// too-long notice, and the lines-selection popup.
#include "tools/gallery/Gallery.h"

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "nuclidepick/widgets/FilterDialog.h"
#include "nuclidepick/widgets/NuclidePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <functional>

namespace kdv {

using namespace gallery;

namespace {

// Starts the index, and builds its spectra data only when the index has items but no spectra yet.
// Repeated calls from each sample keep the spectra already built, and an empty index gets none.
void Index() {
  NuclideIndex::StartUp();
  if (NuclideIndex::HasItems() && NuclideIndex::SpectraData().empty()) NuclideIndex::CreateRNXSpectraData();
}

// Page 0 shows the elements page and any other value shows the radionuclides page; the picture
// name follows the same split.
void FilterPage(int page) {
  Index();
  NuclideFilter filter;
  ElementMask set;
  for (int el : {0, 5, 26, 54, 91}) set.Include(el);
  filter.SetElementSet(set);
  filter.SetRNXList(QStringList{"Co-60", "Cs-137", "I-131", "Sr-90"});
  FilterDialog form;
  // The dialog is loaded from what the filter kept (its element set and its list), not from the
  // locals.
  form.LoadElements(filter.ElementSet());
  form.LoadRNX(filter.RNXList());
  form.cbUseElementFilter->setChecked(true);
  form.ShowPages(true, true);
  form.pcPages->setCurrentIndex(page);
  // The third unselected row is selected only when more than three unselected rows exist.
  if (form.lbElementsUnselected->count() > 3) form.lbElementsUnselected->item(2)->setSelected(true);
  SaveWidget(&form, page == 0 ? "filter_dialog_elements" : "filter_dialog_radionuclides");
}

// The index loads before the panel so the panel follows it.
struct IndexFirst {
  IndexFirst() { Index(); }
};

// Base classes are built before members, so IndexFirst has already run Index when panel and form
// are constructed.
struct Adv : IndexFirst {
  NuclidePanel panel;
  AdvancedFilterDialog form;
  explicit Adv(const std::function<void(AdvancedFilter&)>& setup = {}) {
    auto& f = panel.Filter().Advanced();
    f.SetEnabled(true);
    f.AMass().SetMinEnabled(true);
    f.AMass().SetMinValue(50);
    f.Decay().SetEnabled(true);
    f.HalfLifeTime().SetMinUnits(tuDay);
    f.HalfLifeTime().SetMinValue(1);
    f.HalfLifeTime().SetMinEnabled(true);
    // The caller's setup runs after the defaults above, so it can change any of them before the
    // dialog reads the filter.
    if (setup) setup(f);
    form.SetAdvancedFilter(f, &panel);
  }
};

void AdvPage(int page, const char* name) {
  Adv a;
  a.form.pcFilter->setCurrentIndex(page);
  SaveWidget(&a.form, name);
}

void AdvWide(float lo, float hi, const char* name) {
  Adv a([lo, hi](AdvancedFilter& f) {
    auto& s = f.Spectrum();
    s.SetEnabled(true);
    s.SetMax(soGammaEnergy, hi);
    s.SetMin(soGammaEnergy, lo);
    // The option mask carries only the gamma energy bit.
    s.SetOptions(1u << soGammaEnergy);
    s.SetMax(soAlphaFrac, 0.9f);
    s.SetMin(soAlphaFrac, 0.25f);
  });
  a.form.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
  // The wider layout, the loaded mark and the gamma lines kind are all applied on the spectrum
  // page before the picture is taken.
  a.form.SetIsMoreWidth(true);
  a.form.MarkLoaded();
  a.form.SetLinesKind(lkGamma);
  SaveWidget(&a.form, name);
}

}  // namespace

KDV_GALLERY(filter_dialog_elements) { FilterPage(0); }
KDV_GALLERY(filter_dialog_radionuclides) { FilterPage(1); }
KDV_GALLERY(adv_filter_mass) { AdvPage(0, "adv_filter_mass"); }
KDV_GALLERY(adv_filter_chain) { AdvPage(1, "adv_filter_chain"); }
KDV_GALLERY(adv_filter_decay) { AdvPage(2, "adv_filter_decay"); }
KDV_GALLERY(adv_filter_halflife) { AdvPage(3, "adv_filter_halflife"); }
KDV_GALLERY(adv_filter_spectrum) { AdvPage(4, "adv_filter_spectrum"); }
KDV_GALLERY(adv_filter_wide_lines) { AdvWide(0.6f, 0.7f, "adv_filter_wide_lines"); }
// Same setup as the wide-lines sample, but with a gamma window of 0 to 10 instead of 0.6 to 0.7.
KDV_GALLERY(adv_filter_too_long) { AdvWide(0, 10, "adv_filter_too_long"); }
KDV_GALLERY(lines_selection_popup) {
  // The beta set passed here has bit 7 cleared; the gamma set is passed whole.
  FilteredLinesDialog form(l_English, RNXBetaRadiationSet & ~(1u << 7), RNXGammaRadiationSet);
  SaveWidget(&form, "lines_selection_popup");
}

}  // namespace kdv
