#include "frontends/sdl/input.h"

#include <cmath>
#include <limits>

#include "platform/focus.h"
#include "platform/text_input.h"
#include "platform/scroll_view.h"

namespace kestrum::sdl {

namespace {

// Motion beyond this many window points turns a press on a scroll view into a drag.
constexpr float kTapSlop = 8;
// The fling velocity is the pointer's over this last stretch of the drag.
constexpr Uint32 kVelocityWindowMs = 80;
// Presses beyond this many waiting are dropped (a key held down faster than frames are drawn).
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

void Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointerPressed(static_cast<float>(e.button.x) * pixelsPerPoint_,
                               static_cast<float>(e.button.y) * pixelsPerPoint_, e.button.timestamp);
            break;
        case SDL_MOUSEMOTION:
            if (down_)
                pointerMoved(static_cast<float>(e.motion.x) * pixelsPerPoint_,
                             static_cast<float>(e.motion.y) * pixelsPerPoint_, e.motion.timestamp);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && down_)
                pointerReleased(static_cast<float>(e.button.x) * pixelsPerPoint_,
                                static_cast<float>(e.button.y) * pixelsPerPoint_, e.button.timestamp);
            break;
        case SDL_MOUSEWHEEL: {
            const int amount = e.wheel.x != 0 ? e.wheel.x : -e.wheel.y;
            if (amount == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            step(nearestScrollView(static_cast<float>(x) * pixelsPerPoint_, static_cast<float>(y) * pixelsPerPoint_),
                 amount > 0 ? 1 : -1);
            break;
        }
        case SDL_TEXTINPUT:
            for (char letter : keyboardLetters(e.text.text)) {
                // Typing goes to the grid, whatever the focus was on: Enter is "Ok" again.
                if (const Layout* layout = app_.layout()) clearFocus(*layout);
                press(std::string(1, letter));
            }
            break;
        case SDL_KEYDOWN: key(e.key); break;
        default: break;
    }
}

void Input::pointerPressed(float px, float py, Uint32 time) {
    forgetPointer();
    const PlacedObject* top = placement_.hit(view_.toCanvasX(px), view_.toCanvasY(py));
    if (!top) return;
    down_ = true;
    startX_ = lastX_ = px;
    startY_ = py;
    UiObject* control = controlOf(top->object);
    scroll_ = scrollViewAround(top->object);
    if (scroll_) {
        // Over a scroll view a press waits to see whether it is a tap or the start of a drag.
        control_ = control;
        tapped_ = top->object;
        samples_.push_back({time, view_.toCanvasX(px)});
    } else if (control) {
        press(control->name());
    }
}

void Input::pointerMoved(float px, float py, Uint32 time) {
    if (!scroll_) return;
    if (!dragging_) {
        const float slop = kTapSlop * pixelsPerPoint_;
        if (std::hypot(px - startX_, py - startY_) < slop) return;
        dragging_ = true;
    }
    dragScrollView(*scroll_, (px - lastX_) / view_.scale);
    lastX_ = px;
    samples_.push_back({time, view_.toCanvasX(px)});
    while (samples_.size() > 2 && time - samples_.front().time > kVelocityWindowMs) samples_.pop_front();
}

void Input::pointerReleased(float px, float py, Uint32 time) {
    if (dragging_ && scroll_) {
        pointerMoved(px, py, time);
        float velocity = 0;
        const Sample& first = samples_.front();
        if (time > first.time && time - first.time <= 2 * kVelocityWindowMs)
            velocity = (view_.toCanvasX(px) - first.x) * 1000.0f / static_cast<float>(time - first.time);
        releaseScrollView(*scroll_, velocity);
    } else if (control_) {
        press(control_->name());
    } else if (scroll_ && tapped_ && app_.tree()) {
        // A tap on an item brings it to the centre; the screen then reacts as to a drag there.
        if (const int item = scrollItemOf(*app_.tree(), *scroll_, *tapped_); item >= 0) snapScrollView(*scroll_, item);
    }
    forgetPointer();
}

bool Input::pressFocus() {
    const Layout* layout = app_.layout();
    const UiObject* focused = layout ? currentFocus(*layout) : nullptr;
    if (!focused) return false;
    const FocusAction action = focusAction(*layout, *focused);
    if (action.kind == FocusAction::Kind::Press) press(action.name);
    if (action.kind == FocusAction::Kind::Snap)
        if (UiObject* view = layout->tree->find(action.name); view && view->scroll) snapScrollView(*view, action.item);
    return true;
}

void Input::key(const SDL_KeyboardEvent& k) {
    const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    const Layout* layout = app_.layout();
    switch (k.keysym.sym) {
        case SDLK_TAB:
            if (layout) moveFocus(*layout, shift ? -1 : 1);
            break;
        case SDLK_SPACE: pressFocus(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!pressFocus()) press("Ok");
            break;
        case SDLK_BACKSPACE:
            if (layout) clearFocus(*layout);
            press("Supp");
            break;
        case SDLK_LEFT: step(firstScrollView(), -1); break;
        case SDLK_RIGHT: step(firstScrollView(), 1); break;
        case SDLK_ESCAPE:
            if (!k.repeat) closeTopPanel();
            break;
        case SDLK_q:
            if (ctrl) quit_ = true;
            break;
        default: break;
    }
}

void Input::step(UiObject* view, int direction) {
    UiTree* tree = app_.tree();
    if (!view || !tree) return;
    const ScrollPart& s = *view->scroll;
    // Successive steps count from where a snap under way is going, not from where it is now.
    int from = centredItem(*tree, *view);
    if (s.target && s.spacing > 0) from = static_cast<int>(std::lround(*s.target / s.spacing));
    const int last = scrollItemCount(*tree, *view) - 1;
    if (last < 0) return;
    snapScrollView(*view, std::clamp(from + direction, 0, last));
}

UiObject* Input::nearestScrollView(float px, float py) const {
    const float x = view_.toCanvasX(px), y = view_.toCanvasY(py);
    UiObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const PlacedObject& p : placement_.objects()) {
        if (!p.object->scroll) continue;
        const float dx = std::max(0.0f, std::fabs(x - p.centreX) - std::fabs(p.width) * 0.5f);
        const float dy = std::max(0.0f, std::fabs(y - p.centreY) - std::fabs(p.height) * 0.5f);
        const float d = std::hypot(dx, dy);
        // Later views are drawn over earlier ones, so they win a tie (both under the pointer).
        if (d <= bestDistance) {
            bestDistance = d;
            best = p.object;
        }
    }
    return best;
}

UiObject* Input::firstScrollView() const {
    for (const PlacedObject& p : placement_.objects())
        if (p.object->scroll) return p.object;
    return nullptr;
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

}  // namespace kestrum::sdl
