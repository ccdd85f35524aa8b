#pragma once
// The link the game was opened with (what follows the page address's "#", or the command line's):
// the day's grid (`today`), « Jours passés » (`archive`), a past day (`day=N`) or a friend's
// challenge (`defi=CODE`); anything else is logged and left. It is taken once the game can open
// it: not on a first visit, which plays the tutorial first or answers the invitation to the linked
// challenge (« Jouer le défi », « Apprendre d'abord »), and not under a reveal.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/screen.h"
#include "screens/common/turn.h"

namespace kestrum {

class OpenedLink {
public:
    struct Needs {
        std::function<void()> openDailyGrid;
        std::function<void()> openPastDays;
        // Opens past day `number`; false for a day that is not past.
        std::function<bool(std::int32_t number)> openPastDay;
        // A challenge's code from a link opened.
        std::function<void(const std::string& code)> openChallenge;
        // The invitation to the linked challenge, in the grid's place; the tutorial instead.
        std::function<void(const std::string& text)> invite;
        std::function<void()> learnFirst;
        std::function<void()> openRules;
    };
    OpenedLink(const Turn& turn, Platform& platform, Needs needs)
        : turn_(turn), platform_(platform), needs_(std::move(needs)) {}

    // The link opened, once the game can open it; called at start-up and at every frame.
    void take();
    // A first visit by a challenge's link: the invitation, when the word is a guess of the lists
    // (else the tutorial, after which the link is refused on screen).
    void inviteToTheLinkedChallenge();
    // « Jouer le défi »: the tutorial passed (FirstOpen stored), the challenge, the rules over it.
    void playInvitation();

private:
    const Turn& turn_;
    Platform& platform_;
    Needs needs_;
};

}  // namespace kestrum
