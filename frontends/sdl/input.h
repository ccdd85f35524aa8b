#pragma once
// Window input to the game: a click or touch presses the topmost live control under it, a tap on
// an item of a scroll view brings that item to the centre, a drag moves the scroll view under it,
// the wheel and the arrow keys step a scroll view, and the physical keyboard presses the
// on-screen keys by name. Tab and Shift+Tab move the focus ring over the controls on screen
// (platform/focus.h), and Enter or Space presses the focused one; typing takes the focus off.

#include <SDL.h>

#include <deque>
#include <string>

#include "frontends/sdl/viewport.h"
#include "platform/app.h"
#include "platform/placement.h"

namespace kestrum::sdl {

class Input {
public:
    Input(App& app, const Placement& placement) : app_(app), placement_(placement) {}

    // The mapping of the frame on screen: window points times `pixelsPerPoint` are pixels.
    void setView(const Viewport& view, float pixelsPerPoint) {
        view_ = view;
        pixelsPerPoint_ = pixelsPerPoint;
    }

    void handle(const SDL_Event& event);

    // Presses reach the game one a frame, in order: a screen takes a typed letter in its
    // per-frame step, so two letters in one frame would leave only the second. Returns whether
    // one was delivered.
    bool deliverPress();
    bool pressesPending() const { return !presses_.empty(); }

    bool pointerDown() const { return down_; }
    bool dragging() const { return dragging_; }
    bool quitAsked() const { return quit_; }
    // The tree was replaced: what the pointer held and the presses still waiting were for the old one.
    void forgetTree();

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
    void step(UiObject* view, int direction);
    UiObject* nearestScrollView(float px, float py) const;
    UiObject* firstScrollView() const;
    void closeTopPanel();
    void press(const std::string& name);
    // Enter or Space on the focused control; false when nothing is focused.
    bool pressFocus();

    App& app_;
    const Placement& placement_;
    Viewport view_;
    float pixelsPerPoint_ = 1;

    bool down_ = false;
    bool dragging_ = false;
    bool quit_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0;  // pixels
    UiObject* control_ = nullptr;                // pressed when a tap on a scroll view ends
    UiObject* tapped_ = nullptr;                 // what a tap on a scroll view landed on
    UiObject* scroll_ = nullptr;
    std::deque<Sample> samples_;
    std::deque<std::string> presses_;
};

}  // namespace kestrum::sdl
