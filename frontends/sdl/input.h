#pragma once
// Window input to the game: SDL's events become the platform's commands (platform/commands.h),
// which decide what they do. Mouse and touch report the pointer's canvas position; typed text
// folds to letters (platform/text_input.h); Enter, Backspace, Escape, the arrows, Tab and
// Shift+Tab, and Space (the focused control) are their commands; the wheel turns like the arrows
// over a scroll view (and anywhere in the rules);
// Ctrl+Q quits.

#include <SDL.h>

#include <utility>

#include "frontends/sdl/viewport.h"
#include "platform/commands.h"

namespace kestrum::sdl {

// Motion beyond this many window points turns a press on a scroll view into a drag.
inline constexpr float kTapSlopPoints = 8;

class Input {
public:
    explicit Input(App& app) : app_(app), commands_(app) {}

    // The mapping of the frame on screen: window points times `pixelsPerPoint` are pixels.
    void setView(const Viewport& view, float pixelsPerPoint);

    void handle(const SDL_Event& event);

    bool pointerDown() const { return commands_.gesture().pointerDown(); }
    // The canvas point under window point (x, y).
    std::pair<float, float> canvasPoint(int x, int y) const;
    bool dragging() const { return commands_.gesture().dragging(); }
    bool quitAsked() const { return quit_; }
    // The control the pointer holds down (drawn in its pressed colour), if any.
    UiHandle held() const { return commands_.gesture().held(); }

private:
    void pointer(Command::Kind kind, int x, int y, Uint32 time);
    void key(const SDL_KeyboardEvent& key);
    // Whether the wheel turns something where the pointer is (a scroll view, or the rules).
    bool wheelTurns(int x, int y);
    void send(Command::Kind kind) { commands_.apply(Command::key(kind)); }

    App& app_;
    Commands commands_;
    Viewport view_;
    float pixelsPerPoint_ = 1;
    bool quit_ = false;
};

}  // namespace kestrum::sdl
