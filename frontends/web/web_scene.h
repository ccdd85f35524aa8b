#pragma once
// What the page draws: the scene view's nodes (platform/scene_view.h) in draw order, as one JSON
// text a frame. Each node carries its id, role, place and scale on the reference canvas, fill,
// text, colour state, accessible name and whether it is pressed, focused or the typing cursor;
// the page keeps one element per node and changes only what moved.

#include <string>

#include "platform/scene_view.h"

namespace kestrum::web {

// `pressedId` is the node drawn with its held-down fill (the control under a pointer held down).
std::string sceneJson(const Scene& scene, std::string_view pressedId);

}  // namespace kestrum::web
