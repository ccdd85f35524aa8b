/*
 * Builds the texts for a result or a challenge, copies them to the clipboard and hands them to the
 * share sheet from a routine. challengeFriend makes a code from the finished board, shareChallenge
 * wraps it in a message, and sendShare delivers it. The two routines share sharing_, which stays
 * set until focusChanged reports the focus back; the guarded calls return early meanwhile. The
 * routines and bound calls hold this object's address, so it must outlive them.
 */
#include "screens/main/share_actions.h"

#include "core/challenge.h"
#include "screens/common/saved_grid.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

std::string tries(std::int32_t rows) {
    return texts::fill(texts::kRowsTaken,
                       {{"rows", std::to_string(rows)}, {"tries", texts::plural(rows, texts::kTries)}});
}

}  // namespace

ShareActions::ShareActions(const Turn& turn, Platform& platform, Routines& routines, Needs needs,
                           const BindOperation& bind)
    : turn_(turn), platform_(platform), routines_(routines), needs_(std::move(needs)) {
    bind("ShareText", [this] { shareResult(); });
    bind("ChallengeFriend", [this] { challengeFriend(); });
}

void ShareActions::shareResult() {
    if (sharing_) return;
    routines_.start(copyAndShareResult(false));
}

void ShareActions::copyResult() {
    routines_.start(copyAndShareResult(true));
}

Routine ShareActions::copyAndShareResult(bool copyOnly) {
    const std::string squares = squaresText(turn_.board(), turn_.palette());
    const std::string message =
        needs_.mode().shareText(platform_.store, needs_.playedGrid(), squares, platform_.settings.shareLink);
    // The number of rows goes into the question as digits: a board at row 4 gives "4".
    const std::string challenge =
        texts::fill(texts::kShareQuestion, {{"rows", std::to_string(turn_.board().row())}});
    platform_.clipboard.set(message);
    needs_.showNotice(texts::kResultCopied);
    sharing_ = true;
    if (!copyOnly && !platform_.editor) platform_.share.share({texts::kShareTitle, message, challenge});
    co_await waitUntil([this] { return hasFocus_; });
    sharing_ = false;
}

void ShareActions::challengeFriend() {
    const Board& board = turn_.board();
    // The code carries the hidden word, so a grid still being played makes none.
    if (!board.over()) return;
    // On a friend's challenge: a word of the player's own choice, typed in the grid's place.
    if (needs_.mode().offersChallengeBack()) {
        needs_.askForOwnWord();
        return;
    }
    if (!needs_.mode().offersChallenge()) return;
    const bool won = board.outcome() == Outcome::Won;
    // A loss carries 0 rows, a win the board's row: won on row 3 gives Won with 3, and the opening
    // line below counts the same 3.
    const Challenge challenge{board.hidden(), won ? ChallengerResult::Won : ChallengerResult::Lost,
                              won ? board.row() : 0};
    const Result<std::string> code = makeChallengeCode(challenge, platform_.clock.tickCount());
    if (!code) {
        // Without a code there is nothing to show or copy: the reason goes to the log and the
        // screen stays as it is.
        platform_.log.write("Défi : " + code.message());
        return;
    }
    shareChallenge(won ? texts::fill(texts::kFoundIn, {{"tries", tries(board.row())}}) : texts::kNotFoundMine,
                   code.value());
}

void ShareActions::shareChallenge(const std::string& opening, const std::string& code) {
    if (sharing_) return;
    // The page's own fragment, if the link has one, gives way to the challenge's.
    std::string link = platform_.settings.shareLink;
    // Cut from the first # on, so the link ends up with a single fragment: "page#top" becomes
    // "page", then "page#" with the prefix and the code.
    if (const std::size_t hash = link.find('#'); hash != std::string::npos) link.erase(hash);
    const std::string challengeLink = link.empty() ? std::string() : link + "#" + kChallengeLinkPrefix + code;
    // With no link set, the message gives the code itself to type, and showCode gets an empty
    // link.
    const std::string message =
        link.empty() ? texts::fill(texts::kTypeTheCode, {{"result", opening}, {"code", code}})
                     : texts::fill(texts::kYourTurn, {{"result", opening}, {"link", challengeLink}});
    platform_.log.write("Défi partagé : " + code);
    // On screen first: the code reaches the friend whatever the clipboard and the share sheet did.
    needs_.showCode(code, challengeLink);
    // Kept before the routine starts, so shareChallengeAgain can send the same words without
    // making a new code. An empty message there means no challenge has been shared yet.
    lastChallengeShare_ = {message, opening};
    routines_.start(sendShare(message, opening));
}

void ShareActions::shareChallengeAgain() {
    if (sharing_ || lastChallengeShare_.first.empty()) return;
    routines_.start(sendShare(lastChallengeShare_.first, lastChallengeShare_.second));
}

// Both strings are taken by value: the routine owns its copies, and shareChallenge's local message
// may be gone while it is still suspended.
Routine ShareActions::sendShare(std::string message, std::string title) {
    platform_.clipboard.set(message);
    needs_.showNotice(texts::kChallengeCopied);
    sharing_ = true;
    if (!platform_.editor) platform_.share.share({texts::kChallengeSubject, message, title});
    co_await waitUntil([this] { return hasFocus_; });
    sharing_ = false;
}

void ShareActions::dumpFields(FieldSink& out) const {
    out.field("isFocus", hasFocus_);
    out.field("isProcessing", sharing_);
}

}  // namespace kestrum
