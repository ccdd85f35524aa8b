#pragma once
// One pointer, mouse or touch, on the scene: what a press, a drag and a release mean. Front-ends
// report positions in canvas units (through `Commands`); this decides.
//
//   - a press on a control presses it at once, unless it lies on a scroll view;
//   - on a scroll view a press waits: moving further than the tap slop makes it a drag that moves
//     the view with the pointer, and the release flings it with the pointer's velocity over the
//     last 80 ms; a release within the slop is a tap, which presses the control under it, centres
//     the selector item under it, or turns a carousel's page from its left or right third;
//   - on a panel holding a list (controls with the shortcuts kListUp and kListDown), a press waits
//     too: a release further than the list's swipe from where it began is a swipe, which presses
//     the list's control of its way when it goes up or down more than across (a swipe up brings
//     the rows below); a shorter one is a tap on what it began on;
//   - what lies beneath the overlay on top is never reached;
//   - a press takes the keyboard's focus ring off.
//
// Between events it holds handles only, which a replaced tree invalidates.

#include <deque>

#include "platform/scene_view.h"

namespace kestrum {

class App;

class PointerGesture {
public:
    explicit PointerGesture(App& app) : app_(app) {}

    // The distance, in canvas units, that turns a press on a scroll view into a drag (the
    // front-end's few points or pixels, scaled to the canvas).
    void setTapSlop(float canvasUnits) { slop_ = canvasUnits; }
    // How far a release on a list must be from its press, up or down, to scroll it (canvas units).
    static constexpr float kListSwipe = 60;

    void down(const Scene& scene, float x, float y, double ms);
    void move(float x, float y, double ms);
    void up(const Scene& scene, float x, float y, double ms);
    void cancel();

    bool pointerDown() const { return down_; }
    bool dragging() const { return dragging_; }
    // The control the pointer holds down (drawn in its pressed colour), if any.
    UiHandle held() const { return down_ ? held_ : UiHandle{}; }

private:
    struct Sample {
        double ms;
        float x;
    };
    void forget();
    bool swipedList(float x, float y);
    UiObject* resolve(UiHandle handle) const;

    App& app_;
    float slop_ = 8;
    bool down_ = false;
    bool dragging_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0;
    UiHandle control_;  // pressed when a tap on a scroll view ends
    UiHandle tapped_;   // what a tap on a scroll view landed on
    UiHandle scroll_;
    UiHandle held_;
    // A list's two controls while a press on its panel waits to be a tap or a swipe.
    UiHandle listUp_, listDown_;
    std::deque<Sample> samples_;
};

}  // namespace kestrum
