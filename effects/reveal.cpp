#include "effects/reveal.h"

#include "effects/tile_effects.h"

namespace kestrum::effects {

Routine scaleUpGoodAnim(RevealTarget& screen, std::vector<std::int32_t> tab, std::string mot_propose,
                        std::int32_t row, std::int32_t wsize) {
    screen.revealOpened();
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(tab.size()); ++c) {
        const std::int32_t t = row * wsize + c;
        const char letter = c < static_cast<std::int32_t>(mot_propose.size()) ? mot_propose[c] : ' ';
        screen.revealTile(t, c, tab[c], letter);
        scaleUp(screen.revealedTile(t));
        co_await waitSeconds(kRevealPopHold);
        // The tile is looked up again: the grid may have been rebuilt during the wait.
        scaleNorm(screen.revealedTile(t));
        co_await waitSeconds(kRevealRest);
    }
    screen.revealClosed(row, wsize);
}

}  // namespace kestrum::effects
