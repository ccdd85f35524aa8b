#pragma once
// The record (« Statistiques », OpenStats): the days' block, then free play's columns (the size on
// screen and every size) with their bars of wins by row, read from the store each time it opens.

#include "platform/store.h"
#include "screens/main/panel.h"

namespace kestrum {

class RecordPanel {
public:
    // What the screen shows when the record opens.
    struct Shown {
        std::int32_t gridSize = 6;
        std::int32_t today = 0;   // the schedule's number of the local date, 0 outside it
        std::int32_t wonRow = 0;  // the row of a free-play game just won on this grid, 0 for none
    };
    RecordPanel(UiTree& ui, const SettingsStore& store, std::function<Shown()> shown,
                const BindOperation& bind);

    void open();
    void fill(const Shown& shown);

private:
    UiTree& ui_;
    const SettingsStore& store_;
    std::function<Shown()> shown_;
    UiObject* panel_;
    // The width of an empty bar, as the layout gives it.
    float emptyBarWidth_ = 0;
};

}  // namespace kestrum
