#pragma once
// The screen's short message: a label of the layout ("notice") that a screen fills and shows,
// and that hides itself after a while on the frame clock. It changes no game state, so every
// front-end shows it by drawing a label.

#include <cstdint>
#include <string>

#include "platform/routine.h"
#include "platform/ui.h"

namespace kestrum {

class Notice {
public:
    static constexpr double kSeconds = 2.0;

    void bind(const UiTree& tree, UiObject* label) {
        tree_ = &tree;
        label_ = tree.handle(label);
    }
    // Shows `text` for `seconds`; a newer message replaces it and restarts the time.
    void show(Routines& routines, const std::string& text, double seconds = kSeconds);

private:
    const UiTree* tree_ = nullptr;
    UiHandle label_;
    std::uint64_t shown_ = 0;  // how many messages were shown: only the latest one hides the label
};

}  // namespace kestrum
