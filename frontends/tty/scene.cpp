/*
 * Reads a live UI tree for the terminal: places objects on the canvas, finds the panel on top, and
 * collects the controls that can be pressed. Whatever is drawn last wins, so the scroll view for
 * the arrow keys is looked for behind panels only when none is up.
 */
#include "frontends/tty/scene.h"

#include <functional>

namespace kestrum::tty {

CanvasPlace canvasPlace(const UiObject& object) {
    // The chain leaves out the root, which has no parent, so its own position and scale never
    // count. Going from the outermost ancestor inwards, each position is scaled by the ancestors
    // alone: a parent at x 100 with scale 0.5 and a child at x 40 with scale 2 give x 120, scale
    // 1.
    std::vector<const UiObject*> chain;
    for (const UiObject* o = &object; o && o->parent(); o = o->parent()) chain.push_back(o);
    CanvasPlace place;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UiObject& o = **it;
        place.x += o.position.x * place.scale;
        place.y += o.position.y * place.scale;
        place.scale *= o.scale.x;
    }
    return place;
}

bool isPanel(const Layout& layout, const UiObject& object) {
    return object.image && object.width >= layout.canvasWidth * 0.95f &&
           object.height >= layout.canvasHeight * 0.95f;
}

UiObject* topPanel(const Layout& layout) {
    UiObject* top = nullptr;
    if (!layout.tree) return nullptr;
    layout.tree->forEach([&](UiObject& o) {
        if (isPanel(layout, o) && o.live()) top = &o;
    });
    return top;
}

UiObject* arrowScrollView(const Layout& layout) {
    if (UiObject* panel = topPanel(layout)) return panel->scroll ? panel : nullptr;
    UiObject* found = nullptr;
    layout.tree->forEach([&](UiObject& o) {
        if (!found && o.scroll && o.live()) found = &o;
    });
    return found;
}

std::string ownText(const UiObject& object) { return object.text ? object.text->text : std::string(); }

bool isControl(const UiObject& object) {
    return object.button && !object.button->operation.empty() && !ownText(object).empty();
}

std::vector<UiObject*> liveControlsUnder(const UiObject& object) {
    std::vector<UiObject*> found;
    std::function<void(const UiObject&)> visit = [&](const UiObject& o) {
        for (const auto& child : o.children()) {
            // An inactive child hides its whole subtree, so nothing below it is visited.
            if (!child->active()) continue;
            if (isControl(*child)) found.push_back(child.get());
            visit(*child);
        }
    };
    if (object.live()) visit(object);
    return found;
}

}  // namespace kestrum::tty
