#include "effects/reveal.h"

#include "effects/tile_effects.h"

namespace kestrum::effects {

Routine revealRow(RevealTarget& screen, std::vector<Score> scores, std::string guess, std::int32_t row,
                  std::int32_t letters) {
    screen.revealOpened();
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(scores.size()); ++c) {
        const std::int32_t t = row * letters + c;
        const char letter = c < static_cast<std::int32_t>(guess.size()) ? guess[c] : ' ';
        screen.revealTile(t, c, scores[static_cast<std::size_t>(c)], letter);
        scaleUp(screen.revealedTile(t));
        co_await waitSeconds(kRevealPopHold);
        // The tile is looked up again: the grid may have been rebuilt during the wait.
        restScale(screen.revealedTile(t));
        co_await waitSeconds(kRevealRest);
    }
    screen.revealClosed(row, letters);
}

}  // namespace kestrum::effects
