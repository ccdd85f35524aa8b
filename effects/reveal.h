#pragma once
// The reveal of an accepted row: one tile every 0.4 s from the left, each coloured, popped for
// 0.1 s and left to rest for 0.3 s; then the screen closes the turn. The screen decides what the
// colours mean and what closing the turn does.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scoring.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kestrum::effects {

inline constexpr float kRevealPopHold = 0.1f;
inline constexpr float kRevealRest = 0.3f;

class RevealTarget {
public:
    virtual ~RevealTarget() = default;
    // First step, before any tile: lock the keyboard (and whatever else the screen locks).
    virtual void revealOpened() = 0;
    // Paints tile `index` and, for a well-placed letter, records it as a hint.
    virtual void revealTile(std::int32_t index, std::int32_t column, Score score, char letter) = 0;
    virtual UiObject* revealedTile(std::int32_t index) = 0;
    // After the last tile's rest: hints, cursor, end of game, save, unlock.
    virtual void revealClosed(std::int32_t row, std::int32_t letters) = 0;
};

Routine revealRow(RevealTarget& screen, std::vector<Score> scores, std::string guess, std::int32_t row,
                  std::int32_t letters);

}  // namespace kestrum::effects
