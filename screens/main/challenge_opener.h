#pragma once
// A friend's challenge opened from its code: typed on the keyboard, given on the command line or
// in a link ("#defi=CODE"). A code whose word is a guess of the lists opens its grid as a mode of
// its own; any other is logged, says « Ce code de défi n'est pas valable » (« Ce lien … » for a
// link) and changes nothing. A challenge saved and not finished is read back from the store, for
// the header to offer it again.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "screens/common/turn.h"
#include "screens/main/grid_mode.h"

namespace kestrum {

class ChallengeOpener {
public:
    // How a code reached the game: typed (or on the command line), or in a link.
    enum class CodeFrom { Typed, Link };

    // `openMode` puts the challenge's grid on screen in place of the one there.
    ChallengeOpener(Turn& turn, Platform& platform, std::function<void(std::unique_ptr<GridMode>)> openMode)
        : turn_(turn), platform_(platform), openMode_(std::move(openMode)) {}

    // Opens the challenge of `code`; false, with the notice, for a code that does not open.
    bool open(const std::string& code, CodeFrom from = CodeFrom::Typed);
    // The code of the challenge the "defi" keys hold while it is under way; none otherwise.
    std::optional<std::string> underWay() const;

    // The word of the challenge of the link followed (what follows the page address's "#"), as a
    // link opens it; "" for a link that is not a readable challenge. A returning player's grid of
    // it opens after the first grid; on a first visit it waits behind the invitation (« Jouer le
    // défi » opens it, « Apprendre d'abord » after the tutorial).
    static std::string linkedWord(const std::string& link);

private:
    Turn& turn_;
    Platform& platform_;
    std::function<void(std::unique_ptr<GridMode>)> openMode_;
};

}  // namespace kestrum
