#pragma once



namespace kdv {

// What screen readers see of a check list box: a list of check boxes and
// label rows. Installed once, by the first check list box.
void InstallCheckListAccessibility();

}  // namespace kdv
