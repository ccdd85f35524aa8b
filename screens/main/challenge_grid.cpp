// The main screen's challenges: a friend's word opened from a code (a link "#defi=CODE", the
// command line, or typed on the keyboard), played like the day's grid under keys of its own; the
// code of a finished grid or of a word of one's own, shared; and the entry that types either one
// on the game's keyboard in the grid's place.

#include <utility>

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

namespace {

constexpr const char* kLinkPrefix = "defi=";

void setText(UiObject* object, const std::string& text) {
    if (!object) return;
    if (TextPart* label = object->label()) label->text = text;
}

std::string tries(std::int32_t rows) {
    return texts::fill(texts::kRowsTaken,
                       {{"rows", std::to_string(rows)}, {"tries", texts::plural(rows, texts::kTries)}});
}

// A code as typed: capitals, spaces dropped.
std::string normalisedCode(const std::string& code) {
    std::string out;
    for (char c : code)
        if (c != ' ') out += asciiUpper(c);
    return out;
}

}  // namespace

void MainScreen::takeLink() {
    std::string& link = platform.openedLink;
    if (link.empty()) return;
    // A first visit plays the tutorial first; a reveal under way ends first.
    if (platform.store.getInt(keys::kFirstOpen, 0) != 1) return;
    if (!turn().revealDone() || !turn().shakeDone()) return;
    const std::string taken = std::exchange(link, std::string());
    if (!taken.starts_with(kLinkPrefix)) {
        log("Lien ignoré : " + taken);
        return;
    }
    closeEntry();
    openChallenge(taken.substr(std::string_view(kLinkPrefix).size()));
}

std::string MainScreen::linkedWord(const SettingsStore& store, const std::string& link) {
    if (link.empty() || store.getInt(keys::kFirstOpen, 0) != 1 || !link.starts_with(kLinkPrefix)) return {};
    const Result<Challenge> read = readChallengeCode(link.substr(std::string_view(kLinkPrefix).size()));
    return read ? read.value().word : std::string();
}

bool MainScreen::openChallenge(const std::string& code) {
    const Result<Challenge> read = readChallengeCode(code);
    if (!read) {
        log("Défi refusé : " + code + " (" + read.message() + ")");
        turn().showNotice(texts::kBadChallengeCode);
        return false;
    }
    const Challenge& challenge = read.value();
    const auto size = static_cast<std::int32_t>(challenge.word.size());
    // A code made with another list opens as long as its word is still a guess.
    if (!isCandidate(buildCandidates(turn().guessList(), size, challenge.word[0]), challenge.word)) {
        log("Défi refusé : " + code + " (not a guess of the lists)");
        turn().showNotice(texts::kBadChallengeCode);
        return false;
    }
    openMode(std::make_unique<FriendChallenge>(challenge, normalisedCode(code)));
    return true;
}

void MainScreen::challengeFriend() {
    if (!mode_->offersChallenge() || !turn().board().over()) return;
    const bool won = turn().board().outcome() == Outcome::Won;
    const Challenge challenge{turn().board().hidden(), won ? ChallengerResult::Won : ChallengerResult::Lost,
                              won ? turn().board().row() : 0};
    const Result<std::string> code = makeChallengeCode(challenge, platform.clock.tickCount());
    if (!code) {
        log("Défi : " + code.message());
        return;
    }
    shareChallenge(
        won ? texts::fill(texts::kFoundIn, {{"tries", tries(turn().board().row())}}) : texts::kNotFoundMine,
        code.value());
}

void MainScreen::shareChallenge(const std::string& opening, const std::string& code) {
    if (sharing_) return;
    // The page's own fragment, if the link has one, gives way to the challenge's.
    std::string link = platform.settings.shareLink;
    if (const std::size_t hash = link.find('#'); hash != std::string::npos) link.erase(hash);
    const std::string message =
        link.empty()
            ? texts::fill(texts::kTypeTheCode, {{"result", opening}, {"code", code}})
            : texts::fill(texts::kYourTurn, {{"result", opening}, {"link", link + "#" + kLinkPrefix + code}});
    log("Défi partagé : " + code);
    routines.start(sendShare(message, opening));
}

