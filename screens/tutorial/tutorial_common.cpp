#include "screens/tutorial/tutorial_common.h"

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

TutorialScreen::TutorialScreen(const Context& context, CoreVariant variant) : GameCore(context, variant) {
    bindOperation("Share", [this] { shareGrid(); });
}

Status TutorialScreen::bindScreen() {
    if (Status s = requireObjects(ui, {names::kRules, names::kRulesEnd}, layoutPath); !s) return s;
    rules_ = ui.findAny(names::kRules);
    rulesEnd_ = ui.findAny(names::kRulesEnd);
    return {};
}

Status TutorialScreen::startGrid() {
    if (Status s = loadList("dicoProposer", guessList_); !s) return s;
    buildGrid(kHiddenWord);
    return {};
}

void TutorialScreen::shareGrid() {
    const std::string squares = squaresText(board(), palette());
    const std::string text = texts::fill(texts::kTutorialShare, {{"squares", squares}});
    platform.clipboard.set(text);
    showNotice(texts::kResultCopied);
    log("Grid" + squares + "o");
    platform.share.share({texts::kTutorialShareTitle, text, ""});
}

void TutorialScreen::saveBoard() {
    saveGrid(*this, platform.store, platform.log, GridFormat::Tutorial, platform.clock.today().format());
}

void TutorialScreen::loadSavedGrid() {
    if (restoreGrid(*this, platform.store, platform.log, GridFormat::Tutorial, gridSize_) !=
        Outcome::Playing) {
        shareButton_->setActive(true);
        keyboard_->setActive(false);
    }
}

void TutorialScreen::dumpTutorialFields(FieldSink& out) const {
    dumpCoreFields(out);
    dumpName(out, "scrollObj", rules_);
    dumpName(out, "scroll_end", rulesEnd_);
}

}  // namespace kestrum
