#pragma once
// The header's mode control (DailyBtn) and the line above the board, the local day they read, and
// the line under the grid. The control names where it leads and leads there: the day's grid
// (« Mot du jour n° 34 », « Nouveau mot du jour » once the date has turned under a grid), back to
// free play from another mode, or a friend's challenge under way; the line above the board is the
// mode's title; the line under the grid says which grid is played, or how it ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/daily.h"
#include "platform/field_sink.h"
#include "platform/services.h"
#include "screens/common/spellings.h"
#include "screens/common/turn.h"
#include "screens/main/grid_mode.h"
#include "screens/main/panel.h"

namespace kestrum {

class DayHeader {
public:
    struct Needs {
        std::function<const GridMode&()> mode;
        // The entry typed in the grid's place: whether it is open, and its closing.
        std::function<bool()> entryOpen;
        std::function<void()> closeEntry;
        // Puts the grid of a mode on screen in place of the one there.
        std::function<void(std::unique_ptr<GridMode> mode)> openMode;
        // The code of the friend's challenge saved and not finished, and its opening.
        std::function<std::optional<std::string>()> challengeUnderWay;
        std::function<bool(const std::string& code)> openChallenge;
        // The size free play plays: the selector's.
        std::function<std::int32_t()> freePlaySize;
        // Whether the grid on screen is played in hard mode.
        std::function<bool()> hardMode;
        // The line under the grid says nothing while the grid offered is not the one built (a first
        // visit's invitation to a challenge stands in its place).
        std::function<bool()> gridLineSilent;
    };
    DayHeader(const UiTree& ui, const Clock& clock, const DailySchedule& schedule, Turn& turn,
              const Spellings& spellings, Needs needs, const BindOperation& bind);

    // Finds the control and the line above the board, which the screen's start-up has required.
    void find();

    // The day as the local clock has it, and its number in the schedule (0 outside it).
    CalendarDate date() const;
    std::int32_t today() const;

    // The control pressed: an entry typed in the grid's place closes first (but where the control
    // leaves the mode), else it leads where it says.
    void press();
    // The grid of the day; outside the schedule, a notice and nothing else.
    void openDailyGrid();
    // Free play of the size the selector shows.
    void openFreePlay();
    // A day's grid opened (today's or a past one): the header names no new day.
    void dayOpened() { newDayOffered_ = false; }
    // Whether the control offers the friend's challenge under way (from the start-up until another
    // grid opens).
    void offerChallengeUnderWay(bool offered) { challengeUnderWayOffered_ = offered; }

    // The control's text and the line above the board, for the mode and the day.
    void show();
    // Once a frame: the header turns at local midnight.
    void watchTheDate();
    // Once a frame: the line under the grid, with the hard mode's mark while a grid is played in it.
    void showTagline();
    // The control, put away under a reveal; the title, while the grid is put away.
    void showControl(bool shown);
    void hideTitle();

    // "dailyButton" and "dailyTitle" of the dumps.
    void dumpFields(FieldSink& out) const;

private:
    const UiTree& ui_;
    const Clock& clock_;
    const DailySchedule& schedule_;
    Turn& turn_;
    const Spellings& spellings_;
    Needs needs_;
    UiObject* button_ = nullptr;
    UiObject* title_ = nullptr;
    // The date the header was last written for.
    CalendarDate headerDate_;
    // The header names a new day until it is opened.
    bool newDayOffered_ = false;
    // A friend's challenge saved and not finished, offered by the control on free play from the
    // start-up (a reload without its link) until another grid opens.
    bool challengeUnderWayOffered_ = false;
};

}  // namespace kestrum
