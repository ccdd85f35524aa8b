#include "frontends/sdl/input.h"

#include <cmath>
#include <limits>

#include "platform/focus.h"
#include "platform/scroll_view.h"
#include "platform/text_input.h"

namespace kestrum::sdl {

namespace {

// Motion beyond this many window points turns a press on a scroll view into a drag.
constexpr float kTapSlop = 8;
// The fling velocity is the pointer's over this last stretch of the drag.
constexpr Uint32 kVelocityWindowMs = 80;
// Presses beyond this many waiting are dropped (a key held down faster than frames are drawn).
constexpr std::size_t kMaxPendingPresses = 32;

}  // namespace

UiObject* Input::resolve(UiHandle handle) const {
    UiTree* tree = app_.tree();
    return tree ? tree->resolve(handle) : nullptr;
}

const Scene* Input::current() const {
    // A scene drawn from a tree that has been replaced since holds views into the old one.
    const UiTree* tree = app_.tree();
    return tree && scene_.scene().generation == tree->generation() ? &scene_.scene() : nullptr;
}

void Input::press(UiHandle control) {
    if (control && presses_.size() < kMaxPendingPresses) presses_.push_back(control);
}

void Input::pressShortcut(std::string_view key) {
    const Scene* scene = current();
    if (!scene) return;
    if (const int node = scene->shortcut(key); node >= 0)
        press(scene->nodes[static_cast<std::size_t>(node)].handle);
}

bool Input::deliverPress() {
    while (!presses_.empty()) {
        const UiHandle control = presses_.front();
        presses_.pop_front();
        if (UiObject* object = resolve(control)) {
            (void)app_.press(object->name());
            return true;
        }
    }
    return false;
}

void Input::forgetPointer() {
    down_ = dragging_ = false;
    control_ = scroll_ = tapped_ = held_ = {};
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
            step(nearestScrollView(static_cast<float>(x) * pixelsPerPoint_,
                                   static_cast<float>(y) * pixelsPerPoint_),
                 amount > 0 ? 1 : -1);
            break;
        }
        case SDL_TEXTINPUT:
            for (char letter : keyboardLetters(e.text.text)) {
                // Typing goes to the grid, whatever the focus was on: Enter is "Ok" again.
                if (const Layout* layout = app_.layout()) clearFocus(*layout);
                pressShortcut(std::string_view(&letter, 1));
            }
            break;
        case SDL_KEYDOWN:
            key(e.key);
            break;
        default:
            break;
    }
}

void Input::pointerPressed(float px, float py, Uint32 time) {
    forgetPointer();
    if (!current()) return;
    const Scene& scene = *current();
    const int top = scene.hit(view_.toCanvasX(px), view_.toCanvasY(py));
    if (top < 0) return;
    down_ = true;
    startX_ = lastX_ = px;
    startY_ = py;
    auto handleOf = [&](int node) {
        return node >= 0 ? scene.nodes[static_cast<std::size_t>(node)].handle : UiHandle{};
    };
    const UiHandle control = handleOf(scene.controlOf(top));
    held_ = control;
    scroll_ = handleOf(scene.scrollViewOf(top));
    if (scroll_) {
        // Over a scroll view a press waits to see whether it is a tap or the start of a drag.
        control_ = control;
        tapped_ = handleOf(top);
        samples_.push_back({time, view_.toCanvasX(px)});
    } else if (control) {
        press(control);
    }
}

void Input::pointerMoved(float px, float py, Uint32 time) {
    UiObject* scroll = resolve(scroll_);
    if (!scroll) return;
    if (!dragging_) {
        const float slop = kTapSlop * pixelsPerPoint_;
        if (std::hypot(px - startX_, py - startY_) < slop) return;
        dragging_ = true;
    }
    dragScrollView(*scroll, (px - lastX_) / view_.scale);
    lastX_ = px;
    samples_.push_back({time, view_.toCanvasX(px)});
    while (samples_.size() > 2 && time - samples_.front().time > kVelocityWindowMs) samples_.pop_front();
}

void Input::pointerReleased(float px, float py, Uint32 time) {
    UiObject* scroll = resolve(scroll_);
    if (dragging_ && scroll) {
        pointerMoved(px, py, time);
        float velocity = 0;
        const Sample& first = samples_.front();
        if (time > first.time && time - first.time <= 2 * kVelocityWindowMs)
            velocity = (view_.toCanvasX(px) - first.x) * 1000.0f / static_cast<float>(time - first.time);
        releaseScrollView(*scroll, velocity);
    } else if (control_) {
        press(control_);
    } else if (UiObject* tapped = resolve(tapped_); scroll && tapped) {
        // A tap on an item brings it to the centre; the screen then reacts as to a drag there.
        if (const int item = scrollItemOf(*app_.tree(), *scroll, *tapped); item >= 0)
            snapScrollView(*scroll, item);
    }
    forgetPointer();
}

bool Input::pressFocus() {
    const Layout* layout = app_.layout();
    const UiObject* focused = layout ? currentFocus(*layout) : nullptr;
    if (!focused) return false;
    const FocusAction action = focusAction(*layout, *focused);
    if (action.kind == FocusAction::Kind::Press) press(layout->tree->handle(layout->tree->find(action.name)));
    if (action.kind == FocusAction::Kind::Snap)
        if (UiObject* view = layout->tree->find(action.name); view && view->scroll)
            snapScrollView(*view, action.item);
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
        case SDLK_SPACE:
            pressFocus();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!pressFocus()) pressShortcut("Enter");
            break;
        case SDLK_BACKSPACE:
            if (layout) clearFocus(*layout);
            pressShortcut("Backspace");
            break;
        case SDLK_LEFT:
            step(firstScrollView(), -1);
            break;
        case SDLK_RIGHT:
            step(firstScrollView(), 1);
            break;
        case SDLK_ESCAPE:
            if (!k.repeat) closeTopPanel();
            break;
        case SDLK_q:
            if (ctrl) quit_ = true;
            break;
        default:
            break;
    }
}

void Input::step(UiHandle handle, int direction) {
    if (UiObject* view = resolve(handle)) stepScrollView(*app_.tree(), *view, direction);
}

UiHandle Input::nearestScrollView(float px, float py) const {
    const float x = view_.toCanvasX(px), y = view_.toCanvasY(py);
    UiHandle best;
    float bestDistance = std::numeric_limits<float>::max();
    if (!current()) return best;
    for (const SceneNode& n : current()->nodes) {
        if (!n.scrollable) continue;
        const float dx = std::max(0.0f, std::fabs(x - n.centreX) - std::fabs(n.width) * 0.5f);
        const float dy = std::max(0.0f, std::fabs(y - n.centreY) - std::fabs(n.height) * 0.5f);
        const float d = std::hypot(dx, dy);
        // Later views are drawn over earlier ones, so they win a tie (both under the pointer).
        if (d <= bestDistance) {
            bestDistance = d;
            best = n.handle;
        }
    }
    return best;
}

UiHandle Input::firstScrollView() const {
    if (!current()) return {};
    for (const SceneNode& n : current()->nodes)
        if (n.scrollable) return n.handle;
    return {};
}

// Escape closes the overlay on top: the advertisement by its close button, an end panel by a
// press on it; the rules carousel stays.
void Input::closeTopPanel() {
    if (const Scene* scene = current(); scene && scene->overlayCloser() >= 0)
        press(scene->nodes[static_cast<std::size_t>(scene->overlayCloser())].handle);
}

}  // namespace kestrum::sdl
