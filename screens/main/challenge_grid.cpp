// The main screen's links: the one the game was opened with (the day's grid, « Jours passés », a
// past day, a friend's challenge) taken once the game can open it, and a first visit's invitation
// to the linked challenge (the challenge's code is read in challenge_opener.cpp, its entry is
// challenge_entry.cpp's, its sharing share_actions.cpp's).

#include <utility>

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

namespace {

// « Jours passés » and one past day by its number, as the headless front-end's `archive` and
// `day N` open them.
constexpr const char* kPastDaysLink = "archive";
constexpr const char* kPastDayLinkPrefix = "day=";

}  // namespace

void MainScreen::takeLink() {
    std::string& link = platform.openedLink;
    if (link.empty()) return;
    // A first visit waits for the invitation's choice or the tutorial; a reveal under way ends first.
    if (platform.store.getInt(keys::kFirstOpen, 0) != 1) return;
    if (!turn_.revealDone() || !turn_.shakeDone()) return;
    const std::string taken = std::exchange(link, std::string());
    if (taken == names::kTodayLink) {
        header_.openDailyGrid();
        return;
    }
    if (taken == kPastDaysLink) {
        openPastDays();
        return;
    }
    if (taken.starts_with(kPastDayLinkPrefix)) {
        const std::string number = taken.substr(std::string_view(kPastDayLinkPrefix).size());
        const bool digits = !number.empty() && number.size() <= 9 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || !openPastDay(std::stoi(number))) log("Jour passé refusé : " + number);
        return;
    }
    if (!taken.starts_with(kChallengeLinkPrefix)) {
        log("Lien ignoré : " + taken);
        return;
    }
    entry_.close();
    challenges_.open(taken.substr(std::string_view(kChallengeLinkPrefix).size()),
                     ChallengeOpener::CodeFrom::Link);
}

void MainScreen::inviteToTheLinkedChallenge() {
    if (platform.store.getInt(keys::kFirstOpen, 0) == 1) return;
    const std::string word = ChallengeOpener::linkedWord(platform.openedLink);
    if (word.empty()) return;
    // Asked of the lists here, at the start-up: the browser's opening then holds the word's slice
    // of the guesses, which « Jouer le défi » needs at once.
    const auto size = static_cast<std::int32_t>(word.size());
    if (!isCandidate(buildCandidates(turn_.guessList(), size, word[0]), word)) {
        host.switchScreen(names::kGuidedScreen);
        return;
    }
    entry_.invite(texts::fill(texts::kInvited, {{"size", std::to_string(size)}}));
}

void MainScreen::playInvitation() {
    // As « Passer le tutoriel » does: the tutorial is not offered again.
    platform.store.setInt(keys::kFirstOpen, 1);
    takeLink();
    rules_.open();
}

UiObject* MainScreen::typingCursor() const {
    return entry_.open() ? nullptr : turn_.typingCursor();
}

}  // namespace kestrum
