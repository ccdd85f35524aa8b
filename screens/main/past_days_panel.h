#pragma once
// « Jours passés » (OpenPastDays, from the record and from the end panels of a grid that offers no
// challenge): the days before today, newest first, each a row with its number, its date in words
// and its state, that opens the day's grid when pressed.
//
// The list is a window of kPastDaysRows rows over every past day, filled from the store each time
// it moves: « Plus récents » and « Plus anciens » (PastDaysNewer, PastDaysOlder, the list's "Up"
// and "Down" controls, so the arrows, a wheel and a swipe press them too) move it by a window less
// one row, the row kept in sight tying the two together. The schedule holds years of days, so the
// tree keeps the same few rows however long the list grows, and a screen reader reads the rows
// in their order, between the two controls.

#include <functional>

#include "screens/main/panel.h"
#include "screens/main/past_days.h"

namespace kestrum {

class PastDaysPanel {
public:
    struct Needs {
        // The past days as the store has them now, newest first.
        std::function<std::vector<PastDayEntry>()> days;
        // Opens past day `number` as its own grid.
        std::function<void(std::int32_t number)> openDay;
        // Puts away what the list was opened over (the record, an end panel) as a day opens.
        std::function<void()> putPanelsAway;
        // Whether the grid on screen is still revealing a row: a day waits for it to end, since
        // the reveal colours the board it was played on.
        std::function<bool()> revealUnderWay;
    };
    PastDaysPanel(UiTree& ui, Needs needs, const BindOperation& bind);

    void open();
    void close();
    bool isOpen() const;
    // Moves the rows shown by `rows` (negative: towards the newest), within the list.
    void scroll(std::int32_t rows);
    // The first row shown, 0 the newest day.
    std::int32_t firstShown() const { return first_; }

private:
    void fill();
    void openPressedDay();

    UiTree& ui_;
    Needs needs_;
    UiObject* panel_;
    std::int32_t first_ = 0;
    // The days of the rows shown, in their order.
    std::vector<std::int32_t> shown_;
};

}  // namespace kestrum
