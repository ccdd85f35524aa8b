#include "frontends/sdl/tooltip.h"

namespace kestrum::sdl {

void Tooltip::moved(float x, float y, double now) {
    if (tracking_ && x == x_ && y == y_) return;
    tracking_ = true;
    x_ = x;
    y_ = y;
    since_ = now;
}

std::optional<double> Tooltip::dueIn(double now) const {
    if (!tracking_ || now - since_ >= kRestSeconds) return std::nullopt;
    return kRestSeconds - (now - since_);
}

std::optional<Tooltip::Tip> Tooltip::shown(const Scene& scene, double now) const {
    if (!tracking_ || now - since_ < kRestSeconds) return std::nullopt;
    // The control under the pointer: a button, a key, or an item of a selector.
    int control = scene.hit(x_, y_);
    while (control >= 0 && !scene.nodes[static_cast<std::size_t>(control)].pressable &&
           scene.nodes[static_cast<std::size_t>(control)].role != Role::SelectorItem)
        control = scene.nodes[static_cast<std::size_t>(control)].parent;
    if (control < 0) return std::nullopt;
    const SceneNode& n = scene.nodes[static_cast<std::size_t>(control)];
    // A panel's own press closes it: its name is no control's. A letter key's name is its letter
    // and the state the board shows on it.
    if (isOverlay(n.role) || n.role == Role::Tile || (n.role == Role::Key && n.colourState))
        return std::nullopt;
    if (n.accessibleName.empty() || n.accessibleName == n.label()) return std::nullopt;
    return Tip{control, n.accessibleName};
}

}  // namespace kestrum::sdl
