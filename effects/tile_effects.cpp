/*
 * Sets the scale and position of tiles, either at once or through routines that hold a change for
 * a while and then bring the tiles back to normal scale or to their rest positions. The plain
 * functions take pointers and skip null ones. The routines keep handles and resolve them anew for
 * each step.
 */
#include "effects/tile_effects.h"

namespace kestrum::effects {

void scaleUp(UiObject* tile) {
    if (tile) tile->scale = kPopScale;
}
void scaleDown(UiObject* tile) {
    if (tile) tile->scale = kShrinkScale;
}
void restScale(UiObject* tile) {
    if (tile) tile->scale = kNormalScale;
}

// Twice the distance, because the shake calls this when the tiles already stand one distance left
// of rest.
void moveRight(const std::vector<UiObject*>& tiles, int distance) {
    for (UiObject* t : tiles)
        if (t) t->position = {t->position.x + 2.0f * static_cast<float>(distance), t->position.y, 0};
}

void moveLeft(const std::vector<UiObject*>& tiles, int distance) {
    for (UiObject* t : tiles)
        if (t) t->position = {t->position.x - static_cast<float>(distance), t->position.y, 0};
}

void moveBack(const std::vector<UiObject*>& tiles, const std::vector<Vec2>& rest) {
    for (std::size_t k = 0; k < tiles.size() && k < rest.size(); ++k)
        if (tiles[k]) tiles[k]->position = {rest[k].x, rest[k].y, 0};
}

namespace {

// A handle that resolves to null keeps its slot, so index k stays in step with the saved rest
// positions.
std::vector<UiObject*> resolveAll(const UiTree& tree, const std::vector<UiHandle>& handles) {
    std::vector<UiObject*> objects;
    objects.reserve(handles.size());
    for (const UiHandle& h : handles) objects.push_back(tree.resolve(h));
    return objects;
}

}  // namespace

Routine popTile(const UiTree& tree, UiHandle tile, float time) {
    scaleUp(tree.resolve(tile));
    co_await waitSeconds(time);
    restScale(tree.resolve(tile));
}

Routine shrinkTile(const UiTree& tree, UiHandle tile) {
    scaleDown(tree.resolve(tile));
    co_await waitSeconds(kShrinkHold);
    restScale(tree.resolve(tile));
}

// Rest is recorded once, before the first move, so each swing returns to the same place. From x =
// 100 a swing goes to 96, then 104, then 100.
Routine shakeRow(const UiTree& tree, std::vector<UiHandle> tiles, bool& done) {
    done = false;
    const int distance = kShakeAmount;
    std::vector<Vec2> rest;
    for (UiObject* t : resolveAll(tree, tiles))
        rest.push_back(t ? Vec2{t->position.x, t->position.y} : Vec2{});
    // The return to rest and the next swing fall in one step, so rest is not drawn between swings.
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        moveLeft(resolveAll(tree, tiles), distance);
        co_await waitSeconds(kShakeLeftWait);
        moveRight(resolveAll(tree, tiles), distance);
        co_await waitSeconds(kShakeRightWait);
        moveBack(resolveAll(tree, tiles), rest);
    }
    done = true;
}

}  // namespace kestrum::effects
