// The main screen's challenges: a friend's word opened from a code (a link "#defi=CODE", the
// command line, or typed on the keyboard), played like the day's grid under keys of its own; the
// code of a finished grid or of a word of one's own, shared (the entry that types either one on
// the game's keyboard in the grid's place is challenge_entry.cpp's, the sharing share_actions.cpp's).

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

// A code as typed or pasted, once read: its letters in capitals, without the spaces, dashes and
// line ends the reader skips (the code names store keys).
std::string normalisedCode(const std::string& code) {
    std::string out;
    for (char c : code)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += asciiUpper(c);
    return out;
}

// A refused code as the log writes it: a link may carry any length of text, the log keeps its
// first characters and says how long it was.
std::string loggedCode(std::string_view code) {
    constexpr std::size_t kShown = 24;
    if (code.size() <= kShown) return std::string(code);
    // Cut between two characters of UTF-8, never inside one.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(code[cut]) & 0xC0) == 0x80) --cut;
    return std::string(code.substr(0, cut)) + "… (" + std::to_string(code.size()) + " characters)";
}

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
    openChallenge(taken.substr(std::string_view(kChallengeLinkPrefix).size()), CodeFrom::Link);
}

std::string MainScreen::linkedWord(const std::string& link) {
    if (!link.starts_with(kChallengeLinkPrefix)) return {};
    const Result<Challenge> read =
        readChallengeCode(link.substr(std::string_view(kChallengeLinkPrefix).size()));
    return read ? read.value().word : std::string();
}

void MainScreen::inviteToTheLinkedChallenge() {
    if (platform.store.getInt(keys::kFirstOpen, 0) == 1) return;
    const std::string word = linkedWord(platform.openedLink);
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

bool MainScreen::openChallenge(const std::string& code, CodeFrom from) {
    const char* refusal = from == CodeFrom::Link ? texts::kBadChallengeLink : texts::kBadChallengeCode;
    const Result<Challenge> read = readChallengeCode(code);
    if (!read) {
        log("Défi refusé : " + loggedCode(code) + " (" + read.message() + ")");
        turn_.showNotice(refusal);
        return false;
    }
    const Challenge& challenge = read.value();
    const auto size = static_cast<std::int32_t>(challenge.word.size());
    // A code made with another list opens as long as its word is still a guess.
    if (!isCandidate(buildCandidates(turn_.guessList(), size, challenge.word[0]), challenge.word)) {
        log("Défi refusé : " + loggedCode(code) + " (not a guess of the lists)");
        turn_.showNotice(refusal);
        return false;
    }
    openMode(std::make_unique<FriendChallenge>(challenge, normalisedCode(code)));
    return true;
}

std::optional<std::string> MainScreen::challengeUnderWay() const {
    const std::string code = platform.store.getString(keys::kChallengeCode, "");
    const Result<Challenge> read = readChallengeCode(code);
    if (code.empty() || !read) return std::nullopt;
    const keys::GridKeys gridKeys = keys::GridKeys::challenge();
    if (platform.store.getString(gridKeys.saved(), keys::kNoSave) == keys::kNoSave ||
        platform.store.getString(gridKeys.word(), keys::kNoWord) != read.value().word ||
        platform.store.getInt(gridKeys.win(), 0) != 0)
        return std::nullopt;
    return code;
}

UiObject* MainScreen::typingCursor() const {
    return entry_.open() ? nullptr : turn_.typingCursor();
}

}  // namespace kestrum
