#include "effects/tile_effects.h"

namespace kestrum::effects {

void scaleUp(UiObject* go) {
    if (go) go->scale = kPopScale;
}
void scaleDown(UiObject* go) {
    if (go) go->scale = kShrinkScale;
}
void scaleNorm(UiObject* go) {
    if (go) go->scale = kNormalScale;
}

void moveRWordAnim(const std::vector<UiObject*>& go, int amnt) {
    for (UiObject* t : go)
        if (t) t->position = {t->position.x + 2.0f * static_cast<float>(amnt), t->position.y, 0};
}

void moveLWordAnim(const std::vector<UiObject*>& go, int amnt) {
    for (UiObject* t : go)
        if (t) t->position = {t->position.x - static_cast<float>(amnt), t->position.y, 0};
}

void moveInitWordAnim(const std::vector<UiObject*>& go, const std::vector<Vec2>& vecs) {
    for (std::size_t k = 0; k < go.size() && k < vecs.size(); ++k)
        if (go[k]) go[k]->position = {vecs[k].x, vecs[k].y, 0};
}

namespace {

std::vector<UiObject*> resolveAll(const UiTree& tree, const std::vector<UiHandle>& handles) {
    std::vector<UiObject*> objects;
    objects.reserve(handles.size());
    for (const UiHandle& h : handles) objects.push_back(tree.resolve(h));
    return objects;
}

}  // namespace

Routine scaleUpAnim(const UiTree& tree, UiHandle go, float time) {
    scaleUp(tree.resolve(go));
    co_await waitSeconds(time);
    scaleNorm(tree.resolve(go));
}

Routine scaleDownAnim(const UiTree& tree, UiHandle go) {
    scaleDown(tree.resolve(go));
    co_await waitSeconds(kShrinkHold);
    scaleNorm(tree.resolve(go));
}

Routine wrongWordAnim(const UiTree& tree, std::vector<UiHandle> go, bool& done) {
    done = false;
    const int amnt = kShakeAmount;
    std::vector<Vec2> vecs;
    for (UiObject* t : resolveAll(tree, go)) vecs.push_back(t ? Vec2{t->position.x, t->position.y} : Vec2{});
    // The return to rest and the next swing fall in one step, so rest is not drawn between swings.
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        moveLWordAnim(resolveAll(tree, go), amnt);
        co_await waitSeconds(kShakeLeftWait);
        moveRWordAnim(resolveAll(tree, go), amnt);
        co_await waitSeconds(kShakeRightWait);
        moveInitWordAnim(resolveAll(tree, go), vecs);
    }
    done = true;
}

}  // namespace kestrum::effects
