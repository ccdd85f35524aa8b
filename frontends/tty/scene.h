#pragma once
// How the terminal reads a screen's live tree: where an object sits on the canvas, which objects
// are full-screen panels (an end panel, the rules carousel, the advertisement), and which scroll
// view the arrow keys move.

#include <string>
#include <vector>

#include "platform/layout.h"

namespace kestrum::tty {

struct CanvasPlace {
    float x = 0, y = 0;  // centre, relative to the canvas centre, y down
    float scale = 1;     // the scale the object is drawn at (its own times its ancestors')
};

CanvasPlace canvasPlace(const UiObject& object);

// A panel covers the whole canvas with an image and hides the screen below it.
bool isPanel(const Layout& layout, const UiObject& object);
// The live panel drawn last (on top of the others), or null.
UiObject* topPanel(const Layout& layout);

// The live scroll view the arrow keys move: the carousel of the top panel when it has one, else
// the live scroll view of the screen itself; null when a panel without one is on top.
UiObject* arrowScrollView(const Layout& layout);

// The live controls (an operation and a label) below `object`, in tree order.
std::vector<UiObject*> liveControlsUnder(const UiObject& object);

// The object's own label text, "" when it has none.
std::string ownText(const UiObject& object);

bool isControl(const UiObject& object);

}  // namespace kestrum::tty
