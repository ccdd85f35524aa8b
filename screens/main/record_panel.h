#pragma once
// The record (« Statistiques », OpenStats): three charts, the word of the day's, then free play's
// (the size on screen and every size), each with its lines and its bars of games won on each row
// and lost, read from the store each time it opens.

#include <optional>

#include "platform/store.h"
#include "screens/common/names.h"
#include "screens/main/panel.h"

namespace kestrum {

class RecordPanel {
public:
    // What the screen shows when the record opens.
    struct Shown {
        std::int32_t gridSize = 6;
        std::int32_t today = 0;  // the schedule's number of the local date, 0 outside it
        // The chart that counted a game just won on this grid (none for a challenge), and its row.
        std::optional<names::RecordChart> wonIn;
        std::int32_t wonRow = 0;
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
