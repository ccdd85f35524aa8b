/*
 * Leads the player through a lesson of three words on the fixed grid. Each accepted row moves
 * step_ and expectedWord_ on in beforeRowScored, and rowRevealed then shows the help panel of the
 * step reached. A win or a skip stores kFirstOpen as 1, and both ways out pass through handOver to
 * the main screen.
 */
#include "screens/tutorial/guided_tutorial.h"

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/rules_carousel.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

// endGame handles a win and nothing else, which fits lossAfterLastRow being false; turning it on
// would call for an end panel for the loss here too.
constexpr CoreVariant kGuidedVariant{.startWordSize = TutorialScreen::kWordSize,
                                     .lossAfterLastRow = false,
                                     .tileEffects = true,
                                     .colourAtOnce = false,
                                     .logScoring = false,
                                     .logColourChanges = true,
                                     .logGridBuild = true,
                                     .logRevealDetails = false,
                                     .logListSizes = true};

}  // namespace

GuidedTutorial::GuidedTutorial(const Context& context) : TutorialScreen(context, kGuidedVariant) {
    bindOperation("TutoPasser", [this] { skip(); });
}

// firstGridWords reads the same flag: once it is 1, the tutorial's word is no longer listed for
// the start-up.
void GuidedTutorial::skip() {
    // A player who knows the game leaves as one who finished: the tutorial does not open again.
    platform.store.setInt(keys::kFirstOpen, 1);
    handOver();
}

void GuidedTutorial::handOver() {
    // The main screen opens on the day's word, unless a link waits (a friend's challenge).
    if (platform.openedLink.empty()) platform.openedLink = names::kTodayLink;
    host.switchScreen(names::kMainScreen);
}

Status GuidedTutorial::bindScreen() {
    // The base part comes first because it finds the rules carousel, which openGame and update use
    // without a null test.
    if (Status s = TutorialScreen::bindScreen(); !s) return s;
    if (Status s = requireObjects(ui, {names::kHelpPanels}, layoutPath); !s) return s;
    helpPanels_ = ui.findAny(names::kHelpPanels);
    // Steps 0 to 2 use the children 0 to 2, so a layout with fewer panels stops the start-up with
    // an error naming it.
    if (helpPanels_->childCount() < 3) return Error{layoutPath + ": \"aide_obj\" needs three help panels"};
    return {};
}

Status GuidedTutorial::openGame() {
    rulesCarousel()->setActive(true);
    // beforeRowScored compares against this same literal. Changing it in one place alone would
    // leave step_ at 0 for the whole game.
    expectedWord_ = "BLONDIR";
    setHelpPanel(0, true);
    setHelpPanel(1, false);
    setHelpPanel(2, false);
    return startGrid();
}

void GuidedTutorial::setHelpPanel(std::int32_t index, bool active) {
    // A negative index would become a huge std::size_t in the cast below, so it is dropped first.
    if (index < 0) return;
    if (UiObject* panel = helpPanels_->child(static_cast<std::size_t>(index))) panel->setActive(active);
}

void GuidedTutorial::update() {
    turn().placeTypedLetter();
    labelRulesNext(ui);
    if (rulesCarousel()->live() && restsOnLastItem(ui, *rulesCarousel())) rulesCarousel()->setActive(false);
}

// Stricter than the candidate test it replaces. At step 0 BLONDIR passes, and so does the hidden
// BONJOUR, which can win at once, while BOURSES is refused until step 1.
bool GuidedTutorial::rowAccepted(const std::string& row) const {
    return row == expectedWord_ || row == turn().board().hidden();
}

// Progress follows the word expected, not the row typed: BLONDIR leads to step 1, BOURSES to step
// 2 and BONJOUR to step 3, where the expected word stays BONJOUR. The hidden word played at step 0
// therefore also gives step 1.
void GuidedTutorial::beforeRowScored() {
    if (step_ != 0) setHelpPanel(step_ - 1, false);
    if (expectedWord_ == "BLONDIR") {
        step_ = 1;
        expectedWord_ = "BOURSES";
    } else if (expectedWord_ == "BOURSES") {
        step_ = 2;
        expectedWord_ = "BONJOUR";
    } else if (expectedWord_ == "BONJOUR") {
        step_ = 3;
    }
}

void GuidedTutorial::onRowRefused(RowRefusal /*why*/) {
    // Step 3 has no panel: the three words are played by then.
    if (step_ >= 0 && step_ <= 2) setHelpPanel(step_, true);
}

std::string GuidedTutorial::refusalNotice(RowRefusal why, const std::string& row) const {
    // A known word that is not the step's own: the help panel says which one to type.
    if (why == RowRefusal::UnknownWord && isCandidate(turn().candidates(), row)) return texts::kFollowTheHelp;
    return refusalNoticeOf(why);
}

// Runs after every reveal, so it must do nothing until the board is won.
void GuidedTutorial::endGame() {
    if (turn().board().outcome() != Outcome::Won) return;
    turn().keyboard()->setActive(false);
    turn().shareButton()->setActive(true);
    turn().winPanel()->setActive(true);
}

void GuidedTutorial::keepAcceptedRow(const Board& settled) {
    // The tutorial is done once its word is found, even if the game ends during the reveal.
    if (settled.outcome() == Outcome::Won) platform.store.setInt(keys::kFirstOpen, 1);
}

void GuidedTutorial::rowRevealed(std::int32_t /*letters*/) {
    endGame();
    if (step_ >= 0 && step_ <= 2) setHelpPanel(step_, true);
}

void GuidedTutorial::closePressedPanel() {
    // Replaces the turn's own closing for "PanelDisp": a press counts only when the selected
    // object is the win panel, and closing it leaves the tutorial.
    if (selectedName() != names::kWinCanvas) return;
    turn().winPanel()->setActive(false);
    handOver();
}

void GuidedTutorial::dumpFields(FieldSink& out) const {
    dumpTutorialFields(out);
    out.field("etape", step_);
    out.field("prochWord", expectedWord_);
    dumpName(out, "aide_obj", helpPanels_);
}

}  // namespace kestrum
