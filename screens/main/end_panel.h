#pragma once
// The end of a game on the main screen: the end panel over the keyboard's place (the result, the
// word, the record or the comparison the mode gives), « Nouvelle grille » (NewGrid), « Résultat »
// (ShowResult) that opens the panel again once closed, and the day's countdown to the next word.

#include <optional>

#include "screens/common/spellings.h"
#include "screens/common/turn.h"
#include "screens/main/grid_mode.h"
#include "screens/main/panel.h"

namespace kestrum {

// What is left of the local day, `secondsLeft` to the next local midnight, as the day's countdown
// writes it: "5 h 12" (no-break spaces), "42 min" in its last hour; a started minute counts whole.
std::string timeLeftInDay(int secondsLeft);

class EndPanel {
public:
    struct Needs {
        // The grid on screen: its mode, and its rows with the mode they were played in.
        std::function<const GridMode&()> mode;
        std::function<PlayedGrid()> playedGrid;
        // The schedule's number of the local date, 0 outside it.
        std::function<std::int32_t()> today;
        // « Nouvelle grille » outside free play leads back to it; in free play it resets the grid.
        std::function<void()> openFreePlay;
        std::function<void()> resetGrid;
    };
    EndPanel(UiTree& ui, const Turn& turn, const Spellings& spellings, const Platform& platform, Needs needs,
             const BindOperation& bind);

    // Opens the end panel of the finished grid, filled.
    void open();
    // « Nouvelle grille »: not under a reveal, for the same reason as ↻'s « Oui ».
    void startNewGrid();
    // « Résultat »: the end panel of the finished grid again.
    void showResult();
    // « Résultat » (with « Nouvelle grille » in free play) and the day's countdown in the
    // keyboard's place, once per frame. The countdown's
    // text is made again only when what it reads can have changed (the grid's end, the day, the
    // minute), so a frame at rest does no look-up and builds no string.
    void showControls();
    // Seconds until the day's countdown on screen shows its next minute; none without one.
    std::optional<int> secondsToCountdownChange() const;

private:
    void fill();
    // The day's countdown to local midnight, "" outside a finished day's grid.
    std::string nextWordLine() const;

    UiTree& ui_;
    const Turn& turn_;
    const Spellings& spellings_;
    const Platform& platform_;
    Needs needs_;
    UiObject* resultButton_;
    UiObject* newGridButton_;
    UiObject* nextWord_;
    UiObject* winNext_;
    UiObject* lossNext_;
    struct CountdownKey {
        bool finished = false;
        std::int32_t day = -1;
        std::int32_t today = -1;
        int minute = -1;
        bool operator==(const CountdownKey&) const = default;
    };
    std::optional<CountdownKey> countdownShown_;
};

}  // namespace kestrum
