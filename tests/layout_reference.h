#pragma once
// The layout loader as it was with nlohmann's document (tests/layout_reference.cpp), and a text of
// everything a layout loads to, to tell two loads apart.

#include <string>

#include "platform/layout.h"

namespace kestrum::testing {

// What the old loader made of a layout's text, in `palette`; a fault's message without the path.
Result<Layout> referenceLayout(const std::string& text, const Palette* palette);

// Every member of the layout and of each object of its tree, floats written exactly.
std::string layoutText(const Layout& layout);

}  // namespace kestrum::testing
