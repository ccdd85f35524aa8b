// The main screen's word of the day: the header control, the day's grid under its own keys, the
// change of day at local midnight, its record and its share text. The grid itself is played by
// the same turn, reveal and panels as a free-play grid; only the word, the keys, the record and
// the share text differ.

#include <array>

#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/statistics.h"

namespace kestrum {

namespace {

// The date in words (texts::kDate).
std::string frenchDate(CalendarDate date) {
    const long long days = daysSinceEpoch(date);
    // 1970-01-01 was a Thursday, index 3 from Monday.
    const auto weekday = static_cast<std::size_t>(((days % 7) + 7 + 3) % 7);
    return texts::fill(texts::kDate,
                       {{"weekday", texts::kWeekdays[weekday]},
                        {"day", date.day == 1 ? texts::kFirstOfMonth : std::to_string(date.day)},
                        {"month", texts::kMonths[static_cast<std::size_t>(date.month - 1)]},
                        {"year", std::to_string(date.year)}});
}

CalendarDate dateOfDay(std::int32_t number) {
    return dateFromDaysSinceEpoch(daysSinceEpoch(kFirstDailyDate) + number - 1);
}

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
    // From a challenge, or from the entry of one, the header leads back to free play.
    if (shownChallenge_) {
        openFreePlay();
        return;
    }
    if (entry_ != Entry::None) {
        closeEntry();
        return;
    }
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    if (shownDay_ && today && shownDay_->number == today->number) {
        openFreePlay();
    } else {
        openDailyGrid();
    }
}

void MainScreen::openDailyGrid() {
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    if (!today) {
        showNotice(texts::kNoDailyWord);
        return;
    }
    newDayOffered_ = false;
    closeEntry();
    clearGrid();
    shownChallenge_.reset();
    shownDay_ = today;
    gridSize_ = static_cast<std::int32_t>(today->word.size());
    sizeSelector_->setActive(false);

    // Only the grid of this very day is restored: the keys of an earlier day's are left unread.
    const keys::GridKeys gridKeys = keys::GridKeys::daily();
    SettingsStore& store = platform.store;
    const bool saved = store.getInt(keys::kDailyDay, 0) == today->number &&
                       store.getString(gridKeys.saved(), keys::kNoSave) != keys::kNoSave &&
                       store.getString(gridKeys.word(), keys::kNoWord) == today->word;
    log("Mot du jour n° " + std::to_string(today->number) +
        (saved ? " : grille reprise" : " : nouvelle grille"));
    startGrid(today->word);
    if (saved) restoreSavedGrid(gridKeys);
    showDailyHeader();
}

void MainScreen::openFreePlay() {
    closeEntry();
    clearGrid();
    shownDay_.reset();
    shownChallenge_.reset();
    sizeSelector_->setActive(true);
    std::size_t item = 1;
    for (std::size_t i = 0; i < sizeItems_->childCount(); ++i)
        if (sizeItems_->child(i) == centredSize_) item = i;
    gridSize_ = sizeForItem(item);
    openGridOfSize(gridSize_);
    showDailyHeader();
}

void MainScreen::showDailyHeader() {
    const std::optional<DailyWord> today = schedule.wordFor(localDate());
    std::string label;
    if (!today) {
        label = texts::kDailyButtonNoWord;
    } else if (shownChallenge_ || (shownDay_ && shownDay_->number == today->number)) {
        label = texts::kFreePlay;
    } else {
        label = texts::fill(newDayOffered_ ? texts::kNewDailyButton : texts::kDailyButton,
                            {{"number", std::to_string(today->number)}});
    }
    setText(dailyButton_, label);
    dailyTitle_->setActive((shownDay_.has_value() || shownChallenge_.has_value()) && entry_ == Entry::None);
    if (shownChallenge_)
        setText(dailyTitle_, texts::fill(texts::kChallengeTitle, {{"size", std::to_string(gridSize_)}}));
    if (shownDay_)
        setText(dailyTitle_,
                texts::fill(texts::kDailyTitle, {{"number", std::to_string(shownDay_->number)},
                                                 {"date", frenchDate(dateOfDay(shownDay_->number))}}));
}

void MainScreen::watchTheDate() {
    const CalendarDate now = localDate();
    if (now == headerDate_) return;
    // The first look, at start-up, offers nothing new.
    if (headerDate_ != CalendarDate{} && schedule.wordFor(now)) newDayOffered_ = true;
    headerDate_ = now;
    showDailyHeader();
}

void MainScreen::recordDayResult(std::int32_t result) {
    if (!shownDay_ || (result != 0 && result != 1)) return;
    // Only the first end of a day counts, its win in hard mode with it.
    const bool counted = shownDay_->number > platform.store.getInt(keys::kDailyStatsLastCounted, 0);
    recordDailyResult(platform.store, shownDay_->number, result == 1, board().row());
    if (counted && result == 1 && hardGrid) {
        const std::int32_t n = platform.store.getInt(keys::kDailyStatsHardWon, 0);
        platform.store.setInt(keys::kDailyStatsHardWon, n < INT32_MAX && n >= 0 ? n + 1 : n);
    }
}

std::string MainScreen::dailyShareMessage(const std::string& squares) const {
    std::string message = texts::fill(
        texts::kDailyShare,
        {{"number", std::to_string(shownDay_ ? shownDay_->number : 0)},
         {"result", board().outcome() == Outcome::Won ? std::to_string(board().row()) : texts::kLostMark},
         {"rows", std::to_string(names::kRows)},
         {"hard", hardGrid ? texts::kHardModeMark : ""},
         {"squares", squares}});
    if (!platform.settings.shareLink.empty()) message += "\n" + platform.settings.shareLink;
    return message;
}

}  // namespace kestrum
