/*
 * Joins a tutorial screen to the turn it plays. The screen passes itself to turn_ as its rules, so
 * the overrides of each tutorial decide which rows count and what follows them. start hands
 * bindScreen and openGame to the turn's start-up, the objects being needed before the game opens.
 */
#include "screens/tutorial/tutorial_common.h"

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

// The derived screen is not yet built when turn_ receives *this, so a rule called from the turn's
// constructor would not reach the derived overrides.
TutorialScreen::TutorialScreen(const Context& context, CoreVariant variant)
    : GameScreen(context), turn_(context, variant, *this) {
    bindOperation("Keyboard", [this] { turn_.pressKey(); });
    // The call is virtual: a screen that overrides closePressedPanel gets the press without
    // binding the operation again.
    bindOperation("PanelDisp", [this] { closePressedPanel(); });
    bindOperation("Share", [this] { shareGrid(); });
}

Status TutorialScreen::start() {
    return turn_.start([this] { return bindScreen(); }, [this] { return openGame(); });
}

Status TutorialScreen::bindScreen() {
    // Checking first lets the two lookups below be used without null tests.
    if (Status s = requireObjects(ui, {names::kRules, names::kRulesEnd}, layoutPath); !s) return s;
    rules_ = ui.findAny(names::kRules);
    rulesEnd_ = ui.findAny(names::kRulesEnd);
    return {};
}

Status TutorialScreen::startGrid() {
    // A failed load returns here, before any grid is built.
    if (Status s = turn().loadGuesses(); !s) return s;
    turn().buildGrid(kHiddenWord);
    return {};
}

void TutorialScreen::shareGrid() {
    const std::string squares = squaresText(turn().board(), turn().palette());
    const std::string text = texts::fill(texts::kTutorialShare, {{"squares", squares}});
    platform.clipboard.set(text);
    turn().showNotice(texts::kResultCopied);
    log("Grid" + squares + "o");
    platform.share.share({texts::kTutorialShareTitle, text, ""});
}

void TutorialScreen::saveBoard() {
    saveGrid(turn(), platform.store, platform.log, GridFormat::Tutorial, platform.clock.today().format());
}

void TutorialScreen::loadSavedGrid() {
    // A restored game that is already over takes no more letters, so sharing replaces the
    // keyboard.
    if (restoreGrid(turn(), platform.store, platform.log, GridFormat::Tutorial, turn().gridSize()) !=
        Outcome::Playing) {
        turn().shareButton()->setActive(true);
        turn().keyboard()->setActive(false);
    }
}

void TutorialScreen::dumpTutorialFields(FieldSink& out) const {
    turn().dumpFields(out);
    dumpName(out, "scrollObj", rules_);
    dumpName(out, "scroll_end", rulesEnd_);
}

}  // namespace kestrum
