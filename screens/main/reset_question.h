#pragma once
// ↻ and the question it asks first over a grid in progress (a row played, not finished):
// « Abandonner cette grille ? Elle comptera comme perdue. », « Oui » (AbandonGrid) counts the grid
// as lost and throws it away, « Non » (KeepGrid, the safe answer drawn as the main one) keeps it.
// A finished or empty grid resets at once.

#include "screens/main/panel.h"

namespace kestrum {

class ResetQuestion {
public:
    struct Needs {
        std::function<bool()> gridInProgress;
        // No reveal is running: a new grid under one would get the old row's hints.
        std::function<bool()> revealDone;
        std::function<void()> resetGrid;
        // Records the grid in progress as lost: a player stuck on a row cannot abandon to keep
        // a streak.
        std::function<void()> countAsLost;
    };
    ResetQuestion(UiTree& ui, Needs needs, const BindOperation& bind);

    void press();
    void abandon();
    void keep() { close(); }
    // The question goes with its grid.
    void close();

private:
    UiObject* question_;
    Needs needs_;
};

}  // namespace kestrum
