// The program's title: the main window's caption, the About box's header and
// the title of the box that shows an escaped failure.
#pragma once

namespace kdv {

inline constexpr const char* AppTitle = "Vezadozera Vuvod / Kelvo Data Vivudo";

}  // namespace kdv
