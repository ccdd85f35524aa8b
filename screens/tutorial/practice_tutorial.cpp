/*
 * Plays a single game on the fixed grid and ends it with a win or loss panel and an advertisement.
 * openGame requests the advertisement as the game opens, so it can load while the player types,
 * and afterTurn hands that same object to the turn once the board is over. Rows are judged by the
 * candidate test of TutorialScreen, with no word imposed.
 */
#include "screens/tutorial/practice_tutorial.h"

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/rules_carousel.h"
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
    // When the grid cannot start, the error returns before the advertisement is requested, and
    // interstitial stays null.
    if (Status s = startGrid(); !s) return s;
    log("DATE IS : " + platform.clock.today().format() +
        "  DATE SAVED : " + platform.store.getString(keys::GridKeys::tutorial().saved(), ""));
    requestAdvertisement();
    return {};
}

void PracticeTutorial::update() {
    turn().placeTypedLetter();
    labelRulesNext(ui);
    if (rulesCarousel()->live() && restsOnLastItem(ui, *rulesCarousel())) rulesCarousel()->setActive(false);
}

void PracticeTutorial::afterRowAccepted() {
    // The letter comes before the save, so saveBoard works on a turn whose next row is already
    // begun.
    turn().giveFirstLetter();
    saveBoard();
}

void PracticeTutorial::afterTurn() {
    // Called while the game is still going on too; the end panel and the advertisement wait for a
    // board that is over.
    if (!turn().board().over()) return;
    turn().keyboard()->setActive(false);
    turn().shareButton()->setActive(true);
    if (turn().board().outcome() == Outcome::Won) {
        turn().winPanel()->setActive(true);
    } else {
        // The hidden word goes on a new line under the label's own text. It is appended, so this
        // branch must run once a game or the word would show twice. A panel without a label is
        // still shown.
        if (TextPart* label = turn().lossPanel()->label()) label->text += "\n" + turn().board().hidden();
        turn().lossPanel()->setActive(true);
    }
    // The routine goes on over later frames, after this method has returned.
    routines.start(turn().showAdvertisementAfterPanel(interstitial));
}

void PracticeTutorial::logRulesEnd() {
    log("Fin tuto" + selectedName());
}

void PracticeTutorial::requestAdvertisement() {
    interstitial = platform.ads.create(platform.settings.practiceInterstitialUnit);
    interstitial->load();
}

void PracticeTutorial::dumpFields(FieldSink& out) const {
    // The filter wraps out and drops these three fields from the shared dump. The interstitial is
    // written to out directly, past the filter.
    FieldsWithout common(out, {legacy::fields::kHiddenWordCount, "wrongWordAnimDone", "goodWordAnimDone"});
    dumpTutorialFields(common);
    dumpInterstitial(out, "interstitial", interstitial);
}

}  // namespace kestrum
