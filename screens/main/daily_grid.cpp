// The main screen's word of the day: the header control, the day's grid under its own keys, the
// change of day at local midnight, its record and its share text. The grid itself is played by
// the same turn, reveal and panels as a free-play grid; only the word, the keys, the record and
// the share text differ.

#include <array>

#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/past_days.h"
#include "screens/main/statistics.h"

namespace kestrum {

namespace {

void setText(UiObject* object, const std::string& text) {
    if (!object) return;
    if (TextPart* label = object->label()) label->text = text;
    if (object->button) object->accessibleName = text;
}

}  // namespace

CalendarDate MainScreen::localDate() const {
    const LocalDate today = platform.clock.today();
    return {today.year, today.month, today.day};
}

void MainScreen::toggleDailyGrid() {
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    const ControlLeadsTo leadsTo = mode_->controlLeadsTo(today);
    // An entry typed in the grid's place closes first, except where the control leaves the mode.
    if (entry_.open() && mode_->controlClosesEntryFirst()) {
        entry_.close();
        return;
    }
    if (leadsTo == ControlLeadsTo::FreePlay) {
        openFreePlay();
    } else if (const std::optional<std::string> code = challengeUnderWay();
               code && challengeUnderWayOffered_) {
        openChallenge(*code);
    } else {
        openDailyGrid();
    }
}

void MainScreen::openDailyGrid() {
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    if (!today) {
        turn().showNotice(texts::kNoDailyWord);
        return;
    }
    newDayOffered_ = false;
    openMode(std::make_unique<DayGrid>(*today));
}

void MainScreen::openPastDays() {
    pastDaysOpen_ = true;
}

bool MainScreen::openPastDay(std::int32_t number) {
    const std::optional<DailyWord> day = pastDay(schedule, number, todaysNumber());
    if (!day) {
        turn().showNotice(texts::kNotAPastDay);
        return false;
    }
    newDayOffered_ = false;
    openMode(std::make_unique<PastDay>(*day));
    return true;
}

void MainScreen::openFreePlay() {
    openMode(std::make_unique<FreePlay>(selector_.centredSize()));
}

void MainScreen::showDailyHeader() {
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    std::string label;
    if (!today) {
        label = texts::kDailyButtonNoWord;
    } else if (mode_->controlLeadsTo(today) == ControlLeadsTo::FreePlay) {
        label = texts::kBackToFreePlay;
    } else if (challengeUnderWayOffered_) {
        label = texts::kChallengeUnderWay;
    } else {
        label = texts::fill(newDayOffered_ ? texts::kNewDailyButton : texts::kDailyButton,
                            {{"number", std::to_string(today->number)}});
    }
    setText(dailyButton_, label);
    const std::string title = mode_->title();
    dailyTitle_->setActive(!title.empty() && !entry_.open());
    if (!title.empty()) setText(dailyTitle_, title);
}

void MainScreen::watchTheDate() {
    const CalendarDate now = localDate();
    if (now == headerDate_) return;
    // The first look, at start-up, offers nothing new.
    if (headerDate_ != CalendarDate{} && schedule.wordFor(now)) newDayOffered_ = true;
    headerDate_ = now;
    showDailyHeader();
}

}  // namespace kestrum
