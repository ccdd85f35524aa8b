#pragma once
// The name of a control, shown where the mouse pointer rests on it: in a window nothing else says
// what ★, ▮ or ↻ do, nor that « 9 » is the grid of 9 letters. The tip comes once the pointer has
// stayed still over a control for a moment, and goes as it moves off, presses or a key is typed.
// Only a name that says more than the control's own text is shown (never on a letter key or a
// tile).

#include <optional>
#include <string>

#include "platform/scene_view.h"

namespace kestrum::sdl {

class Tooltip {
public:
    static constexpr double kRestSeconds = 0.6;

    // The pointer moved to canvas point (x, y) at `now`.
    void moved(float x, float y, double now);
    // A press, a key, the wheel or the pointer leaving the window: no tip until it moves again.
    void dismiss() { tracking_ = false; }

    // Seconds until a tip may be due, or none when none waits (none shown, or shown already).
    std::optional<double> dueIn(double now) const;

    struct Tip {
        int node;  // the control, in the scene's nodes
        std::string text;
    };
    // The tip due at `now` in `scene`, if any.
    std::optional<Tip> shown(const Scene& scene, double now) const;

private:
    bool tracking_ = false;
    float x_ = 0, y_ = 0;
    double since_ = 0;
};

}  // namespace kestrum::sdl
