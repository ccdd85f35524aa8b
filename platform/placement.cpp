#include "platform/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum {

bool PlacedObject::contains(float x, float y) const {
    return std::fabs(x - centreX) <= std::fabs(width) * 0.5f &&
           std::fabs(y - centreY) <= std::fabs(height) * 0.5f;
}

const std::vector<PlacedObject>& Placement::place(const UiTree& tree, float canvasWidth, float canvasHeight) {
    placed_.clear();
    PlacedObject root;
    root.centreX = canvasWidth * 0.5f;
    root.centreY = canvasHeight * 0.5f;
    placeChildren(tree.root(), root);
    return placed_;
}

// The shift is worked out again only when the set of live children changes, so the shake and the
// pop of a row (which move and scale tiles for a moment) never drag the whole grid along. Sizes
// are taken before the children's scale for the same reason.
const Placement::Centring& Placement::centringOf(const UiObject& object) {
    std::vector<bool> live;
    live.reserve(object.childCount());
    for (const auto& c : object.children()) live.push_back(c->active());
    Centring& c = centring_[&object];
    if (c.liveChildren == live && !live.empty()) return c;
    c.liveChildren = std::move(live);
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const auto& child : object.children()) {
        if (!child->active()) continue;
        minX = std::min(minX, child->position.x - child->width * 0.5f);
        maxX = std::max(maxX, child->position.x + child->width * 0.5f);
        minY = std::min(minY, child->position.y - child->height * 0.5f);
        maxY = std::max(maxY, child->position.y + child->height * 0.5f);
    }
    c.dx = minX <= maxX ? -(minX + maxX) * 0.5f : 0.0f;
    c.dy = minY <= maxY ? -(minY + maxY) * 0.5f : 0.0f;
    return c;
}

void Placement::placeChildren(const UiObject& parent, const PlacedObject& at) {
    float dx = 0, dy = 0;
    if (parent.centreContent) {
        const Centring& c = centringOf(parent);
        dx = c.dx;
        dy = c.dy;
    }
    for (const auto& child : parent.children()) {
        if (!child->active()) continue;
        PlacedObject p;
        p.object = child.get();
        p.centreX = at.centreX + (child->position.x + dx) * at.scaleX;
        p.centreY = at.centreY + (child->position.y + dy) * at.scaleY;
        p.scaleX = at.scaleX * child->scale.x;
        p.scaleY = at.scaleY * child->scale.y;
        p.width = child->width * p.scaleX;
        p.height = child->height * p.scaleY;
        placed_.push_back(p);
        placeChildren(*child, p);
    }
}

const PlacedObject* Placement::hit(float x, float y) const {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const UiObject& o = *it->object;
        if ((o.image || o.button || o.scroll) && it->contains(x, y)) return &*it;
    }
    return nullptr;
}

const PlacedObject* Placement::find(const UiObject* object) const {
    for (const PlacedObject& p : placed_)
        if (p.object == object) return &p;
    return nullptr;
}

UiObject* controlOf(UiObject* object) {
    while (object && !object->button) object = object->parent();
    return object;
}

UiObject* scrollViewAround(UiObject* object) {
    while (object && !object->scroll) object = object->parent();
    return object;
}

}  // namespace kestrum
