/*
 * Turns a tree of UI objects into a flat list of boxes on the canvas, and answers pointer queries
 * from that list. The canvas shape fixes how much the root box gained over the reference; a walk
 * down from the root then hands each level its parent's centre, scale and growth. Hit tests and
 * lookups read the list of the last placing, so placing comes first, and the next placing
 * invalidates pointers into the list. The centring shifts outlive a placing, keyed by object
 * address.
 */
#include "platform/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum {

bool PlacedObject::contains(float x, float y) const {
    // Scales may be negative and mirror a box, so the size counts by its magnitude. Points on the
    // edge are inside.
    return std::fabs(x - centreX) <= std::fabs(width) * 0.5f &&
           std::fabs(y - centreY) <= std::fabs(height) * 0.5f;
}

bool PlacedObject::reaches(float x, float y) const {
    return std::fabs(x - centreX) <= std::max(std::fabs(width), hitWidth) * 0.5f &&
           std::fabs(y - centreY) <= std::max(std::fabs(height), hitHeight) * 0.5f;
}

CanvasShape CanvasShape::around(float referenceWidth, float referenceHeight, float screenWidth,
                                float screenHeight, bool landscape) {
    CanvasShape shape{referenceWidth, referenceHeight, referenceWidth, referenceHeight, landscape};
    // Written as a negation so that NaN sizes also end here, with the plain reference and no
    // growth.
    if (!(screenWidth > 0 && screenHeight > 0 && referenceWidth > 0 && referenceHeight > 0)) return shape;
    const float aspect = screenWidth / screenHeight;
    // With a 1080 x 1920 reference, a square screen has aspect 1 against 0.5625, so the canvas
    // becomes 1920 x 1920; a 1080 x 2400 screen keeps the width and gets height 2400.
    if (aspect > referenceWidth / referenceHeight)
        shape.width = referenceHeight * aspect;
    else
        shape.height = referenceWidth / aspect;
    return shape;
}

const std::vector<PlacedObject>& Placement::place(const UiTree& tree, const CanvasShape& canvas) {
    placed_.clear();
    Frame root;
    root.centreX = canvas.width * 0.5f;
    root.centreY = canvas.height * 0.5f;
    root.growX = canvas.width - canvas.referenceWidth;
    root.growY = canvas.height - canvas.referenceHeight;
    // The root only supplies the frame: it gets no entry in the list itself.
    placeChildren(tree.root(), root, canvas.landscape);
    return placed_;
}

// The shift is worked out again only when the set of live children changes, so the shake and the
// pop of a row (which move and scale tiles for a moment) never drag the whole grid along. Sizes
// are taken before the children's scale for the same reason, and from their own positions.
const Placement::Centring& Placement::centringOf(const UiObject& object) {
    std::vector<bool> live;
    live.reserve(object.childCount());
    for (const auto& c : object.children()) live.push_back(c->active());
    Centring& c = centring_[&object];
    if (c.liveChildren == live && !live.empty()) return c;
    c.liveChildren = std::move(live);
    // The bounds start inverted, so with no live child the minimum stays above the maximum and
    // shift and size become 0.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const auto& child : object.children()) {
        if (!child->active()) continue;
        minX = std::min(minX, child->position.x - child->width * 0.5f);
        maxX = std::max(maxX, child->position.x + child->width * 0.5f);
        minY = std::min(minY, child->position.y - child->height * 0.5f);
        maxY = std::max(maxY, child->position.y + child->height * 0.5f);
    }
    const bool any = minX <= maxX;
    // Live children 80 wide at x 0 and 100 span -40 to 140: the shift is -50 and the width 180.
    c.dx = any ? -(minX + maxX) * 0.5f : 0.0f;
    c.dy = minY <= maxY ? -(minY + maxY) * 0.5f : 0.0f;
    c.width = any ? maxX - minX : 0.0f;
    c.height = any ? maxY - minY : 0.0f;
    return c;
}

namespace {

// Along one axis: where the child's centre sits and how wide its box is, in its parent's units.
void follow(Anchor anchor, float grow, float& centre, float& size) {
    // If the parent grew by 840, its edges moved out by 420 each, so a child tied to one moves 420
    // with it; a stretched child keeps its centre and gains all 840.
    switch (anchor) {
        case Anchor::Start:
            centre -= grow * 0.5f;
            break;
        case Anchor::End:
            centre += grow * 0.5f;
            break;
        case Anchor::Stretch:
            size += grow;
            break;
        case Anchor::Centre:
            break;
    }
}

}  // namespace

