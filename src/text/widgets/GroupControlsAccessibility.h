// The accessible interfaces of the radio buttons, group boxes and radio groups.
#pragma once

namespace kdv {

// Registers them with Qt (once).
void InstallGroupControlsAccessibility();

}  // namespace kdv
