#include "frontends/web/web_input.h"

#include <algorithm>
#include <cmath>

#include "platform/text_input.h"
#include "platform/scroll_view.h"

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
    control_ = scroll_ = nullptr;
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
    }
    forgetPointer();
}

void Input::pointerCancel() {
    if (dragging_ && scroll_) releaseScrollView(*scroll_, 0);
    forgetPointer();
}

void Input::key(std::string_view key) {
    if (key == "Enter") {
        press("Ok");
    } else if (key == "Backspace") {
        press("Supp");
    } else if (key == "ArrowLeft") {
        step(-1);
    } else if (key == "ArrowRight") {
        step(1);
    } else if (key == "Escape") {
        closeTopPanel();
    } else {
        for (char letter : keyboardLetters(key)) press(std::string(1, letter));
    }
}

void Input::step(int direction) {
    UiTree* tree = app_.tree();
    if (!tree) return;
    UiObject* view = nullptr;
    for (const PlacedObject& p : placement_.objects()) {
        if (p.object->scroll) {
            view = p.object;
            break;
        }
    }
    if (!view) return;
    const ScrollPart& s = *view->scroll;
    // Successive steps count from where a snap under way is going, not from where it is now.
    int from = centredItem(*tree, *view);
    if (s.target && s.spacing > 0) from = static_cast<int>(std::lround(*s.target / s.spacing));
    const int last = scrollItemCount(*tree, *view) - 1;
    if (last < 0) return;
    snapScrollView(*view, std::clamp(from + direction, 0, last));
}

// Escape closes what covers the screen: the advertisement, else the topmost full-screen panel
// that a press closes (the end-of-game panels).
void Input::closeTopPanel() {
    const Layout* layout = app_.layout();
    if (!layout) return;
    const auto& objects = placement_.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const UiObject& o = *it->object;
        if (o.name() == App::kAdvertisementClose) {
            press(o.name());
            return;
        }
        const bool coversCanvas = std::fabs(it->width) >= layout->canvasWidth - 1 &&
                                  std::fabs(it->height) >= layout->canvasHeight - 1;
        if (coversCanvas && o.button && !o.button->operation.empty()) {
            press(o.name());
            return;
        }
    }
}

}  // namespace kestrum::web
