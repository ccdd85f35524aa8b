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

void scaleUp(UiObject* go);
void scaleDown(UiObject* go);
void scaleNorm(UiObject* go);

// Every tile moves 2 × amnt to the right of where it stands.
void moveRWordAnim(const std::vector<UiObject*>& go, int amnt);
// Every tile moves amnt to the left of where it stands.
void moveLWordAnim(const std::vector<UiObject*>& go, int amnt);
// Tile k is put back at entry k of vecs.
void moveInitWordAnim(const std::vector<UiObject*>& go, const std::vector<Vec2>& vecs);

// `tree` is the screen's tree, which outlives the screen's routines.
Routine scaleUpAnim(const UiTree& tree, UiHandle go, float time);
Routine scaleDownAnim(const UiTree& tree, UiHandle go);
// `done` is the screen's wrongWordAnimDone: false for as long as the shake runs.
Routine wrongWordAnim(const UiTree& tree, std::vector<UiHandle> go, bool& done);

}  // namespace kestrum::effects
