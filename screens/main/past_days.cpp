/*
 * Builds the entries of « Jours passés » from the schedule and the store, and words them. pastDays
 * walks back from the day before today, lets pastDay decide whether each number may be opened, and
 * fills the entry from the day's saved grid if there is one. line() takes its last part from
 * state().
 */
#include "screens/main/past_days.h"

#include <algorithm>

#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/grid_mode.h"

namespace kestrum {

std::string PastDayEntry::state() const {
    if (!started) return texts::kPastDayNotPlayed;
    // rows and hard count only for a won grid; Playing leaves the switch for the in-progress text
    // below.
    switch (outcome) {
        case Outcome::Won:
            return texts::fill(hard ? texts::kPastDayWonHard : texts::kPastDayWon,
                               {{"rows", texts::number(rows)}});
        case Outcome::Lost:
            return texts::kPastDayLost;
        case Outcome::Playing:
            break;
    }
    return texts::kPastDayInProgress;
}

std::string PastDayEntry::line() const {
    return texts::fill(texts::kPastDayItem,
                       {{"number", std::to_string(number)}, {"date", date}, {"state", state()}});
}

std::optional<DailyWord> pastDay(const DailySchedule& schedule, std::int32_t number, std::int32_t today) {
    // Testing number < 1 first keeps a negative number from becoming a huge size_t in the last
    // test.
    if (number < 1 || number >= today || static_cast<std::size_t>(number) > schedule.days())
        return std::nullopt;
    return DailyWord{number, schedule.words()[static_cast<std::size_t>(number) - 1]};
}

std::vector<PastDayEntry> pastDays(const SettingsStore& store, const DailySchedule& schedule,
                                   std::int32_t today) {
    std::vector<PastDayEntry> out;
    // With a schedule of 100 days and today 103, days 102 and 101 are skipped and the list starts
    // at 100.
    for (std::int32_t number = today - 1; number >= 1; --number) {
        const std::optional<DailyWord> day = pastDay(schedule, number, today);
        if (!day) continue;
        PastDayEntry entry{.number = number, .date = dayDateInWords(number)};
        if (const std::optional<keys::GridKeys> saved = savedDayGrid(store, *day)) {
            entry.started = true;
            // A damaged value reads as a grid in progress.
            const std::int32_t win = store.getInt(saved->win(), 0);
            entry.outcome = win == 1 ? Outcome::Won : win == 2 ? Outcome::Lost : Outcome::Playing;
            // Clamped because a damaged store could hold a row count no board has.
            entry.rows = std::clamp<std::int32_t>(store.getInt(saved->row(), 0), 0, Board::kRows);
            entry.hard = store.getInt(saved->hardMode(), 0) == 1;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace kestrum
