#pragma once
// Everything a layout or a palettes file loads to, as text: what the loader tests compare with
// their recorded outcomes (tests/data/loads.txt), one line a member or an object.

#include <string>

#include "platform/layout.h"
#include "platform/palette.h"

namespace kestrum::testing {

// Every member of the layout and of each object of its tree, floats to their last digit.
std::string layoutText(const Layout& layout);

// The default palette's name, then each palette's colours, squares, marks and inks.
std::string palettesText(const Palettes& palettes);

}  // namespace kestrum::testing
