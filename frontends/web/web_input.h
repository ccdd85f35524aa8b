#pragma once
// The page's input to the game, as the window takes it: a tap or click presses the topmost live
// control under it, a drag moves the scroll view under it and flings it when let go (a tap on one
// of its items centres it), the arrow keys step a scroll view, Escape closes the overlay on top,
// and the physical keyboard presses the key the scene gives for it (é -> E, œ -> OE, Enter,
// Backspace). Pointer positions come in canvas units.

#include <deque>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/placement.h"
#include "platform/scene_view.h"

namespace kestrum::web {

class Input {
public:
    Input(App& app, const Placement& placement) : app_(app), placement_(placement) {}

    // Canvas units per CSS pixel, for the distance that turns a press into a drag.
    void setUnitsPerPixel(float units) { unitsPerPixel_ = units; }

    void pointerDown(float x, float y, double ms);
    void pointerMove(float x, float y, double ms);
    void pointerUp(float x, float y, double ms);
    void pointerCancel();
    // The scene the keys are looked up in (read afresh at each key).
    void setView(SceneView& view) { view_ = &view; }
    // A key by the name the browser gives it: "Enter", "Backspace", "ArrowLeft", "ArrowRight",
    // "Escape", or the text it types ("é").
    void key(std::string_view key);
    // A control activated without a pointer (a focused button, a screen reader).
    void activate(const std::string& name) { press(name); }

    // Presses reach the game one a frame, in order, as in the window.
    bool deliverPress();
    bool pressesPending() const { return !presses_.empty(); }
    bool pointerDown() const { return down_; }
    bool dragging() const { return dragging_; }
    void forgetTree();

private:
    struct Sample {
        double ms;
        float x;
    };
    void forgetPointer();
    void press(const std::string& name);
    void pressShortcut(std::string_view key);
    void step(int direction);
    void closeTopOverlay();

    App& app_;
    const Placement& placement_;
    float unitsPerPixel_ = 1;
    bool down_ = false;
    bool dragging_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0;
    UiObject* control_ = nullptr;
    UiObject* scroll_ = nullptr;
    UiObject* tapped_ = nullptr;
    SceneView* view_ = nullptr;
    std::deque<Sample> samples_;
    std::deque<std::string> presses_;
};

}  // namespace kestrum::web
