// The game core's start-up skeleton and its turn: the press of a key of the on-screen keyboard,
// the submission of a row, and the press of an end panel. The screens differ by the hooks they
// override and by their `CoreVariant`.

#include "screens/common/game_core.h"
#include "screens/common/look.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {

// ---------------------------------------------------------------------------------------------
// Start-up

Status GameCore::start() {
    applyLook();
    if (Status s = bindLayout(); !s) return s;
    if (Status s = bindScreen(); !s) return s;
    winPanel_->setActive(false);
    lossPanel_->setActive(false);
    shareButton_->setActive(false);
    hiddenTiles_ = {};
    gridSize_ = variant_.startWordSize;
    pressedKey_ = "";
    return openGame();
}

void GameCore::applyLook() {
    const std::string name =
        lookPaletteName(settingsTheme(platform.store), settingsPalette(platform.store), platform.systemLight);
    // A palettes file without the chosen palette leaves the screen in the colours it has.
    if (Status s = host.usePaletteNamed(name); !s) log("Palette : " + s.message());
}

// ---------------------------------------------------------------------------------------------
// Turn

void GameCore::pressKey() {
    const std::string name = selectedName();
    // A press during a reveal or a shake, or after the end of the game, is dropped, not queued.
    if (board_.over() || !revealDone_ || !shakeDone_) return;
    if (typeOrErase(name)) return;
    submitRow();
}

RowRefusal refusalOf(const std::string& row) {
    return row.find(Board::kEmpty) != std::string::npos ? RowRefusal::TooFewLetters : RowRefusal::UnknownWord;
}

void GameCore::submitRow() {
    log("ICI TESTER MOT");
    const std::string row = board_.rowText(board_.row());
    // The screen's step before the scoring sees the board as it was before the row.
    const bool accepted = rowAccepted(row);
    if (accepted) beforeRowScored();
    const Board::Submission submission = board_.submit(accepted);
    if (submission.wins) log("Joueur a Gagné !");
    if (!submission.refusal) {
        (void)scoreRowLogged(row);
        if (!variant_.colourAtOnce) keepAcceptedRow(settledBoard(submission));
        colourRow(submission);
        if (submission.lost) log("Joueur a perdu !");
        afterRowAccepted();
    } else {
        // The letters stay and the cursor does not move.
        const RowRefusal why = *submission.refusal;
        onRowRefused(why);
        showNotice(refusalNotice(why, row));
        if (variant_.tileEffects) routines.start(shakeRow(currentRowTiles()));
    }
    log("Mot de row : " + std::to_string(board_.row()) + " est : " + row);
    afterTurn();
}

bool GameCore::rowAccepted(const std::string& row) const {
    return isInCandidates(row);
}

std::string GameCore::refusalNotice(RowRefusal why, const std::string& /*row*/) const {
    return why == RowRefusal::TooFewLetters ? texts::kRowTooShort : texts::kUnknownWord;
}

void GameCore::closePressedPanel() {
    const std::string name = selectedName();
    if (name == names::kWinCanvas) winPanel_->setActive(false);
    if (name == names::kLossCanvas) lossPanel_->setActive(false);
}

}  // namespace kestrum
