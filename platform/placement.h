#pragma once
// Where the live objects of a tree land on the canvas, for front-ends that draw them or hit-test a
// pointer against them. An object's position is its centre relative to its parent's centre (y
// down), multiplied through the scales of its ancestors; its own scale applies to it and its
// subtree about its centre. An object with `centreContent` shifts its children so that the
// bounding box of the live ones sits in its middle.
//
// The canvas takes the shape of the screen. The layout places its objects on a reference canvas
// (portrait, and landscape where it has one); on a canvas of another shape every box grows by what
// the canvas gained, and each object follows its parent's box by its anchors: it keeps its distance
// to the centre, to the top or left edge, to the bottom or right edge, or it stretches with the
// box. An object with a fit scales its children, all alike, so that their content (times the
// object's own scale) fills its box, up to the fit's largest scale; inside it the children's box
// is the fitted one. Without a fit, on the reference canvas, every object is where the layout put it.

#include <map>
#include <vector>

#include "platform/ui.h"

namespace kestrum {

// The canvas, and the reference canvas of the layout it is drawn from.
struct CanvasShape {
    float width = 1080, height = 1920;
    float referenceWidth = 1080, referenceHeight = 1920;
    bool landscape = false;  // the layout's landscape arrangements apply

    // The canvas of a screen `screenWidth` x `screenHeight` (any unit): the reference grown along
    // one axis to the screen's aspect, so that the whole reference always fits in it.
    static CanvasShape around(float referenceWidth, float referenceHeight, float screenWidth,
                              float screenHeight, bool landscape = false);
};

struct PlacedObject {
    UiObject* object = nullptr;
    float centreX = 0, centreY = 0;     // canvas units
    float width = 0, height = 0;        // drawn size: the object's box times the scales above it
    float scaleX = 1, scaleY = 1;       // product of the object's scale and its ancestors'
    float hitWidth = 0, hitHeight = 0;  // the area a press reaches: at least the drawn size

    bool contains(float x, float y) const;
    bool reaches(float x, float y) const;  // within the hit area
};

class Placement {
public:
    // The live objects in draw order (tree order: later ones are drawn over earlier ones).
    const std::vector<PlacedObject>& place(const UiTree& tree, const CanvasShape& canvas);
    // On a canvas of the reference's own shape.
    const std::vector<PlacedObject>& place(const UiTree& tree, float canvasWidth, float canvasHeight) {
        return place(tree, CanvasShape{canvasWidth, canvasHeight, canvasWidth, canvasHeight, false});
    }
    const std::vector<PlacedObject>& objects() const { return placed_; }

    // The topmost placed object whose hit area holds the point and that stops a pointer: one with
    // an image, a button or a scroll view. Null over empty background.
    const PlacedObject* hit(float x, float y) const;
    const PlacedObject* find(const UiObject* object) const;

    // Forgets the remembered centring shifts; call it when the tree is replaced.
    void forget() { centring_.clear(); }

private:
    struct Centring {
        std::vector<bool> liveChildren;
        float dx = 0, dy = 0;
        float width = 0, height = 0;  // of the live children's bounding box
    };
    // What the children of an object are placed in: its placed centre and scale, and how much its
    // box grew beyond its reference size (in the children's units).
    struct Frame {
        float centreX = 0, centreY = 0;
        float scaleX = 1, scaleY = 1;
        float growX = 0, growY = 0;
    };
    void placeChildren(const UiObject& parent, const Frame& frame, bool landscape);
    const Centring& centringOf(const UiObject& object);

    std::vector<PlacedObject> placed_;
    std::map<const UiObject*, Centring> centring_;
};

// The object itself or its nearest ancestor with a button (the control a press on it reaches).
UiObject* controlOf(UiObject* object);
// The object itself or its nearest ancestor with a scroll view.
UiObject* scrollViewAround(UiObject* object);

}  // namespace kestrum
