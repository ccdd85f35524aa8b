// The main screen's past days: « Jours passés » opened, and a day before today opened as a mode of
// its own (the list is past_days.cpp's, its panel past_days_panel.cpp's; the header's control and the
// day's grid, day_header.cpp's).

#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/past_days.h"

namespace kestrum {

void MainScreen::openPastDays() {
    pastDaysPanel_.open();
}

bool MainScreen::openPastDay(std::int32_t number) {
    const std::optional<DailyWord> day = pastDay(schedule, number, header_.today());
    if (!day) {
        turn_.showNotice(texts::kNotAPastDay);
        return false;
    }
    header_.dayOpened();
    openMode(std::make_unique<PastDay>(*day));
    return true;
}

}  // namespace kestrum
