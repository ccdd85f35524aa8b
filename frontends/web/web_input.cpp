#include "frontends/web/web_input.h"

#include <cmath>

#include "platform/scroll_view.h"
#include "platform/text_input.h"

namespace kestrum::web {

namespace {

// Motion beyond this many CSS pixels turns a press on a scroll view into a drag.
constexpr float kTapSlop = 8;
// The fling velocity is the pointer's over this last stretch of the drag.
constexpr double kVelocityWindowMs = 80;
constexpr std::size_t kMaxPendingPresses = 32;

}  // namespace

void Input::press(const std::string& name) {
    if (presses_.size() < kMaxPendingPresses) presses_.push_back(name);
}

bool Input::deliverPress() {
    if (presses_.empty()) return false;
    const std::string name = std::move(presses_.front());
    presses_.pop_front();
    (void)app_.press(name);
    return true;
}

void Input::forgetTree() {
    forgetPointer();
    presses_.clear();
}

void Input::forgetPointer() {
    down_ = dragging_ = false;
    control_ = scroll_ = tapped_ = nullptr;
    samples_.clear();
}

void Input::pointerDown(float x, float y, double ms) {
    forgetPointer();
    const PlacedObject* top = placement_.hit(x, y);
    if (!top) return;
    down_ = true;
    startX_ = lastX_ = x;
    startY_ = y;
    UiObject* control = controlOf(top->object);
    scroll_ = scrollViewAround(top->object);
    if (scroll_) {
        // Over a scroll view a press waits to see whether it is a tap or the start of a drag.
        control_ = control;
        tapped_ = top->object;
        samples_.push_back({ms, x});
    } else if (control) {
        press(control->name());
    }
}

void Input::pointerMove(float x, float y, double ms) {
    if (!down_ || !scroll_) return;
    if (!dragging_) {
        if (std::hypot(x - startX_, y - startY_) < kTapSlop * unitsPerPixel_) return;
        dragging_ = true;
    }
    dragScrollView(*scroll_, x - lastX_);
    lastX_ = x;
    samples_.push_back({ms, x});
    while (samples_.size() > 2 && ms - samples_.front().ms > kVelocityWindowMs) samples_.pop_front();
}

void Input::pointerUp(float x, float y, double ms) {
    if (!down_) return;
    if (dragging_ && scroll_) {
        pointerMove(x, y, ms);
        float velocity = 0;
        const Sample& first = samples_.front();
        if (ms > first.ms && ms - first.ms <= 2 * kVelocityWindowMs)
            velocity = static_cast<float>((x - first.x) * 1000.0 / (ms - first.ms));
        releaseScrollView(*scroll_, velocity);
    } else if (control_) {
        press(control_->name());
    } else if (scroll_ && tapped_ && app_.tree()) {
        // A tap on an item brings it to the centre; the screen then reacts as to a drag there.
        if (const int item = scrollItemOf(*app_.tree(), *scroll_, *tapped_); item >= 0)
            snapScrollView(*scroll_, item);
    }
    forgetPointer();
}

void Input::pressShortcut(std::string_view key) {
    const Layout* layout = app_.layout();
    if (!view_ || !layout) return;
    const Scene& scene = view_->read(*layout);
    if (const int node = scene.shortcut(key); node >= 0)
        press(std::string(scene.nodes[static_cast<std::size_t>(node)].id));
}

void Input::pointerCancel() {
    if (dragging_ && scroll_) releaseScrollView(*scroll_, 0);
    forgetPointer();
}

void Input::key(std::string_view key) {
    if (key == "Enter" || key == "Backspace") {
        pressShortcut(key);
    } else if (key == "ArrowLeft") {
        step(-1);
    } else if (key == "ArrowRight") {
        step(1);
    } else if (key == "Escape") {
        closeTopOverlay();
    } else {
        for (char letter : keyboardLetters(key)) pressShortcut(std::string_view(&letter, 1));
    }
}

void Input::step(int direction) {
    UiTree* tree = app_.tree();
    if (!tree) return;
    for (const PlacedObject& p : placement_.objects()) {
        if (p.object->scroll) {
            stepScrollView(*tree, *p.object, direction);
            return;
        }
    }
}

// Escape closes what covers the screen, as in the window: the advertisement by its close
// button, an end panel by a press on it.
void Input::closeTopOverlay() {
    const Layout* layout = app_.layout();
    if (!view_ || !layout) return;
    const Scene& scene = view_->read(*layout);
    if (const int closer = scene.overlayCloser(); closer >= 0)
        press(std::string(scene.nodes[static_cast<std::size_t>(closer)].id));
}

}  // namespace kestrum::web
