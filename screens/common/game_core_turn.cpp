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
    win_canvas->setActive(false);
    loose_canvas->setActive(false);
    share_obj->setActive(false);
    go_list_inac = {};
    word_size = variant_.startWordSize;
    key_pressed = "";
    current_row = 0;
    current_col = 1;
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

void GameCore::Keyboard() {
    const std::string name = selectedName();
    // A press during a reveal or a shake, or after the end of the game, is dropped, not queued.
    if (win != 0 || !goodWordAnimDone || !wrongWordAnimDone) return;
    if (handleSuppOrLetter(name)) return;
    submitRow();
}

RowRefusal refusalOf(const std::string& row) {
    return row.find(' ') != std::string::npos ? RowRefusal::TooFewLetters : RowRefusal::UnknownWord;
}

void GameCore::submitRow() {
    log("ICI TESTER MOT");
    const std::string row = RowToString(current_row, word_size, go_list);
    // The win test comes before the candidate test.
    if (row == word_oft_day) {
        win = 1;
        log("Joueur a Gagné !");
    }
    if (rowAccepted(row)) {
        beforeRowScored();
        ManagerToColour(WordManager(row), row);
        current_row += 1;
        if (variant_.lossAfterLastRow && current_row >= names::kRows && win == 0) {
            win = 2;
            log("Joueur a perdu !");
        }
        afterRowAccepted();
    } else {
        // The letters stay and the cursor does not move.
        const RowRefusal why = refusalOf(row);
        onRowRefused(why);
        showNotice(refusalNotice(why, row));
        if (variant_.tileEffects) routines.start(wrongWordAnim(currentRowTiles()));
    }
    log("Mot de row : " + std::to_string(current_row) + " est : " + row);
    afterTurn();
}

bool GameCore::rowAccepted(const std::string& row) const {
    return EstDansDico(row);
}

std::string GameCore::refusalNotice(RowRefusal why, const std::string& /*row*/) const {
    return why == RowRefusal::TooFewLetters ? texts::kRowTooShort : texts::kUnknownWord;
}

void GameCore::PanelDisp() {
    const std::string name = selectedName();
    if (name == names::kWinCanvas) win_canvas->setActive(false);
    if (name == names::kLooseCanvas) loose_canvas->setActive(false);
}

}  // namespace kestrum