void Placement::placeChildren(const UiObject& parent, const Frame& at, bool landscape) {
    float dx = 0, dy = 0;
    if (parent.centreContent) {
        const Centring& c = centringOf(parent);
        dx = c.dx;
        dy = c.dy;
    }
    for (const auto& child : parent.children()) {
        // An inactive child takes its whole subtree out of the list.
        if (!child->active()) continue;
        const Arrangement* other = landscape && child->landscape ? &*child->landscape : nullptr;
        const float width = other ? other->width : child->width;
        const float height = other ? other->height : child->height;
        const Fit& fit = other ? other->fit : child->fit;
        float x = (other ? other->position.x : child->position.x) + dx;
        float y = (other ? other->position.y : child->position.y) + dy;
        float boxWidth = width, boxHeight = height;
        follow(other ? other->anchorX : child->anchorX, at.growX, x, boxWidth);
        follow(other ? other->anchorY : child->anchorY, at.growY, y, boxHeight);

        PlacedObject p;
        p.object = child.get();
        // The offset is in the parent's units, so only the parent's scale applies to it, not the
        // child's own.
        p.centreX = at.centreX + x * at.scaleX;
        p.centreY = at.centreY + y * at.scaleY;
        p.scaleX = at.scaleX * child->scale.x;
        p.scaleY = at.scaleY * child->scale.y;
        p.width = boxWidth * p.scaleX;
        p.height = boxHeight * p.scaleY;
        p.hitWidth = std::max(std::fabs(p.width), child->hitWidth * std::fabs(p.scaleX));
        p.hitHeight = std::max(std::fabs(p.height), child->hitHeight * std::fabs(p.scaleY));
        placed_.push_back(p);

        Frame inner{p.centreX, p.centreY, p.scaleX, p.scaleY, boxWidth - width, boxHeight - height};
        if (fit.most > 0) {
            float contentWidth = fit.width, contentHeight = fit.height;
            // A fit without a size of its own measures the live children's bounding box if the
            // object centres them, else the object's ungrown box.
            if (!(contentWidth > 0 && contentHeight > 0)) {
                contentWidth = width;
                contentHeight = height;
                if (child->centreContent) {
                    const Centring& c = centringOf(*child);
                    contentWidth = c.width;
                    contentHeight = c.height;
                }
            }
            // The object's own scale (the grid's, larger for fewer letters) counts within the room.
            const float ownX = std::fabs(child->scale.x), ownY = std::fabs(child->scale.y);
            if (contentWidth > 0 && contentHeight > 0 && boxWidth > 0 && boxHeight > 0 && ownX > 0 &&
                ownY > 0) {
                // A 900 x 600 box with 300 x 300 content and own scale 1.5 allows 2 across and
                // 1.33 down, so the factor is 1.33 unless the fit's limit is lower.
                const float f = std::min(
                    {boxWidth / (contentWidth * ownX), boxHeight / (contentHeight * ownY), fit.most});
                inner.scaleX *= f;
                inner.scaleY *= f;
                // The box is converted to the children's units, so anchored children follow the
                // fitted box: at a total scale of 2, a 900 box is 450 wide to them.
                inner.growX = boxWidth / (f * ownX) - width;
                inner.growY = boxHeight / (f * ownY) - height;
            }
        }
        placeChildren(*child, inner, landscape);
    }
}

const PlacedObject* Placement::hit(float x, float y) const {
    // Backwards through the draw order, so the object drawn last wins where hit areas overlap.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const UiObject& o = *it->object;
        if ((o.image || o.button || o.scroll) && it->reaches(x, y)) return &*it;
    }
    return nullptr;
}

const PlacedObject* Placement::find(const UiObject* object) const {
    for (const PlacedObject& p : placed_)
        if (p.object == object) return &p;
    // Also the answer for the root and for objects that were inactive at the last placing.
    return nullptr;
}

// Null in gives null out, as does a chain without a button.
UiObject* controlOf(UiObject* object) {
    while (object && !object->button) object = object->parent();
    return object;
}

UiObject* scrollViewAround(UiObject* object) {
    while (object && !object->scroll) object = object->parent();
    return object;
}

}  // namespace kestrum
