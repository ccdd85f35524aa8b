#pragma once
// What the page draws: the live objects of the tree in draw order, each with its place on the
// reference canvas, its scale, its colours and its text, as one JSON text a frame. The page keeps
// one element per object and changes only what moved.

#include <string>

#include "platform/layout.h"
#include "platform/placement.h"

namespace kestrum::web {

// `pressed` is drawn with its selected tint (the control under a pointer held down).
std::string sceneJson(const Layout& layout, const Placement& placement, const UiObject* pressed);

}  // namespace kestrum::web
