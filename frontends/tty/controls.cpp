#include "frontends/tty/controls.h"

#include <algorithm>
#include <cmath>

#include "frontends/tty/text.h"
#include "frontends/tty/view_parts.h"
#include "platform/focus.h"
#include "platform/scroll_view.h"

namespace kestrum::tty {

namespace {

// The last control on the centred page of a carousel, or -1.
int pageControl(const Scene& scene, const SceneNode& carousel) {
    if (carousel.centredItem < 0 || carousel.items.empty()) return -1;
    const std::vector<int> controls =
        scene.controlsUnder(carousel.items[static_cast<std::size_t>(carousel.centredItem)]);
    return controls.empty() ? -1 : controls.back();
}

// The scroll view the arrow keys move: the carousel on top when there is one, else the screen's
// first scroll view; -1 when an overlay without one is on top.
int arrowScrollView(const Scene& scene) {
    if (const int top = scene.topOverlay(); top >= 0) return nodeAt(scene, top).scrollable ? top : -1;
    for (std::size_t i = 0; i < scene.nodes.size(); ++i)
        if (scene.nodes[i].scrollable) return static_cast<int>(i);
    return -1;
}

}  // namespace

const Scene& Controls::scene() {
    static const Layout none;
    return view_.read(app_.layout() ? *app_.layout() : none);
}

void Controls::press(int node) {
    if (node >= 0) (void)app_.press(std::string(nodeAt(view_.scene(), node).id));
}

Controls::Outcome Controls::key(const KeyPress& keyPress) {
    if (keyPress.key == Key::Quit) return Outcome::Quit;
    const Layout* layout = app_.layout();
    if (!layout || !layout->tree) return Outcome::Continue;
    if (askingToQuit_) return answerQuit(keyPress);
    const Scene& s = scene();
    const bool panelUp = s.topOverlay() >= 0 || !notice_.empty();
    switch (keyPress.key) {
        case Key::Quit:
            return Outcome::Quit;
        case Key::Escape:
            return escape();
        case Key::Enter:
            if (notice_.empty() && pressFocus(app_)) return Outcome::Continue;
            enter();
            return Outcome::Continue;
        case Key::Tab:
        case Key::BackTab:
            if (notice_.empty()) moveFocus(*layout, keyPress.key == Key::Tab ? 1 : -1);
            return Outcome::Continue;
        case Key::Left:
            arrow(-1);
            return Outcome::Continue;
        case Key::Right:
            arrow(1);
            return Outcome::Continue;
        case Key::Backspace:
            dropFocus();
            if (!panelUp) press(s.shortcut("Backspace"));
            return Outcome::Continue;
        case Key::Character:
            break;
    }
    if (keyPress.character == U' ') {
        if (notice_.empty()) pressFocus(app_);
        return Outcome::Continue;
    }
    const std::string letters = lettersOf(keyPress.character);
    if (letters.empty()) return Outcome::Continue;
    // The letter Q goes to its key while one is there to take it; otherwise q means Escape.
    if (letters == "Q" && (panelUp || s.shortcut("Q") < 0)) return escape();
    if (panelUp) {
        // A letter presses the control of the panel on top that has it as its shortcut (« Analyse »: A).
        if (const int top = s.topOverlay(); top >= 0 && notice_.empty())
            for (const int control : s.controlsUnder(top))
                if (nodeAt(s, control).shortcut == letters) return press(control), Outcome::Continue;
        return Outcome::Continue;
    }
    // A letter always types, whatever the focus was on; Enter is "Ok" again after it.
    dropFocus();
    for (char c : letters) waiting_.push_back(std::string(1, c));
    return Outcome::Continue;
}

void Controls::dropFocus() {
    if (const Layout* layout = app_.layout()) clearFocus(*layout);
}

Controls::Outcome Controls::answerQuit(const KeyPress& keyPress) {
    if (keyPress.key == Key::Character) {
        const std::string letters = lettersOf(keyPress.character);
        if (letters == "O" || letters == "Y") return Outcome::Quit;
        if (letters == "N") askingToQuit_ = false;
    } else if (keyPress.key == Key::Escape || keyPress.key == Key::Enter) {
        askingToQuit_ = false;
    }
    // Any other key leaves the question up: nothing behind it is pressed meanwhile.
    return Outcome::Continue;
}

void Controls::pressWaitingLetter() {
    if (waiting_.empty()) return;
    const std::string letter = waiting_.front();
    waiting_.pop_front();
    press(scene().shortcut(letter));
}

Controls::Outcome Controls::escape() {
    if (!notice_.empty()) {
        notice_.clear();
        return Outcome::Continue;
    }
    const Scene& s = scene();
    const int top = s.topOverlay();
    if (top < 0) {
        // Quitting by Escape is asked first: an Escape can come from a stray key.
        askingToQuit_ = true;
        return Outcome::Continue;
    }
    const SceneNode& panel = nodeAt(s, top);
    if (!panel.scrollable) {
        // A panel that no press closes stays: Escape on a panel never quits.
        press(s.overlayCloser());
    } else {
        const int last = static_cast<int>(panel.items.size()) - 1;
        UiObject* view = app_.tree()->resolve(panel.handle);
        if (panel.centredItem < last && view) {
            // Skipping the rules is at once, so the letters typed right after it are not lost.
            jumpScrollView(*app_.tree(), *view, last);
        } else if (const int control = pageControl(s, panel); control >= 0) {
            press(control);
        }
    }
    return Outcome::Continue;
}

void Controls::enter() {
    if (!notice_.empty()) {
        notice_.clear();
        return;
    }
    const Scene& s = scene();
    const int top = s.topOverlay();
    if (top < 0) {
        press(s.shortcut("Enter"));
        return;
    }
    const SceneNode& panel = nodeAt(s, top);
    if (!panel.scrollable) {
        press(s.overlayCloser());
    } else if (const int control = pageControl(s, panel); control >= 0) {
        press(control);
    } else {
        arrow(1);
    }
}

void Controls::arrow(int step) {
    if (!notice_.empty()) return;
    const Scene& s = scene();
    const int node = arrowScrollView(s);
    if (UiObject* view = node >= 0 ? app_.tree()->resolve(nodeAt(s, node).handle) : nullptr)
        stepScrollView(*app_.tree(), *view, step);
}

void Controls::click(const Hit& hit) {
    UiTree* tree = app_.tree();
    UiObject* target = tree ? tree->resolve(hit.target) : nullptr;
    if (!target) return;
    switch (hit.kind) {
        case Hit::Kind::None:
            return;
        case Hit::Kind::Press:
            (void)app_.press(target->name());
            return;
        case Hit::Kind::Snap:
            if (target->scroll) snapScrollView(*target, hit.item);
            return;
    }
}

}  // namespace kestrum::tty
