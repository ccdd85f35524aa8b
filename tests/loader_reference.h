#pragma once
// The layout and palettes loaders as they were with nlohmann's document (tests/loader_reference.cpp),
// and a text of everything a layout loads to, to tell two loads apart.

#include <string>

#include "platform/layout.h"

namespace kestrum::testing {

// What the old loader made of a layout's text, in `palette`; a fault's message without the path.
Result<Layout> referenceLayout(const std::string& text, const Palette* palette);

// What the old loader made of a palettes file's text; a fault's message without the path.
Result<Palettes> referencePalettes(const std::string& text);

// Every member of the layout and of each object of its tree, floats written exactly.
std::string layoutText(const Layout& layout);

}  // namespace kestrum::testing
