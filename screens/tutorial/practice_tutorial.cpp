#include "screens/tutorial/practice_tutorial.h"

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"

namespace kestrum {

namespace {

// Colours at once, no effects, and no "LEN : dico_dev" line: this screen has no hidden-word list.
constexpr CoreVariant kPracticeVariant{.startWordSize = TutorialScreen::kWordSize,
                                       .lossAfterLastRow = true,
                                       .tileEffects = false,
                                       .colourAtOnce = true,
                                       .logScoring = false,
                                       .logColourChanges = true,
                                       .logGridBuild = true,
                                       .logRevealDetails = false,
                                       .logListSizes = false};

}  // namespace

PracticeTutorial::PracticeTutorial(const Context& context) : TutorialScreen(context, kPracticeVariant) {
    bindOperation("ReglesFin", [this] { logRulesEnd(); });
}

Status PracticeTutorial::openGame() {
    if (Status s = startGrid(); !s) return s;
    log("DATE IS : " + platform.clock.today().format() +
        "  DATE SAVED : " + platform.store.getString(keys::GridKeys::tutorial().saved(), ""));
    requestAdvertisement();
    return {};
}

void PracticeTutorial::update() {
    placeTypedLetter();
    if (rules_->live() && restsOnLastItem(ui, *rules_)) rules_->setActive(false);
}

void PracticeTutorial::afterRowAccepted() {
    giveFirstLetter();
    saveBoard();
}

void PracticeTutorial::afterTurn() {
    if (!board().over()) return;
    keyboard_->setActive(false);
    shareButton_->setActive(true);
    if (board().outcome() == Outcome::Won) {
        winPanel_->setActive(true);
    } else {
        if (TextPart* label = lossPanel_->label()) label->text += "\n" + board().hidden();
        lossPanel_->setActive(true);
    }
    routines.start(showAdvertisementAfterPanel(interstitial));
}

void PracticeTutorial::logRulesEnd() {
    log("Fin tuto" + selectedName());
}

void PracticeTutorial::requestAdvertisement() {
    interstitial = platform.ads.create(platform.settings.practiceInterstitialUnit);
    interstitial->load();
}

void PracticeTutorial::dumpFields(FieldSink& out) const {
    FieldsWithout common(out, {"dico_dev", "wrongWordAnimDone", "goodWordAnimDone"});
    dumpTutorialFields(common);
    dumpInterstitial(out, "interstitial", interstitial);
}

}  // namespace kestrum
