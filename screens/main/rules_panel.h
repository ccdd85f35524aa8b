#pragma once
// The rules over the main screen's game (« ? », OpenRules): they open on their first page over the
// game as it is, « Suivant » and « Passer » turn them (rules_carousel.h), and their closing page
// come to rest in the centre closes them, turned back to the first page.

#include "screens/main/panel.h"

namespace kestrum {

class RulesPanel {
public:
    RulesPanel(UiTree& ui, const BindOperation& bind);

    void open();
    // Once a frame: « Suivant »'s words for the page in the centre, and the rules closed once their
    // closing page rests there.
    void update();

private:
    UiTree& ui_;
};

}  // namespace kestrum
