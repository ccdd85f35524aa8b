#pragma once
// The small tile effects: a pop when a letter lands, a shrink when one is deleted, and the shake of
// a refused row. The three scales are set at once; the routines hold them for a while. A routine
// holds its tiles as handles and resolves them through the tree after every wait, so a tile of a
// tree that has been replaced is left alone.

#include <vector>

#include "platform/routine.h"
#include "platform/ui.h"

namespace kestrum::effects {

inline constexpr Vec3 kPopScale{1.05f, 1.05f, 0};
inline constexpr Vec3 kShrinkScale{0.95f, 0.95f, 0};
inline constexpr Vec3 kNormalScale{1, 1, 0};

inline constexpr float kPopHold = 0.1f;
inline constexpr float kShrinkHold = 0.1f;
inline constexpr int kShakeAmount = 4;
inline constexpr int kShakeSwings = 2;
inline constexpr float kShakeLeftWait = 0.06f;
inline constexpr float kShakeRightWait = 0.03f;

struct Vec2 {
    float x = 0, y = 0;
};

void scaleUp(UiObject* tile);
void scaleDown(UiObject* tile);
void restScale(UiObject* tile);

// Every tile moves 2 × distance to the right of where it stands.
void moveRight(const std::vector<UiObject*>& tiles, int distance);
// Every tile moves distance to the left of where it stands.
void moveLeft(const std::vector<UiObject*>& tiles, int distance);
// Tile k is put back at entry k of rest.
void moveBack(const std::vector<UiObject*>& tiles, const std::vector<Vec2>& rest);

// `tree` is the screen's tree, which outlives the screen's routines.
Routine popTile(const UiTree& tree, UiHandle tile, float time);
Routine shrinkTile(const UiTree& tree, UiHandle tile);
// `done` is the screen's shakeDone_: false for as long as the shake runs.
Routine shakeRow(const UiTree& tree, std::vector<UiHandle> tiles, bool& done);

}  // namespace kestrum::effects
