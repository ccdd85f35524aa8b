#pragma once
// Keyboard focus: the controls on screen that Tab and Shift+Tab visit, and what Enter or Space
// does to the focused one. Every front-end moves the focus through these functions, so the ring
// visits the same controls in the same order in the window and in the terminal.
//
// The focus visits, in tree order, the live controls (objects with a bound operation), the items
// of a live selector, and the controls of the centred page of a carousel. While a full-screen
// panel covers the screen, only what that panel holds is visited (not the panel itself, whose
// press closes it: Escape does that). The keys of the
// on-screen keyboard are left out: the physical keys type them, and typing (a letter, Backspace)
// takes the focus off, so that Enter is "Ok" again.
//
// The tree keeps the focused object (UiTree::focused); a replaced tree starts without one. A
// control a panel opened over is put aside, and the focus goes back to it once the panel closes.

#include <string>
#include <vector>

#include "platform/layout.h"

namespace kestrum {

class App;

// The objects the focus visits now, in order.
std::vector<UiObject*> focusOrder(const Layout& layout);

// The focused object when it is still one the focus visits, else null (a panel opened over it,
// the selector was hidden).
UiObject* currentFocus(const Layout& layout);

// Moves the focus `step` places along the order (1 for Tab, -1 for Shift+Tab), wrapping around;
// from no focus, Tab goes to the first and Shift+Tab to the last. Returns the focused object.
UiObject* moveFocus(const Layout& layout, int step);

void clearFocus(const Layout& layout);

// What pressing an object the focus visits does: press it by name, or bring a selector item to
// the centre (as a click on it does).
struct FocusAction {
    enum class Kind { None, Press, Snap };
    Kind kind = Kind::None;
    std::string name;  // the object to press, or the scroll view
    int item = 0;      // the item to centre
};
FocusAction focusAction(const Layout& layout, const UiObject& object);

// Presses the focused object (Enter or Space); false when nothing is focused.
bool pressFocus(App& app);

}  // namespace kestrum
