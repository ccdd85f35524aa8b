// The main screen's end of a game: the end panel over the keyboard's place, « Résultat » that opens
// it again once closed, « Nouvelle grille » and the day's countdown to the next word.

#include <algorithm>
#include <utility>

#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

namespace {

constexpr int kSecondsADay = 24 * 60 * 60;

void setLabel(UiTree& ui, std::string_view name, const std::string& text) {
    if (UiObject* o = ui.findAny(name))
        if (TextPart* label = o->label(); label && label->text != text) label->text = text;
}

}  // namespace

// "5 h 12" with no-break spaces, « 42 min » in the last hour; a started minute counts whole.
std::string timeLeftInDay(int secondsLeft) {
    // A day with a clock change may run to 25 h; a clock gone wrong shows no more than two days.
    const int left = std::clamp(secondsLeft, 1, 2 * kSecondsADay);
    const int minutes = (left + 59) / 60;
    if (minutes < 60) return texts::fill(texts::kMinutesLeft, {{"minutes", std::to_string(minutes)}});
    const int m = minutes % 60;
    return texts::fill(texts::kHoursLeft, {{"hours", std::to_string(minutes / 60)},
                                           {"minutes", (m < 10 ? "0" : "") + std::to_string(m)}});
}

void MainScreen::startNewGrid() {
    // Not under a reveal, for the same reason as ↻'s « Oui » (reset_question.cpp).
    if (!turn().revealDone()) return;
    turn().winPanel()->setActive(false);
    turn().lossPanel()->setActive(false);
    // The day's grid and a friend's challenge lead back to free play.
    if (!mode_->newGridInPlace()) {
        openFreePlay();
        return;
    }
    resetGrid();
}

void MainScreen::showResult() {
    if (!turn().board().over()) return;
    openEndPanel();
}

void MainScreen::openEndPanel() {
    if (turn().board().outcome() == Outcome::Lost) {
        turn().lossPanel()->setActive(true);
        if (UiObject* text = ui.find(names::kLossText))
            if (TextPart* label = text->label())
                label->text =
                    texts::fill(texts::kHiddenWordWas, {{"word", spellings.shown(turn().board().hidden())}});
    } else if (turn().board().outcome() == Outcome::Won) {
        turn().winPanel()->setActive(true);
    } else {
        return;
    }
    fillEndPanel();
    const std::string newGrid = mode_->newGridInPlace() ? texts::kNewGrid : texts::kFreePlay;
    for (const char* name : {names::kWinNew, names::kLossNew}) {
        setLabel(ui, name, newGrid);
        if (UiObject* o = ui.findAny(name)) o->accessibleName = newGrid;
    }
    showResultControls();
}

std::string MainScreen::nextWordLine() const {
    const std::optional<std::int32_t> day = mode_->countdownDay();
    if (!day || !turn().board().over()) return "";
    if (*day != todaysNumber()) return texts::kNextWordHere;
    return texts::kNextWordIn + timeLeftInDay(platform.clock.secondsToMidnight());
}

void MainScreen::showResultControls() {
    const bool finished = turn().shareButton()->active();
    const bool panelOpen = turn().winPanel()->active() || turn().lossPanel()->active();
    if (resultButton_) resultButton_->setActive(finished && !panelOpen);
    CountdownKey key{finished};
    if (const std::optional<std::int32_t> day = mode_->countdownDay();
        finished && day && turn().board().over()) {
        key.day = *day;
        key.today = todaysNumber();
        key.minute = (platform.clock.secondsToMidnight() + 59) / 60;
    }
    if (key != countdownShown_) {
        countdownShown_ = key;
        const std::string next = finished ? nextWordLine() : "";
        for (UiObject* o : {nextWord_, winNext_, lossNext_})
            if (TextPart* label = o ? o->label() : nullptr; label && label->text != next) label->text = next;
    }
    if (nextWord_) {
        const TextPart* label = std::as_const(*nextWord_).label();
        nextWord_->setActive(label && !label->text.empty() && !panelOpen);
    }
}

}  // namespace kestrum