Routine MainScreen::sendShare(std::string message, std::string title) {
    copyToClipboard(message);
    turn().showNotice(texts::kResultCopied);
    sharing_ = true;
    if (!platform.editor) platform.share.share({texts::kChallengeSubject, message, title});
    co_await waitUntil([this] { return hasFocus_; });
    sharing_ = false;
}

// ---------------------------------------------------------------------------------------------
// The entry of a code or a word, on the game's keyboard

void MainScreen::enterChallengeCode() {
    openEntry(Entry::Code);
}

void MainScreen::createChallenge() {
    openEntry(Entry::Word);
}

void MainScreen::cancelEntry() {
    closeEntry();
}

void MainScreen::openEntry(Entry kind) {
    // Not under a reveal or a shake: the grid they move is put away.
    if (!turn().revealDone() || !turn().shakeDone() || !entryPanel_) return;
    // The entry stands in the grid's place: what stood over the grid closes with the record, or its
    // « Nouvelle grille » would build a grid while the grid is put away (its tiles then not found).
    for (const char* name : {names::kStatsPanel, names::kWinCanvas, names::kLossCanvas,
                             names::kAnalysisCanvas, names::kResetConfirm})
        if (UiObject* panel = ui.findAny(name)) panel->setActive(false);
    entry_ = kind;
    entryText_.clear();
    turn().gridObject()->setActive(false);
    sizeSelector_->setActive(false);
    dailyTitle_->setActive(false);
    turn().shareButton()->setActive(false);
    turn().keyboard()->setActive(true);
    // The keys say nothing of a code: white until the grid is back.
    paintKeys(false);
    entryPanel_->setActive(true);
    setText(ui.findAny(names::kChallengeEntryTitle),
            kind == Entry::Code ? texts::kEnterCode : texts::kEnterWord);
    showEntry();
}

void MainScreen::closeEntry() {
    if (entry_ == Entry::None) return;
    entry_ = Entry::None;
    entryText_.clear();
    entryPanel_->setActive(false);
    turn().gridObject()->setActive(true);
    paintKeys(true);
    sizeSelector_->setActive(mode_->showsSelector());
    const bool finished = turn().board().over();
    turn().keyboard()->setActive(!finished);
    turn().shareButton()->setActive(finished);
    showDailyHeader();
}

void MainScreen::paintKeys(bool asTheBoardHasThem) {
    for (std::size_t k = 0; k < turn().keys().size(); ++k) {
        UiObject* key = turn().keys()[k];
        if (!key || !key->image) continue;
        const char letter = static_cast<char>('A' + k);
        layout.paint(*key,
                     asTheBoardHasThem ? colourStateOf(turn().board().keyState(letter)) : ColourState::White);
    }
}

void MainScreen::showEntry() {
    // The letters typed, or a dot that holds the line's place.
    setText(ui.findAny(names::kChallengeEntryText), entryText_.empty() ? texts::kEntryEmpty : entryText_);
    if (UiObject* text = ui.findAny(names::kChallengeEntryText))
        text->accessibleName = entryText_.empty() ? std::string(texts::kEnterCode) : entryText_;
}

void MainScreen::entryKey(const std::string& name) {
    if (name == names::kBackspace) {
        if (!entryText_.empty()) entryText_.pop_back();
    } else if (name == names::kOk) {
        submitEntry();
        return;
    } else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        const std::size_t most = entry_ == Entry::Code ? kMaxChallengeCodeLength : 9;
        if (entryText_.size() < most) entryText_ += name;
    }
    showEntry();
}

void MainScreen::submitEntry() {
    if (entry_ == Entry::Code) {
        // A code that does not open stays typed, to be corrected.
        openChallenge(entryText_);
        return;
    }
    const std::string word = entryText_;
    if (word.size() < 6 || word.size() > 9) {
        turn().showNotice(texts::kWordSizeWanted);
        return;
    }
    if (!isCandidate(buildCandidates(turn().guessList(), static_cast<std::int32_t>(word.size()), word[0]),
                     word)) {
        turn().showNotice(texts::kUnknownWord);
        return;
    }
    const Result<std::string> code =
        makeChallengeCode({word, ChallengerResult::None, 0}, platform.clock.tickCount());
    if (!code) return;
    closeEntry();
    shareChallenge(texts::kOwnWord, code.value());
}

UiObject* MainScreen::typingCursor() const {
    return entry_ != Entry::None ? nullptr : turn().typingCursor();
}

}  // namespace kestrum
