#pragma once
// Window input to the game: a click or touch presses the topmost live control under it, a tap on
// an item of a scroll view brings that item to the centre, a drag moves the scroll view under it,
// the wheel and the arrow keys step a scroll view, and the physical keyboard presses the
// on-screen keys it is the shortcut of. Tab and Shift+Tab move the focus ring over the controls on
// screen (platform/focus.h), and Enter or Space presses the focused one; typing takes the focus off.
//
// Everything is read from the scene last drawn; what a pointer holds between events are handles,
// which the next screen's tree invalidates.

#include <SDL.h>

#include <deque>
#include <string>
#include <string_view>

#include "frontends/sdl/viewport.h"
#include "platform/app.h"
#include "platform/scene_view.h"

namespace kestrum::sdl {

class Input {
public:
    Input(App& app, const SceneView& scene) : app_(app), scene_(scene) {}

    // The mapping of the frame on screen: window points times `pixelsPerPoint` are pixels.
    void setView(const Viewport& view, float pixelsPerPoint) {
        view_ = view;
        pixelsPerPoint_ = pixelsPerPoint;
    }

    void handle(const SDL_Event& event);

    // Presses reach the game one a frame, in order: a screen takes a typed letter in its
    // per-frame step, so two letters in one frame would leave only the second. Presses meant for
    // a screen that has been replaced since are dropped. Returns whether one was delivered.
    bool deliverPress();
    bool pressesPending() const { return !presses_.empty(); }

    bool pointerDown() const { return down_; }
    bool dragging() const { return dragging_; }
    bool quitAsked() const { return quit_; }
    // The control the pointer holds down (drawn in its pressed colour), if any.
    UiHandle held() const { return down_ ? held_ : UiHandle{}; }

private:
    struct Sample {
        Uint32 time;
        float x;  // canvas units
    };
    void forgetPointer();
    void pointerPressed(float px, float py, Uint32 time);
    void pointerMoved(float px, float py, Uint32 time);
    void pointerReleased(float px, float py, Uint32 time);
    void key(const SDL_KeyboardEvent& key);
    void step(UiHandle view, int direction);
    UiHandle nearestScrollView(float px, float py) const;
    UiHandle firstScrollView() const;
    void closeTopPanel();
    void press(UiHandle control);
    // Presses the node that a physical key is the shortcut of.
    void pressShortcut(std::string_view key);
    // Enter or Space on the focused control; false when nothing is focused.
    bool pressFocus();
    UiObject* resolve(UiHandle handle) const;
    // The scene last drawn, while it is still of the current tree.
    const Scene* current() const;

    App& app_;
    const SceneView& scene_;
    Viewport view_;
    float pixelsPerPoint_ = 1;

    bool down_ = false;
    bool dragging_ = false;
    bool quit_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0;  // pixels
    UiHandle control_;                           // pressed when a tap on a scroll view ends
    UiHandle tapped_;                            // what a tap on a scroll view landed on
    UiHandle scroll_;
    UiHandle held_;  // the control under the pointer when it went down
    std::deque<Sample> samples_;
    std::deque<UiHandle> presses_;
};

}  // namespace kestrum::sdl
