#include "screens/main/opened_link.h"

#include <utility>

#include "core/word_lists.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/challenge_opener.h"
#include "screens/main/grid_mode.h"

namespace kestrum {

namespace {

// « Jours passés » and one past day by its number, as the headless front-end's `archive` and
// `day N` open them.
constexpr const char* kPastDaysLink = "archive";
constexpr const char* kPastDayLinkPrefix = "day=";

}  // namespace

void OpenedLink::take() {
    std::string& link = platform_.openedLink;
    if (link.empty()) return;
    // A first visit waits for the invitation's choice or the tutorial; a reveal under way ends first.
    if (platform_.store.getInt(keys::kFirstOpen, 0) != 1) return;
    if (!turn_.revealDone() || !turn_.shakeDone()) return;
    const std::string taken = std::exchange(link, std::string());
    if (taken == names::kTodayLink) {
        needs_.openDailyGrid();
        return;
    }
    if (taken == kPastDaysLink) {
        needs_.openPastDays();
        return;
    }
    if (taken.starts_with(kPastDayLinkPrefix)) {
        const std::string number = taken.substr(std::string_view(kPastDayLinkPrefix).size());
        const bool digits = !number.empty() && number.size() <= 9 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || !needs_.openPastDay(std::stoi(number)))
            platform_.log.write("Jour passé refusé : " + number);
        return;
    }
    if (!taken.starts_with(kChallengeLinkPrefix)) {
        platform_.log.write("Lien ignoré : " + taken);
        return;
    }
    needs_.openChallenge(taken.substr(std::string_view(kChallengeLinkPrefix).size()));
}

void OpenedLink::inviteToTheLinkedChallenge() {
    if (platform_.store.getInt(keys::kFirstOpen, 0) == 1) return;
    const std::string word = ChallengeOpener::linkedWord(platform_.openedLink);
    if (word.empty()) return;
    // Asked of the lists here, at the start-up: the browser's opening then holds the word's slice
    // of the guesses, which « Jouer le défi » needs at once.
    const auto size = static_cast<std::int32_t>(word.size());
    if (!isCandidate(buildCandidates(turn_.guessList(), size, word[0]), word)) {
        needs_.learnFirst();
        return;
    }
    needs_.invite(texts::fill(texts::kInvited, {{"size", std::to_string(size)}}));
}

void OpenedLink::playInvitation() {
    // As « Passer le tutoriel » does: the tutorial is not offered again.
    platform_.store.setInt(keys::kFirstOpen, 1);
    take();
    needs_.openRules();
}

}  // namespace kestrum
