// The turn's start-up skeleton and its steps: the press of a key of the on-screen keyboard, the
// submission of a row, and the press of an end panel. The screens differ by their rules
// (`TurnRules`) and by their `CoreVariant`.

#include <utility>

#include "screens/common/keyboard_placement.h"
#include "screens/common/look.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/common/turn.h"

namespace kestrum {

// ---------------------------------------------------------------------------------------------
// Start-up

Status Turn::start(const std::function<Status()>& bindScreen, const std::function<Status()>& openGame) {
    applyLook();
    if (Status s = bindLayout(); !s) return s;
    if (keyboard_) placeKeyboard(*keyboard_, chosenKeyboard(platform_.store));
    if (Status s = bindScreen(); !s) return s;
    winPanel_->setActive(false);
    lossPanel_->setActive(false);
    shareButton_->setActive(false);
    hiddenTiles_ = {};
    gridSize_ = variant_.startWordSize;
    pressedKey_ = "";
    return openGame();
}

void Turn::applyLook() {
    const std::string name = lookPaletteName(settingsTheme(platform_.store), settingsPalette(platform_.store),
                                             platform_.systemLight);
    // A palettes file without the chosen palette leaves the screen in the colours it has.
    if (Status s = host_.usePaletteNamed(name); !s) log("Palette : " + s.message());
    if (!std::exchange(colourWordsKept_, true)) colourWords_.keep(ui_);
    colourWords_.write(ui_, palette());
    // The keys in the rows of the player's keyboard.
    if (keyboard_) placeKeyboard(*keyboard_, chosenKeyboard(platform_.store));
}

// ---------------------------------------------------------------------------------------------
// Turn

void Turn::pressKey() {
    const std::string name = ui_.selected() ? ui_.selected()->name() : std::string();
    // A press during a reveal or a shake, or after the end of the game, is dropped, not queued.
    if (board_.over() || !revealDone_ || !shakeDone_) return;
    if (typeOrErase(name)) return;
    submitRow();
}

RowRefusal refusalOf(const std::string& row) {
    return row.find(Board::kEmpty) != std::string::npos ? RowRefusal::TooFewLetters : RowRefusal::UnknownWord;
}

void Turn::submitRow() {
    log("ICI TESTER MOT");
    const std::string row = board_.rowText(board_.row());
    // The screen's step before the scoring sees the board as it was before the row.
    const bool accepted = rules_.rowAccepted(row);
    if (accepted) rules_.beforeRowScored();
    const Board::Submission submission = board_.submit(accepted);
    if (submission.wins) log("Joueur a Gagné !");
    if (!submission.refusal) {
        (void)scoreRowLogged(row);
        if (!variant_.colourAtOnce) rules_.keepAcceptedRow(settledBoard(submission));
        colourRow(submission);
        if (submission.lost) log("Joueur a perdu !");
        rules_.afterRowAccepted();
    } else {
        // The letters stay and the cursor does not move.
        const RowRefusal why = *submission.refusal;
        rules_.onRowRefused(why);
        showNotice(rules_.refusalNotice(why, row));
        if (variant_.tileEffects) routines_.start(shakeRow(currentRowTiles()));
    }
    log("Mot de row : " + std::to_string(board_.row()) + " est : " + row);
    rules_.afterTurn();
}

std::string refusalNoticeOf(RowRefusal why) {
    return why == RowRefusal::TooFewLetters ? texts::kRowTooShort : texts::kUnknownWord;
}

void Turn::closePressedPanel() {
    const std::string name = ui_.selected() ? ui_.selected()->name() : std::string();
    if (name == names::kWinCanvas) winPanel_->setActive(false);
    if (name == names::kLossCanvas) lossPanel_->setActive(false);
}

}  // namespace kestrum
