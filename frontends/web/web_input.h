#pragma once
// The page's input to the game: the browser's events as the platform's commands
// (platform/commands.h), which decide what they do, as in the window and the terminal. Pointer
// positions come in canvas units; keys by the name the browser gives them ("Enter", "ArrowLeft",
// "Tab", "Shift+Tab", " ") or the text they type ("é"); a control the page activates without a
// pointer (a screen reader) by its node's id.

#include <string_view>

#include "platform/commands.h"

namespace kestrum::web {

// Motion beyond this many CSS pixels turns a press on a scroll view into a drag.
inline constexpr float kTapSlopPixels = 8;

class Input {
public:
    explicit Input(App& app) : commands_(app) {}

    // Canvas units per CSS pixel, for the distance that turns a press into a drag.
    void setUnitsPerPixel(float units) { commands_.gesture().setTapSlop(kTapSlopPixels * units); }

    void pointer(Command::Kind kind, float x, float y, double ms) {
        commands_.apply(Command::pointer(kind, x, y, ms));
    }
    void key(std::string_view key);
    // The node `id` activated without a pointer: pressed, or centred for a selector item, unless
    // an overlay covers it.
    void activate(std::string_view id) { commands_.apply(Command::activate(commands_.handleOf(id))); }

    bool pointerDown() const { return commands_.gesture().pointerDown(); }
    bool dragging() const { return commands_.gesture().dragging(); }
    UiHandle held() const { return commands_.gesture().held(); }

private:
    Commands commands_;
};

}  // namespace kestrum::web
