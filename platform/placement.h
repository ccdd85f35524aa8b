#pragma once
// Where the live objects of a tree land on the reference canvas, for front-ends that draw them or
// hit-test a pointer against them. An object's position is its centre relative to its parent's
// centre (y down), multiplied through the scales of its ancestors; its own scale applies to it and
// its subtree about its centre. An object with `centreContent` shifts its children so that the
// bounding box of the live ones sits in its middle.

#include <map>
#include <vector>

#include "platform/ui.h"

namespace kestrum {

struct PlacedObject {
    UiObject* object = nullptr;
    float centreX = 0, centreY = 0;  // canvas units
    float width = 0, height = 0;     // drawn size: the object's size times the scales above it
    float scaleX = 1, scaleY = 1;    // product of the object's scale and its ancestors'

    bool contains(float x, float y) const;
};

class Placement {
public:
    // The live objects in draw order (tree order: later ones are drawn over earlier ones).
    const std::vector<PlacedObject>& place(const UiTree& tree, float canvasWidth, float canvasHeight);
    const std::vector<PlacedObject>& objects() const { return placed_; }

    // The topmost placed object under the point that stops a pointer: one with an image, a button
    // or a scroll view. Null over empty background.
    const PlacedObject* hit(float x, float y) const;
    const PlacedObject* find(const UiObject* object) const;

    // Forgets the remembered centring shifts; call it when the tree is replaced.
    void forget() { centring_.clear(); }

private:
    struct Centring {
        std::vector<bool> liveChildren;
        float dx = 0, dy = 0;
    };
    void placeChildren(const UiObject& parent, const PlacedObject& at);
    const Centring& centringOf(const UiObject& object);

    std::vector<PlacedObject> placed_;
    std::map<const UiObject*, Centring> centring_;
};

// The object itself or its nearest ancestor with a button (the control a press on it reaches).
UiObject* controlOf(UiObject* object);
// The object itself or its nearest ancestor with a scroll view.
UiObject* scrollViewAround(UiObject* object);

}  // namespace kestrum
