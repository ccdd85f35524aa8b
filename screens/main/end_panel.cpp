// The main screen's end of a game: the end panel over the keyboard's place, « Résultat » that opens
// it again once closed, « Nouvelle grille » and the day's countdown to the next word.

#include "screens/main/end_panel.h"

#include <algorithm>
#include <utility>

#include "screens/common/names.h"
#include "screens/common/texts.h"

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

EndPanel::EndPanel(UiTree& ui, const Turn& turn, const Spellings& spellings, const Platform& platform,
                   Needs needs, const BindOperation& bind)
    : ui_(ui),
      turn_(turn),
      spellings_(spellings),
      platform_(platform),
      needs_(std::move(needs)),
      resultButton_(ui.findAny(names::kResultButton)),
      newGridButton_(ui.findAny(names::kResultNewGrid)),
      nextWord_(ui.findAny(names::kNextWord)),
      winNext_(ui.findAny(names::kWinNext)),
      lossNext_(ui.findAny(names::kLossNext)) {
    bind("NewGrid", [this] { startNewGrid(); });
    bind("ShowResult", [this] { showResult(); });
}

void EndPanel::startNewGrid() {
    // Not under a reveal, for the same reason as ↻'s « Oui » (reset_question.cpp).
    if (!turn_.revealDone()) return;
    turn_.winPanel()->setActive(false);
    turn_.lossPanel()->setActive(false);
    // The day's grid and a friend's challenge lead back to free play.
    if (!needs_.mode().newGridInPlace()) {
        needs_.openFreePlay();
        return;
    }
    needs_.resetGrid();
}

void EndPanel::showResult() {
    if (!turn_.board().over()) return;
    open();
}

void EndPanel::open() {
    const Board& board = turn_.board();
    if (board.outcome() == Outcome::Lost) {
        turn_.lossPanel()->setActive(true);
        if (UiObject* text = ui_.find(names::kLossText))
            if (TextPart* label = text->label())
                label->text =
                    texts::fill(texts::kHiddenWordWas, {{"word", spellings_.shown(board.hidden())}});
    } else if (board.outcome() == Outcome::Won) {
        turn_.winPanel()->setActive(true);
    } else {
        return;
    }
    fill();
    const std::string newGrid = needs_.mode().newGridInPlace() ? texts::kNewGrid : texts::kFreePlay;
    for (const char* name : {names::kWinNew, names::kLossNew}) {
        setLabel(ui_, name, newGrid);
        if (UiObject* o = ui_.findAny(name)) o->accessibleName = newGrid;
    }
    showControls();
}

void EndPanel::fill() {
    const GridMode& mode = needs_.mode();
    const Board& board = turn_.board();
    // « Défier un ami » shares a free-play grid's word; a challenge's end panel compares, and its
    // « Défier en retour » sends a word of the player's own choice.
    const bool back = mode.offersChallengeBack();
    const char* label = back ? texts::kChallengeBack : texts::kChallengeFriend;
    for (const char* name : {names::kWinChallenge, names::kLossChallenge}) {
        UiObject* button = ui_.findAny(name);
        if (!button) continue;
        button->setActive(mode.offersChallenge() || back);
        setLabel(ui_, name, label);
        button->accessibleName = label;
    }
    // Where no challenge is offered (the day's grid, a past day), « Jours passés » takes its place.
    for (const char* name : {names::kWinPastDays, names::kLossPastDays})
        if (UiObject* button = ui_.findAny(name)) button->setActive(!mode.offersChallenge() && !back);
    const std::string record = mode.comparison(platform_.store, needs_.playedGrid(), needs_.today());
    if (board.outcome() == Outcome::Won) {
        setPanelText(ui_, names::kWinResult,
                     std::to_string(board.row()) + "/" + std::to_string(names::kRows));
        setPanelText(ui_, names::kWinWord,
                     texts::fill(texts::kTheWordWas, {{"word", spellings_.shown(board.hidden())}}));
        setPanelText(ui_, names::kWinRecord, record);
    } else if (board.outcome() == Outcome::Lost) {
        setPanelText(ui_, names::kLossResult, texts::kLost);
        setPanelText(ui_, names::kLossRecord, record);
    }
}

std::string EndPanel::nextWordLine() const {
    const std::optional<std::int32_t> day = needs_.mode().countdownDay();
    if (!day || !turn_.board().over()) return "";
    if (*day != needs_.today()) return texts::kNextWordHere;
    return texts::kNextWordIn + timeLeftInDay(platform_.clock.secondsToMidnight());
}

std::optional<int> EndPanel::secondsToCountdownChange() const {
    if (!countdownShown_ || countdownShown_->day < 0 || countdownShown_->day != countdownShown_->today)
        return std::nullopt;
    // Whole minutes, a started one counted: the text changes when the seconds left come down to a
    // multiple of 60.
    return (std::max(1, platform_.clock.secondsToMidnight()) - 1) % 60 + 1;
}

void EndPanel::showControls() {
    const bool finished = turn_.shareButton()->active();
    const bool panelOpen = turn_.winPanel()->active() || turn_.lossPanel()->active();
    if (resultButton_) resultButton_->setActive(finished && !panelOpen);
    // The next grid one press away; outside free play the header's control leads back to it.
    if (newGridButton_) newGridButton_->setActive(finished && !panelOpen && needs_.mode().newGridInPlace());
    CountdownKey key{finished};
    if (const std::optional<std::int32_t> day = needs_.mode().countdownDay();
        finished && day && turn_.board().over()) {
        key.day = *day;
        key.today = needs_.today();
        key.minute = (platform_.clock.secondsToMidnight() + 59) / 60;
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
