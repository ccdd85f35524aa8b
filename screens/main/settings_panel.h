#pragma once
// The settings panel: it finds its choices in the layout, one for each choice of the settings
// table, binds « ⚙ » (OpenSettings) and the choices (ChooseSetting), stores what the player
// chooses, and marks the chosen ones. What it needs of the screen comes in as two calls; why a
// choice waits is said in the panel's own notice, over that choice's note.

#include <functional>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/routine.h"
#include "platform/store.h"
#include "screens/common/notice.h"
#include "screens/common/setting.h"

namespace kestrum {

class SettingsPanel {
public:
    using Bind = std::function<void(std::string operation, std::function<void()> call)>;
    struct Needs {
        // A grid is under way: the settings that change between games wait.
        std::function<bool()> gridUnderWay;
        // Draws the screen as the settings now say.
        std::function<void()> applyLook;
    };

    SettingsPanel(UiTree& ui, const Layout& layout, SettingsStore& store, Routines& routines, Needs needs,
                  const Bind& bind);

    void open();
    // The choice just pressed (the object the UI has selected).
    void choose();
    // Marks each chosen choice, and greys out the ones that must wait for the end of the grid.
    void fill();

private:
    struct Choice {
        const Setting* setting;
        const SettingChoice* choice;
        UiObject* object;   // null where the layout has none
        std::string label;  // the layout's text, before any mark
        std::string ink;    // the layout's colour of that text
    };
    UiTree& ui_;
    const Layout& layout_;
    SettingsStore& store_;
    Routines& routines_;
    Needs needs_;
    Notice notice_;
    UiObject* panel_ = nullptr;
    std::vector<Choice> choices_;
};

}  // namespace kestrum
